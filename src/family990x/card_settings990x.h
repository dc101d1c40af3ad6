// Card and panel settings of the 990X family (exports in ledparam/family990x.h): the control
// card id, the colour order, the file folder, the 3D parameter and the chip-15 duty ratio.
#pragma once

#include <cstdint>

#include "ledparam/family990x.h"

namespace lp {

// Most duty ratios GetDutyRation990X writes (an 8-bit divider gives at most 254).
constexpr uint32_t kMaxDutyRatios990X = 254;

}  // namespace lp
