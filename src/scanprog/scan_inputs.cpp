// What every scan program reads of the timing state.
#include "scanprog/scan_inputs.h"

#include <cmath>

#include "core/numeric.h"
#include "core/selected_candidate.h"
#include "params/timing.h"

namespace lp {

// Derives its results from the timing globals afresh on each call; the fallback record is static,
// so the returned reference stays valid.
const RefreshRatePara& ScanCandidate() {
  static const RefreshRatePara kNoCandidate{};
  const RefreshRatePara* selected = SelectedCandidate();
  return selected != nullptr ? *selected : kNoCandidate;
}

int32_t ScanLineGroups() {
  const double lines = static_cast<double>(static_cast<int32_t>(m_nTotalLine));
  const double perGroup = m_n9739Mode == 7 ? 16.0 : 8.0;
  // 100 lines give 13 groups of 8, or 7 of 16.
  return TruncI32(std::ceil(lines / perGroup));
}

}  // namespace lp
