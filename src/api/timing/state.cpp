// Definitions of the timing and scan parameters, with their load-time values.
#include "api/timing/state.h"

namespace lp {

uint32_t m_n9739Mode = 0;
uint32_t m_n9739Flag = 0;
uint32_t m_nScanNum = 0;
uint32_t m_nTotalLine = 0;
uint32_t m_nRowMode = 0;
uint32_t nSclk_mode = 0;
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

}  // namespace lp
