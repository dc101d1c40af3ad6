// Sub-frame scheduling state shared with the timing plan and the OE calculation.
#pragma once

#include <cstdint>

#include "subframe/field/field_schedule.h"
#include "subframe/slot/slot_records.h"

namespace lp {

// ---- Field and slot schedules (field-mode and slot-mode records)

// The one bit-plane schedule of the generic chips; its slots keep the last calculation.
extern FieldSchedule m_FieldSchedule;

// Working arrays of the slot-mode path, overwritten by every run.
extern uint32_t m_nSlotBitWeights[16];                 // bit-weight set chosen last
extern SlotPulse m_SlotPulses[kSlotPulseSlots];        // slot (r, c) at r x C + c
extern int32_t m_nBitPulseWidth[16];                   // width of one slot's share of each bit
extern uint32_t m_nPulseWidthList[kSlotPulseListLen];  // pulse widths in frame order (R x P)
extern uint32_t m_nPulseBitList[kSlotPulseListLen];    // the bit of each listed pulse
extern uint32_t m_nPulseOnWidth[kSlotPulseListLen];    // widths with the pulses of unset bits 0
extern double m_dCodeLuminance[65536];                 // luminance of every 16-bit code

// ---- PWM-mode schedules

}  // namespace lp
