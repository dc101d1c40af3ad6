// The current exports of the 990X family (in ledparam/family990x.h) and their code scales.
#pragma once

#include <cstdint>

#include "ledparam/family990x.h"

namespace lp {

// Percent to the 6-bit code of the 9001 and chip 32 and to the 7-bit code of chip 15, and back.
uint32_t PercentToCode6(int32_t percent);
uint32_t PercentToCode7(int32_t percent);
uint32_t Code6ToPercent(uint32_t code);
uint32_t Code7ToPercent(uint32_t code);

}  // namespace lp
