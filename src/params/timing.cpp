// Definitions of the timing and scan parameters, with their load-time values.
#include "params/timing.h"

namespace lp {

uint32_t m_n9739Mode = 0;
uint32_t m_n9739Flag = 0;
uint32_t m_nScanNum = 0;
uint32_t m_nTotalLine = 0;
uint32_t m_nRowMode = 0;
uint32_t nSclk_mode = 0;
// Three colours start at 0 and the fourth element is the flag, also off.
uint32_t m_nStartColor[4] = {0, 0, 0, 0};
uint32_t m_nStartScan0 = 16;
uint32_t m_nStartScan1 = 14;
uint32_t m_nStartScan2 = 16;
uint32_t m_nStartScan3 = 14;

uint32_t m_nShiftLen = 0;
double fre = 0.0;
uint32_t m_nShiftClockDiv = 0;
uint32_t m_nSysClock = 0;
uint32_t m_nFieldFrequence = 0;

uint32_t m_nColBlankingStatus = 1;
uint32_t m_nColBankingTime = 0;
uint32_t m_nColBankingWaitingTime = 0;
uint32_t m_nColReleaseTime = 0;
uint32_t m_nRowDownTime = 0;
uint32_t m_nOEEndTime = 0;
uint32_t m_nClockPhase = 0;
uint32_t m_nDecodeMode = 0;
uint32_t m_nLevelEnable = 0;
uint32_t m_nMinPulse = 5;
uint32_t m_nGammaStart = 0;
uint32_t m_nGammaMax = 0;
uint32_t m_nGammaStep = 1;
uint32_t m_nBrightBF = 100;
uint32_t m_nGammaBits = 0;
uint32_t m_nGammaParaSet = 0;
double dGammaPara = 2.8;
double m_dCurveGamma = 2.8;
uint32_t m_nCustomGammaFlag = 0;
uint32_t m_n65535Align = 0;
uint32_t m_n16to16Mode = 0;
// Starts at 1 with the mode itself 0, so the automatic rules leave 16-to-16 off until this is
// cleared.
uint32_t m_n16to16HostOff = 1;
uint32_t m_nRowDurbel = 0;
uint32_t m_nIPVersion = 213;
// While this is 0, the 213 above is only a default and nothing is pending.
uint32_t m_nSetIPFlag = 0;
uint32_t m_nOEHiLevel = 5;
uint32_t m_nOELoLevel = 5;
uint32_t m_nQuomMode = 1;
uint32_t m_nRowBankingMode[3] = {};
uint32_t m_nRowPullVoltage[3] = {};
uint32_t m_nRowPullVoltageCut[3] = {};
uint32_t m_n481Mode = 0;
uint32_t m_nGammaMaxCode = 0;
uint32_t m_nGammaMode = 0;

// Back to the values above, except the host's settings: a pending IP version with the grey
// path it chose (the load applies it), and the values that only the host reads (gamma mode).
void ResetTimingParams() {
  // These assignments repeat the initialisers above by hand, so a changed load-time value must be
  // changed in both places, or a second load would start from different values than the first.
  m_n9739Mode = 0;
  m_n9739Flag = 0;
  m_nScanNum = 0;
  m_nTotalLine = 0;
  m_nRowMode = 0;
  nSclk_mode = 0;
  // The loop variable is a reference; a plain copy would leave the array unchanged.
  for (uint32_t& c : m_nStartColor) c = 0;
  m_nStartScan0 = 16;
  m_nStartScan1 = 14;
  m_nStartScan2 = 16;
  m_nStartScan3 = 14;
  m_nShiftLen = 0;
  fre = 0.0;
  m_nShiftClockDiv = 0;
  m_nSysClock = 0;
  m_nFieldFrequence = 0;
  m_nColBlankingStatus = 1;
  m_nColBankingTime = 0;
  m_nColBankingWaitingTime = 0;
  m_nColReleaseTime = 0;
  m_nRowDownTime = 0;
  m_nOEEndTime = 0;
  m_nClockPhase = 0;
  m_nDecodeMode = 0;
  m_nLevelEnable = 0;
  m_nMinPulse = 5;
  m_nGammaStart = 0;
  m_nGammaMax = 0;
  m_nGammaStep = 1;
  m_nBrightBF = 100;
  m_nGammaBits = 0;
  m_nGammaParaSet = 0;
  dGammaPara = 2.8;
  m_dCurveGamma = 2.8;
  m_nCustomGammaFlag = 0;
  m_n65535Align = 0;
  m_n16to16Mode = 0;
  m_n16to16HostOff = 1;
  m_nRowDurbel = 0;
  m_nOEHiLevel = 5;
  m_nOELoLevel = 5;
  // A pending IP version has already chosen this mode: with the flag at 1 and the mode at 0, the 0
  // survives; with the flag at 0 it goes back to 1.
  if (m_nSetIPFlag == 0) m_nQuomMode = 1;
  for (uint32_t& v : m_nRowBankingMode) v = 0;
  for (uint32_t& v : m_nRowPullVoltage) v = 0;
  for (uint32_t& v : m_nRowPullVoltageCut) v = 0;
  m_n481Mode = 0;
  m_nGammaMaxCode = 0;
}

// Leaves m_nQuomMode alone. To drop that too, call this before ResetTimingParams, which tests
// m_nSetIPFlag; in the reverse order the mode chosen for the dropped version would stay.
void ResetHostTimingSettings() {
  m_nIPVersion = 213;
  m_nSetIPFlag = 0;
  m_nGammaMode = 0;
}

}  // namespace lp
