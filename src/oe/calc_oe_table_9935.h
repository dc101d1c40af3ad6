// The OE calculators of the 9935 (chip id 8): IP versions 9 and 10, and every other version.
#pragma once

#include <cstdint>

namespace lp {

// planIndex 0xFFFFFFFF computes only; any other value also commits the selected plan.
// IP versions 9 and 10: the weighted path when m_nQuomModePalu is 1 (weights and code tables
// chosen by m_n9935Bipcam), else the classic split and gamma tables with the split's clock
// divider.
void CalcOeTable9935_v9(uint32_t planIndex);
// Every other IP version: the classic split and gamma tables, OE words behind BLACKADDR.
void CalcOeTable9935(uint32_t planIndex);

}  // namespace lp
