// Configuration load, hand-back and raw words of the 990X family (exports in
// ledparam/family990x.h).
#pragma once

#include "ledparam/family990x.h"
