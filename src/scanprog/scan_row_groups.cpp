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

int32_t CeilToI32(double v) { return TruncI32(std::ceil(v)); }

int32_t ScanType15RowWords() {
  const double lineGroups = std::ceil(static_cast<double>(static_cast<int32_t>(m_nTotalLine)) / 8.0);
  return CeilToI32((lineGroups * 6.0 + 8.0) / 16.0);
}

int32_t ScanRowGroups() {
  const double lines = static_cast<double>(static_cast<int32_t>(m_nTotalLine));
  return CeilToI32(lines / static_cast<double>(ScanRowGroupLines()));
}

}  // namespace lp
