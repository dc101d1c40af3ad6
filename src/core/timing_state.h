// State of the timing plan: the refresh candidates, the selected one and its summary, the
// bit-plane order, the 3D values and the blanking-time factor.
#pragma once

#include <cstdint>

#include "core/refresh_rate_para.h"

namespace lp {

extern RefreshRatePara m_RefreshRateList[kMaxRefreshCandidates];
extern uint32_t m_nRefreshRateNum;
extern uint32_t m_nDefaultIndex;
extern DefaultPara m_DefaultPara;
extern RefreshCalcInput m_RefreshCalcInput;

// 0, 1 (the 3960 Hz set) or 2 (the 3000 Hz set) of chip ids 4 and 10.
extern uint32_t m_nSpecialRefreshMode;
// Bit index shown in each sub-frame of the selected PWM-mode candidate.
constexpr uint32_t kBitOrderEntries = 256;
extern uint32_t m_nBitOrder[kBitOrderEntries];
// 1 when the host chose the high-bits value / a start refresh rate.
extern uint32_t nHighBitsMode;
extern uint32_t m_nStartRefreshSet;

// 3D gap in microseconds (0: off), its largest allowed value, and the manual flag.
extern uint32_t m_n3Dpara;
extern uint32_t m_n3DMax;
extern uint32_t m_n3DManual;

// Blanking-time factor solved by calcBlack; image word 1013 holds it x 10000.
extern double m_dDeltaK;

// Blanking split of chip ids 8, 12 and 17 (image word 967 bits 8..15 and 1..7).
extern uint32_t m_nKbWhole;
extern uint32_t m_nKbRest;

// Reset of the timing plan to its load-time values (run by every load before the decode).
void ResetTimingState();

}  // namespace lp
