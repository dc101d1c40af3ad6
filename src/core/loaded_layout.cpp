// Definitions of the read-back parameters, with their load-time values.
#include "core/loaded_layout.h"

namespace lp {

uint32_t m_nExtRegLayout = 0;

int32_t m_nTailShift = 6;
uint32_t m_nRowOeEnable = 0;
uint32_t m_nShiftLenSplit = 0;

int32_t m_nRepeatOffset = 0;

uint32_t m_n9931FlagA = 0;
uint32_t m_n9931FlagB = 0;
uint32_t m_n9931FlagC = 0;

uint32_t m_nScanXferCountA = 0;
uint32_t m_nScanXferCountB = 0;
uint32_t m_nScanXferCountC = 0;

uint32_t m_nBlock5Double = 0;

uint32_t m_nLayoutCode9937 = 33;

// Back to the values above (run by every load before the decode).
void ResetReadbackState() {
  m_nExtRegLayout = 0;
  m_nTailShift = 6;
  m_nRowOeEnable = 0;
  m_nShiftLenSplit = 0;
  m_nRepeatOffset = 0;
  m_n9931FlagA = m_n9931FlagB = m_n9931FlagC = 0;
  m_nScanXferCountA = m_nScanXferCountB = m_nScanXferCountC = 0;
  m_nBlock5Double = 0;
  m_nLayoutCode9937 = 33;
}

}  // namespace lp
