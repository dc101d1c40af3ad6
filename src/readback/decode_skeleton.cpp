// The re-planning and re-selection step of every per-chip decoder.
#include "readback/decode_skeleton.h"

#include "core/timing_state.h"
#include "ledparam/export.h"
#include "params/timing.h"
#include "timingplan/default_timing.h"
#include "timingplan/refresh_plan.h"

namespace lp {

// Plans a fresh candidate list from the globals the caller has decoded and picks one entry by a
// linear search, so every input, fre included, must be set beforehand.
uint32_t ReplanAndReselect(CandidateMatch matches) {
  calcRefreshRate(m_nShiftLen, m_nScanNum, static_cast<double>(m_nSysClock), fre, 12.0, 0.0,
                  m_nFieldFrequence);
  if (m_nRefreshRateNum < 1) return LP_CANNOT_COMPUTE;
  // The clamp keeps the search inside m_RefreshRateList should the plan count more.
  const uint32_t count =
      m_nRefreshRateNum < kMaxRefreshCandidates ? m_nRefreshRateNum : kMaxRefreshCandidates;
  for (uint32_t k = 0; k < count; ++k) {
    if (matches(m_RefreshRateList[k])) {
      m_nDefaultIndex = k;
      return LP_OK;
    }
  }
  SetDefaultValue();
  return LP_OK;
}

}  // namespace lp
