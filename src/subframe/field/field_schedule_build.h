// The bit-plane schedule builder of the generic chips, the trim of each group's last entry
// and the per-plane time sums.
#pragma once

#include <cstdint>

#include "core/field_schedule.h"

namespace lp {

// Usable clocks of one row line after each overhead, times the candidate's period factor.
struct FieldLineBudget {
  double full;  // one-pulse slot
  double fill;  // two-pulse slot, fill rule
  double fit;   // two-pulse slot, fit rules
};

// Lays out the h slots of one group: bits[k] is the bit of entry k, q[b] the width of every
// entry of bit b. Only h = 2..8 and 13 have a layout; returns false (slots untouched) otherwise.
bool LayFieldGroup(FieldSlot* slots, const int32_t* bits, int32_t h, const int32_t* q,
                   const FieldLineBudget& budget);

// Shares the frame time among the bit planes of the selected candidate's record and lays the
// pulses into the slots. -1 (nothing written) when the candidate index, the record or the
// bit weights cannot be used; else 0.
int32_t BuildFieldSchedule(FieldSchedule* schedule);

// Takes nTrim off every pulse of each group's last entry, at least 1 left. Returns 0.
int32_t TrimFieldSchedule(FieldSchedule* schedule);

// Sets every slot of m_FieldSchedule to 0. Only the slots below the mark that
// NoteFieldSlotsWritten raises can be other than 0, so only those are cleared.
void ClearFieldScheduleSlots();

// Every writer of m_FieldSchedule.Slots calls this with the end of what it writes (slots
// [0, slots) may be other than 0 now).
void NoteFieldSlotsWritten(int64_t slots);

// Sums the pulse widths of each plane plus nSlotExtra per entry that shows it into
// dPlaneTime (bit 15 first), negatives as 0.0. The colour is not used. Returns 0.
int32_t SumFieldPlaneTimes(FieldSchedule* schedule, uint32_t colour);

// Counts, for each bit weight 0..15, the cells of the selected candidate's field-mode bit
// sequence that show it (the candidate index is the one in the schedule's header).
void CountBitWeightUse(FieldSchedule* schedule);

}  // namespace lp
