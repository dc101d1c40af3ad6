// Column and mode settings of the 990X family (exports in ledparam/family990x.h): the
// 9904-new flag, SelVds, MPad, low power, pre-pull, correction and ICs per line.
#pragma once

#include "ledparam/family990x.h"
