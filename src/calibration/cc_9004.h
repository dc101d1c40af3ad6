// 9004 colour correction (exports in ledparam/calibration.h): the parameter set kept in the
// 990X image, and the conversions between per-pixel coefficients and 12-bit current codes.
#pragma once

#include <cstdint>

#include "ledparam/calibration.h"

namespace lp {

// First image word of the parameter set (six words).
constexpr int32_t kCCParaWord9004 = 1053;

// The 12-bit code of a 10-bit current value: two 5-bit parts at bits 6 and 0, a part of 0
// sent as 32.
uint16_t CurrentCode9004(int32_t v);

}  // namespace lp
