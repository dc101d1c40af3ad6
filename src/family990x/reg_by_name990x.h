// Register fields of the 990X image set and read by their chip-15 names (exports in
// ledparam/family990x.h).
#pragma once

#include "ledparam/family990x.h"
