// Open-circuit detection of the LED outputs: the switches and the per-colour levels (exports in
// ledparam/column.h).
#pragma once

#include "ledparam/column.h"
