// Definitions of the 990X family state; all zero (or empty) when the library is loaded.
#include "family990x/state.h"

namespace lp {

// Holds the family's working state as plain globals, so there is one selected chip and one image
// at a time. The shift-clock and VC exports test bLoad0x before they use the rest. A decoded
// global and its image fields must change together, as SetShiftClock990X does with frequence0x and
// the divider fields.
uint32_t m_n9025 = 0;
uint32_t m_n9001b = 0;
uint32_t m_n9026 = 0;
uint32_t nchipID0x = 0;
uint32_t m_n9025_0x = 0;
uint32_t m_n9001b_0x = 0;
uint32_t m_n9026_0x = 0;
uint8_t bInit0x = 0;
uint8_t bLoad0x = 0;
uint16_t usMain0x[kImageWords0x] = {};
uint32_t m_nRGBSeq0x = 0;
std::string TempFilePath0x;
int32_t ParamBase0x = 0;
int32_t RegBase0x = 0;
uint32_t m_n65535Align0x = 0;
uint32_t m_nCustomGamma0x = 0;
uint32_t m_nFieldFrequence0x = 0;
uint32_t Tsclk0x = 0;
uint32_t m_nBrightBF0x = 0;
uint32_t m_nBrightBFG0x = 0;
uint32_t m_nBrightBFB0x = 0;
uint32_t m_nMinPulse0x = 0;
double m_dDeltaK0x = 0;
double m_dFixValue0x = 0;
uint32_t m_nFixMode0x = 0;
uint32_t m_nGammaStep0x = 0;
double m_dGammaPara0x = 0;
uint32_t m_nGammaMax0x = 0;
uint32_t m_nGammaStart0x = 0;
double m_dErrorSet0R0x = 0;
double m_dErrorSet1R0x = 0;
double m_dErrorSet2R0x = 0;
double m_dErrorSet0G0x = 0;
double m_dErrorSet1G0x = 0;
double m_dErrorSet2G0x = 0;
double m_dErrorSet0B0x = 0;
double m_dErrorSet1B0x = 0;
double m_dErrorSet2B0x = 0;
uint32_t m_n3Dpara0x = 0;
// WriteDivider16 takes 0 as 1, which avoids a division by zero.
uint32_t m_nFrameSplit0x = 0;
uint32_t m_nHighBitsNum0x = 0;
uint32_t m_nFrameNum = 0;
uint32_t m_nICNumPerLine0x = 0;
uint32_t m_n9904New0x = 0;
// Holds the shift-clock divider: the clock is Tsclk0x / frequence0x. While it is 0,
// RunEngineForVCCode skips the engine.
uint32_t frequence0x = 0;
uint32_t m_nCurrentR0x = 0;
uint32_t m_nCurrentG0x = 0;
uint32_t m_nCurrentB0x = 0;
uint32_t m_nPreCurrentR0x = 0;
uint32_t m_nPreCurrentG0x = 0;
uint32_t m_nPreCurrentB0x = 0;
uint32_t m_nVCMode0x = 0;
uint32_t m_nShiftLen0x = 0;
uint32_t m_n16to16Mode0x = 0;
uint32_t m_nPowerOnTimeA0x = 0;
uint32_t m_nPowerOnTimeB0x = 0;
uint32_t m_nPowerOnTimeC0x = 0;
uint32_t m_nPowerOnCycle0x = 0;
uint32_t m_nGearCurrent0x = 0;
// Kept one below the step, so 3 makes WriteDivider16 divide by 4.
uint32_t m_nPrePullValue0x = 0;
uint32_t m_n9646Mode0x = 0;
uint32_t m_nVersion0x = 0;
uint32_t m_nClkPhase0x = 0;
uint32_t m_nControlCardID0x = 0;
uint32_t m_nIPVersion0x = 0;
uint32_t m_nResistanceR0x = 0;
uint32_t m_nResistanceG0x = 0;
uint32_t m_nResistanceB0x = 0;
// While this is 0 in 9646 mode, WriteDivider9905 derives a local divisor: pre-pull 16 gives 4 *
// (13 / 4) = 12.
uint32_t m_n9646Div0x = 0;
uint32_t m_nPowerOnDelayA0x = 0;
uint32_t m_nPowerOnDelayB0x = 0;

}  // namespace lp
