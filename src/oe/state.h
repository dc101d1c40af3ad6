// OE correction tables of the older column drivers.
#pragma once

#include <cstdint>

namespace lp {

// Sized for the largest pulse grid of the mode tables (3 colours x 96 x 8 = 2304 entries).
constexpr uint32_t kOeFixEntries = 4096;

extern uint32_t m_nOldOeFix[kOeFixEntries];
extern uint32_t m_nCurOeFix[kOeFixEntries];

// OE pulse widths of chip ids 4, 5, 6 and 10: colour plane c from c x S x G, sub-frame p and
// bit k at p x S + k within it.
constexpr uint32_t kOeTable9929Entries = 4096;
extern int32_t m_nOeTable9929[kOeTable9929Entries];

}  // namespace lp
