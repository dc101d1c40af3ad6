// The power-down enable of the column drivers.
#include "api/column/low_power.h"

namespace lp {

// PLACEHOLDER: reloads nothing from the image yet.
uint32_t GetLowPower(uint32_t* /*v*/) { return 0; }

}  // namespace lp
