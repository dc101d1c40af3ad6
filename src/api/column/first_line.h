// The first-line values of the register and field-map chips and of the 32-bit-word chips
// (exports in ledparam/column.h); the decoders call GetFirstLine9929 after a load.
#pragma once

#include "ledparam/column.h"
