// The row-OE words (64 row pairs at words 1920..2047 and the single row-OE and blanking words
// around words 440 and 480) and the two OE limit words of chip ids 12 and 17.
#pragma once

#include <cstdint>

namespace lp {

// Writes the row-OE words for the sub-frame multiplier mult (1 or 2), without remapping.
void SetRowOeRegs(uint32_t mult);

// Bits 3..15 of words 480 and 481: the row mode's limits (m_n481Mode 1..3), at least hi + lo.
void SetOeLimitRegs();

}  // namespace lp
