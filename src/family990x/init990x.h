// Start and end of the 990X family's use.
#pragma once

#include "ledparam/family990x.h"

namespace lp {

// TempFilePath0x = the host executable's folder with its trailing separator.
void GetAppFolder990X();

}  // namespace lp
