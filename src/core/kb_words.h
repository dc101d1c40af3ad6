// The blanking split of chip ids 12 and 17 (m_nKbWhole, m_nKbRest) and its register field.
#pragma once

#include <cstdint>

namespace lp {

// End step of the chip 12/17 blanking solver: clears the split and its field (image word 967
// bits 1..15, whole << 8 | rest). The row-chip code and the idle time (ns) do not change it.
void CalcKb(uint32_t rowChipCode, double idleNs);

}  // namespace lp
