// Sub-frame scheduling state shared with the timing plan and the OE calculation.
#pragma once

#include <cstdint>

#include "core/field_schedule.h"
#include "core/slot_records.h"
#include "subframe/map16t16/block16t16.h"
#include "subframe/map16t16/grey_step_tables.h"
#include "subframe/map16t16/map16t16_params.h"
#include "subframe/pwm/pwm_prepare.h"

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

// Pulse widths of the selected PWM mode, 3 colours x slot rows x pulses per row, written by
// the record's pulse-width callback; the largest mode needs 3 x 96 x 8 entries.
constexpr uint32_t kModePulseTableEntries = 4096;
extern uint32_t m_nModePulseTable[kModePulseTableEntries];

// Per-colour error widths that the column-0 callbacks put into column 0 (red, green, blue).
extern uint32_t m_nErrorA[3];

// Relative light of each grey bit, written by the callbacks through every record's pBitWeights.
extern double m_dPwmBitWeights[16];

// ---- 16-to-16 mapping

// Version 0..3 of the 16-to-16 grey mapping.
extern uint32_t m_n16to16Version;

// Parameter records for 8 down to 4 high bits (index 8 - nHighBits).
extern const Map16t16Params m_Map16t16Params[kMap16t16ParamsRecords];

// GreySteps7 with its window rewritten for fix values of 4.0 and more; rebuilt by every
// New16to16 selection.
extern GreyStepTable m_nHighGammaGreySteps;

// The New16to16 engine's block, and the work block of the Quom and slot-mode builders.
extern Block16t16 m_16t16Block;
extern Block16t16 m_16t16WorkBlock;

// Code and error chosen for every 16-bit level.
extern int32_t m_nLevelCode[65536];
extern double m_dLevelError[65536];

// ---- PWM mode preparation and evaluation

// The one expanded slot map; every preparation rebuilds it, entries past the map hold kNoSlotBit.
extern uint32_t m_nExpandedSlotMap[kExpandedSlotMapEntries];
// Compact map that the New16to16 preparation installs for modes 171 and 177 (packed layout).
extern const uint32_t SlotMapQuomNew[kSlotMapQuomNewEntries];
// Copy of the mode pulse table, [colour][slot row][pulse], kept until the next accepted store.
extern uint32_t m_nStoredPulseTable[kStoredPulseTableEntries];

// Working storage of the PWM mode evaluators: slot widths (three colour slices as a callback
// writes them, the first one used), the lit widths of the code under evaluation, and the
// luminance of every 16-bit code.
constexpr uint32_t kPwmSlots = 4096;
extern uint32_t m_nPwmSlotPulse[3 * kPwmSlots];
extern uint32_t m_nPwmSlotOn[kPwmSlots];
extern double m_dPwmCodeLuminance[65536];

// Reset of the schedules and mapping tables to their load-time values (run by every load).
void ResetSubframeState();

}  // namespace lp
