// The selected refresh candidate and the repeat offset, as the timing queries and the register
// table query read them.
#include "core/selected_candidate.h"

#include "core/loaded_layout.h"
#include "core/timing_state.h"

namespace lp {

const RefreshRatePara* SelectedCandidate() {
  const uint32_t count =
      m_nRefreshRateNum < kMaxRefreshCandidates ? m_nRefreshRateNum : kMaxRefreshCandidates;
  return m_nDefaultIndex < count ? &m_RefreshRateList[m_nDefaultIndex] : nullptr;
}

int64_t RaiseRepeatOffset(uint32_t repeatNum) {
  const int64_t base = repeatNum;
  // The smallest offset that lifts the sum to 1; it always fits, since base is not negative.
  if (base + m_nRepeatOffset < 1) m_nRepeatOffset = static_cast<int32_t>(1 - base);
  return base + m_nRepeatOffset;
}

}  // namespace lp
