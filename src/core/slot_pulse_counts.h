// Pulse entries that each slot of a slot-mode row takes, by the row's slot count.
#pragma once

#include <cstdint>

namespace lp {

constexpr uint32_t kSlotPulseCountRows = 16;

// Row s - 1 lists, for a mode with s slots per row, the pulse entries of each slot (row 0 is
// all zero; entries beyond the slot count are 0).
extern const uint32_t m_SlotPulseCounts[kSlotPulseCountRows][16];

}  // namespace lp
