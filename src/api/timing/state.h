// Timing and scan parameters owned by the timing interface.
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

}  // namespace lp
