// Definitions of the sub-frame scheduling state.
#include "subframe/state.h"

#include "core/reset_value.h"
#include "params/timing.h"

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

const Map16t16Params m_Map16t16Params[kMap16t16ParamsRecords] = {
    {8, 128, 9, 41, 4, 27, 170}, {7, 64, 10, 41, 4, 26, 106}, {6, 32, 11, 41, 4, 25, 74},
    {5, 16, 12, 41, 4, 24, 58},  {4, 8, 13, 41, 4, 23, 50},
};

GreyStepTable m_nHighGammaGreySteps{};

Block16t16 m_16t16Block{};
Block16t16 m_16t16WorkBlock{};

int32_t m_nLevelCode[65536] = {};
double m_dLevelError[65536] = {};

// ---- PWM mode preparation and evaluation

uint32_t m_nExpandedSlotMap[kExpandedSlotMapEntries] = {};
const uint32_t SlotMapQuomNew[kSlotMapQuomNewEntries] = {
    14, 12, 13, 15,                          // prefix bits
    11, 10, 9,  8,                           // middle bits
    0,  1,  4,  7,  6, 7, 2, 3, 5, 7, 6, 7,  // low-bit slots of the six row groups
};
uint32_t m_nStoredPulseTable[kStoredPulseTableEntries] = {};

uint32_t m_nPwmSlotPulse[3 * kPwmSlots] = {};
uint32_t m_nPwmSlotOn[kPwmSlots] = {};
double m_dPwmCodeLuminance[65536] = {};

// Back to the values above; a pending IP version keeps the 16-to-16 version it chose. The
// per-code tables (luminances, level codes and errors) and the 16-to-16 blocks, 6 MB, are
// left: every run fills them before it reads them.
void ResetSubframeState() {
  ResetValue(m_FieldSchedule);
  ResetValue(m_nSlotBitWeights);
  ResetValue(m_SlotPulses);
  ResetValue(m_nBitPulseWidth);
  ResetValue(m_nPulseWidthList);
  ResetValue(m_nPulseBitList);
  ResetValue(m_nPulseOnWidth);
  ResetValue(m_nModePulseTable);
  ResetValue(m_nErrorA);
  ResetValue(m_dPwmBitWeights);
  if (m_nSetIPFlag == 0) m_n16to16Version = 3;
  ResetValue(m_nHighGammaGreySteps);
  ResetValue(m_nExpandedSlotMap);
  ResetValue(m_nStoredPulseTable);
  ResetValue(m_nPwmSlotPulse);
  ResetValue(m_nPwmSlotOn);
}

}  // namespace lp
