// Definitions of the timing-plan state, with their load-time values.
#include "core/timing_state.h"

#include "core/reset_value.h"

namespace lp {

RefreshRatePara m_RefreshRateList[kMaxRefreshCandidates] = {};
uint32_t m_nRefreshRateNum = 0;
uint32_t m_nDefaultIndex = 0;
DefaultPara m_DefaultPara = {};
RefreshCalcInput m_RefreshCalcInput = {};

uint32_t m_nSpecialRefreshMode = 0;
uint32_t m_nBitOrder[kBitOrderEntries] = {};
uint32_t nHighBitsMode = 0;
uint32_t m_nStartRefreshSet = 0;

uint32_t m_n3Dpara = 0;
uint32_t m_n3DMax = 0;
uint32_t m_n3DManual = 0;

double m_dDeltaK = 0.0;

uint32_t m_nKbWhole = 0;
uint32_t m_nKbRest = 0;

// Back to the values above: a load starts its plan from an empty candidate list.
void ResetTimingState() {
  ResetValue(m_RefreshRateList);
  m_nRefreshRateNum = 0;
  m_nDefaultIndex = 0;
  ResetValue(m_DefaultPara);
  ResetValue(m_RefreshCalcInput);
  m_nSpecialRefreshMode = 0;
  ResetValue(m_nBitOrder);
  nHighBitsMode = 0;
  m_nStartRefreshSet = 0;
  m_n3Dpara = 0;
  m_n3DMax = 0;
  m_n3DManual = 0;
  m_dDeltaK = 0.0;
  m_nKbWhole = 0;
  m_nKbRest = 0;
}

}  // namespace lp
