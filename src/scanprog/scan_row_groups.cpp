// The row groups of the older chips' scan programs.
#include "scanprog/scan_row_groups.h"

#include <algorithm>
#include <cmath>

#include "api/timing/state.h"
#include "core/numeric.h"

namespace lp {

int32_t ScanRowGroupLines() {
  if (m_n9739Mode != 7) return 8;
  // A row mode past 0..3 only comes from a host value; the exponent is bounded so the power
  // stays exact (the group is then 0 lines).
  return TruncI32(16.0 / Pow2i(static_cast<int32_t>(std::min<uint32_t>(m_nRowMode, 1000))));
}

int32_t ScanRowGroups() {
  const double lines = static_cast<double>(static_cast<int32_t>(m_nTotalLine));
  return TruncI32(std::ceil(lines / static_cast<double>(ScanRowGroupLines())));
}

}  // namespace lp
