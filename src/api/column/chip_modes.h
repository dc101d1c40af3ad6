// Chip modes of the column drivers: the 9931's custom shift-length mode, the flicker level,
// the requested chip id, the test mode of the 32-bit-word chips, the port low-power switches,
// the register override pairs and the library version (exports in ledparam/column.h).
#pragma once

#include "ledparam/column.h"
