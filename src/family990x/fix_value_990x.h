// The fix value of the 990X family, to which the 6619 fix-value getter forwards; the exports
// are declared in ledparam/family990x.h.
#pragma once

#include "ledparam/family990x.h"
