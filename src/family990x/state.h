// State of the 990X chip family: the selected chip with its alias flags, the status flags,
// the register image usMain0x, the section bases and every parameter global decoded from the
// image.
#pragma once

#include <cstdint>
#include <string>

namespace lp {

// Alias flags of the 990X family as the 6619 chip selection leaves them: 34 (9025), 35
// (9001B), 38 (9026).
extern uint32_t m_n9025;
extern uint32_t m_n9001b;
extern uint32_t m_n9026;

// Words of the 990X register image.
constexpr int32_t kImageWords0x = 16384;

// Selected chip after alias folding (14, 15, 16, 26, 32; any other id stored as given) and
// the family's own alias flags: exactly one is 1 after iniDLL990X of 34, 35 or 38.
extern uint32_t nchipID0x;
extern uint32_t m_n9025_0x;
extern uint32_t m_n9001b_0x;
extern uint32_t m_n9026_0x;

extern uint8_t bInit0x;
// Set by the first load and never cleared.
extern uint8_t bLoad0x;

extern uint16_t usMain0x[kImageWords0x];

// Panel colour order 0..5.
extern uint32_t m_nRGBSeq0x;
// Folder of the family's data, override and dump files, with its trailing separator.
extern std::string TempFilePath0x;

// First words of the parameter area (P) and of the chip's register block (R).
extern int32_t ParamBase0x;
extern int32_t RegBase0x;

// Decoded parameters.
extern uint32_t m_n65535Align0x;
extern uint32_t m_nCustomGamma0x;
extern uint32_t m_nFieldFrequence0x;
extern uint32_t Tsclk0x;
extern uint32_t m_nBrightBF0x;
extern uint32_t m_nBrightBFG0x;
extern uint32_t m_nBrightBFB0x;
extern uint32_t m_nMinPulse0x;
extern double m_dDeltaK0x;
extern double m_dFixValue0x;
extern uint32_t m_nFixMode0x;
extern uint32_t m_nGammaStep0x;
extern double m_dGammaPara0x;
extern uint32_t m_nGammaMax0x;
extern uint32_t m_nGammaStart0x;
extern double m_dErrorSet0R0x;
extern double m_dErrorSet1R0x;
extern double m_dErrorSet2R0x;
extern double m_dErrorSet0G0x;
extern double m_dErrorSet1G0x;
extern double m_dErrorSet2G0x;
extern double m_dErrorSet0B0x;
extern double m_dErrorSet1B0x;
extern double m_dErrorSet2B0x;
extern uint32_t m_n3Dpara0x;

extern uint32_t m_nFrameSplit0x;
extern uint32_t m_nHighBitsNum0x;
extern uint32_t m_nFrameNum;
extern uint32_t m_nICNumPerLine0x;
extern uint32_t m_n9904New0x;
extern uint32_t frequence0x;
extern uint32_t m_nCurrentR0x;
extern uint32_t m_nCurrentG0x;
extern uint32_t m_nCurrentB0x;
extern uint32_t m_nPreCurrentR0x;
extern uint32_t m_nPreCurrentG0x;
extern uint32_t m_nPreCurrentB0x;
extern uint32_t m_nVCMode0x;
extern uint32_t m_nShiftLen0x;
extern uint32_t m_n16to16Mode0x;
extern uint32_t m_nPowerOnTimeA0x;
extern uint32_t m_nPowerOnTimeB0x;
extern uint32_t m_nPowerOnTimeC0x;
extern uint32_t m_nPowerOnCycle0x;
extern uint32_t m_nGearCurrent0x;
extern uint32_t m_nPrePullValue0x;
extern uint32_t m_n9646Mode0x;
extern uint32_t m_nVersion0x;
extern uint32_t m_nClkPhase0x;

// Set by the host only, never decoded.
extern uint32_t m_nControlCardID0x;
extern uint32_t m_nIPVersion0x;
// Chip 14: resistances, also the upper limits of the current arguments.
extern uint32_t m_nResistanceR0x;
extern uint32_t m_nResistanceG0x;
extern uint32_t m_nResistanceB0x;
extern uint32_t m_n9646Div0x;
extern uint32_t m_nPowerOnDelayA0x;
extern uint32_t m_nPowerOnDelayB0x;

}  // namespace lp
