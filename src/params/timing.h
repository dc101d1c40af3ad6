// The display parameters of timing and scan: what the host sets through the timing exports
// (their setters own them) and every generator reads.
#pragma once

#include <cstdint>

namespace lp {

// Row-decoder (scan chip) type.
extern uint32_t m_n9739Mode;

// 1 when the host's row-decoder type 20 or 23 is stored as 7 or 9.
extern uint32_t m_n9739Flag;
// Scan count (rows per scan group).
extern uint32_t m_nScanNum;
// Total line count of the row layout.
extern uint32_t m_nTotalLine;
// Row mode 0..3: one flexible OE step covers 16 / 2^m_nRowMode lines.
extern uint32_t m_nRowMode;
// High-frequency shift-clock mode, 0 or 1.
extern uint32_t nSclk_mode;
// Start colours of red, green and blue (0..3) and the start-colour flag.
extern uint32_t m_nStartColor[4];
// The four start-scan values (0..128).
extern uint32_t m_nStartScan0;
extern uint32_t m_nStartScan1;
extern uint32_t m_nStartScan2;
extern uint32_t m_nStartScan3;

// Shift length (shift clocks per scan line).
extern uint32_t m_nShiftLen;
// System clocks per shift clock, as a double (the shift-clock divider in the plan).
extern double fre;
// Shift-clock divider as stored.
extern uint32_t m_nShiftClockDiv;
// System clock in MHz.
extern uint32_t m_nSysClock;
// Field frequency in Hz.
extern uint32_t m_nFieldFrequence;

// Column and row times.
extern uint32_t m_nColBlankingStatus;  // column blanking mode
extern uint32_t m_nColBankingTime;
extern uint32_t m_nColBankingWaitingTime;
extern uint32_t m_nColReleaseTime;
extern uint32_t m_nRowDownTime;
extern uint32_t m_nOEEndTime;
extern uint32_t m_nClockPhase;
extern uint32_t m_nDecodeMode;
extern uint32_t m_nLevelEnable;
// Minimum OE pulse.
extern uint32_t m_nMinPulse;
// Gamma: start, largest value and step of the grey tables, brightness in percent.
extern uint32_t m_nGammaStart;
extern uint32_t m_nGammaMax;
extern uint32_t m_nGammaStep;
extern uint32_t m_nBrightBF;
extern uint32_t m_nGammaBits;     // gamma bits code (image word 984 bits 7..11)
extern uint32_t m_nGammaParaSet;  // image word 1017 bit 15: the gamma exponent is stored
extern double dGammaPara;         // gamma exponent
extern double m_dCurveGamma;      // exponent of the last gamma curve computed
extern uint32_t m_nCustomGammaFlag;
extern uint32_t m_n65535Align;
// 16-to-16 mode as stored.
extern uint32_t m_n16to16Mode;
// 1 while the host has switched the 16-to-16 mode off: the high-bits and fix-value rules do
// not switch it on again by themselves.
extern uint32_t m_n16to16HostOff;
// Row-phase switch (image word 1009 bit 9).
extern uint32_t m_nRowDurbel;
// IP version set by the host (written into image word 980 at the next load when pending).
extern uint32_t m_nIPVersion;
extern uint32_t m_nSetIPFlag;
// OE high and low levels, 3..31 (image words 984 and 983, bit 4 in word 986).
extern uint32_t m_nOEHiLevel;
extern uint32_t m_nOELoLevel;
// Quom mode 0 or 1 of chip ids 4, 5, 6 and 10 (image word 998 bit 14).
extern uint32_t m_nQuomMode;
// Row-driver settings of red, green and blue: banking mode, pull voltage and its cut.
extern uint32_t m_nRowBankingMode[3];
extern uint32_t m_nRowPullVoltage[3];
extern uint32_t m_nRowPullVoltageCut[3];
// Row mode 0..3 of chip ids 12 and 17 (image word 986 bits 12..13).
extern uint32_t m_n481Mode;
// Ladder code 0..7 of the gamma maximum of the 32-bit-word chips (ulMainWords word 67 bits 2..4).
extern uint32_t m_nGammaMaxCode;
// Gamma mode 0 or 1, stored for the host only.
extern uint32_t m_nGammaMode;

// Reset to the load-time values of what an image sets, keeping the host's settings (a pending
// IP version and its grey path, the gamma mode); a load runs it before the decode.
void ResetTimingParams();
// Reset of the host's settings above (a chip selection drops them with the chip).
void ResetHostTimingSettings();

}  // namespace lp
