// OE correction tables of the older column drivers.
#pragma once

#include <cstdint>

namespace lp {

// Sized for the largest pulse grid of the mode tables (3 colours x 96 x 8 = 2304 entries).
constexpr uint32_t kOeFixEntries = 4096;

extern uint32_t m_nOldOeFix[kOeFixEntries];
extern uint32_t m_nCurOeFix[kOeFixEntries];

}  // namespace lp
