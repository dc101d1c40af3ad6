// The pulse callbacks of the slot modes.
#include "subframe/slot/slot_pulse_callbacks.h"

namespace lp {

// PLACEHOLDER: lays out nothing yet; the slots and widths are left as they are.
void BuildSlotPulses2(SlotPulse*, int32_t*, int32_t, int32_t, int32_t, const int32_t*, int32_t,
                      int32_t, double) {}

// PLACEHOLDER: lays out nothing yet; the slots and widths are left as they are.
void BuildSlotPulses3(SlotPulse*, int32_t*, int32_t, int32_t, int32_t, const int32_t*, int32_t,
                      int32_t, double) {}

// PLACEHOLDER: lays out nothing yet; the slots and widths are left as they are.
void BuildSlotPulses4(SlotPulse*, int32_t*, int32_t, int32_t, int32_t, const int32_t*, int32_t,
                      int32_t, double) {}

// PLACEHOLDER: lays out nothing yet; the slots and widths are left as they are.
void BuildSlotPulses5(SlotPulse*, int32_t*, int32_t, int32_t, int32_t, const int32_t*, int32_t,
                      int32_t, double) {}

// PLACEHOLDER: lays out nothing yet; the slots and widths are left as they are.
void BuildSlotPulses6(SlotPulse*, int32_t*, int32_t, int32_t, int32_t, const int32_t*, int32_t,
                      int32_t, double) {}

// PLACEHOLDER: lays out nothing yet; the slots and widths are left as they are.
void BuildSlotPulses7(SlotPulse*, int32_t*, int32_t, int32_t, int32_t, const int32_t*, int32_t,
                      int32_t, double) {}

// PLACEHOLDER: lays out nothing yet; the slots and widths are left as they are.
void BuildSlotPulses8(SlotPulse*, int32_t*, int32_t, int32_t, int32_t, const int32_t*, int32_t,
                      int32_t, double) {}

// PLACEHOLDER: lays out nothing yet; the slots and widths are left as they are.
void BuildSlotPulses10(SlotPulse*, int32_t*, int32_t, int32_t, int32_t, const int32_t*, int32_t,
                       int32_t, double) {}

// PLACEHOLDER: lays out nothing yet; the slots and widths are left as they are.
void BuildSlotPulses13(SlotPulse*, int32_t*, int32_t, int32_t, int32_t, const int32_t*, int32_t,
                       int32_t, double) {}

}  // namespace lp
