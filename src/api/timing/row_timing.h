// Row timing relative to the column drivers: row phase, duty ratio, OE delay, the level-lowering
// switch and the reverse-order query.
#pragma once

#include "ledparam/timing.h"
