// Pulse entries that each slot of a slot-mode row takes, by the row's slot count.
#include "core/slot_pulse_counts.h"

namespace lp {

const uint32_t m_SlotPulseCounts[kSlotPulseCountRows][16] = {
    {},
    {1, 2},
    {1, 2, 3},
    {1, 2, 2, 3},
    {1, 2, 2, 1, 3},
    {1, 2, 2, 2, 1, 3},
    {1, 2, 2, 2, 1, 2, 3},
    {1, 2, 2, 2, 2, 1, 1, 3},
    {1, 2, 2, 2, 2, 1, 1, 2, 3},
    {1, 2, 2, 2, 2, 2, 1, 1, 2, 3},
    {1, 2, 2, 2, 2, 2, 1, 2, 1, 2, 3},
    {1, 2, 2, 2, 2, 2, 2, 1, 2, 1, 2, 3},
    {1, 2, 2, 2, 2, 2, 2, 1, 2, 1, 2, 2, 3},
    {1, 2, 2, 2, 2, 2, 2, 2, 1, 2, 1, 2, 2, 3},
    {1, 2, 2, 2, 2, 2, 2, 2, 1, 2, 1, 2, 2, 2, 3},
    {1, 2, 2, 2, 2, 2, 2, 2, 1, 1, 2, 1, 2, 2, 2, 3},
};

}  // namespace lp
