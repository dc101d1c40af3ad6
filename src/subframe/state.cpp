// Definitions of the sub-frame scheduling state.
#include "subframe/state.h"

namespace lp {

// ---- Field and slot schedules (field-mode and slot-mode records)

FieldSchedule m_FieldSchedule{};

uint32_t m_nSlotBitWeights[16] = {};
SlotPulse m_SlotPulses[kSlotPulseSlots] = {};
int32_t m_nBitPulseWidth[16] = {};
uint32_t m_nPulseWidthList[kSlotPulseListLen] = {};
uint32_t m_nPulseBitList[kSlotPulseListLen] = {};
uint32_t m_nPulseOnWidth[kSlotPulseListLen] = {};
double m_dCodeLuminance[65536] = {};

// ---- PWM-mode schedules

uint32_t m_nModePulseTable[kModePulseTableEntries] = {};
uint32_t m_nErrorA[3] = {};
double m_dPwmBitWeights[16] = {};

// ---- 16-to-16 mapping

uint32_t m_n16to16Version = 3;

}  // namespace lp
