// The row groups of the older chips' scan programs.
#include "scanprog/scan_row_groups.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "params/timing.h"

namespace lp {

namespace {

// A row mode past 0..3 only comes from a host value; the exponent is bounded so the power
// stays exact.
double RowModeLines() {
  return 16.0 / Pow2i(static_cast<int32_t>(std::min<uint32_t>(m_nRowMode, 1000)));
}

}  // namespace

int32_t ScanRowGroupLines() {
  if (m_n9739Mode != 7) return 8;
  return TruncI32(RowModeLines());  // 0 lines from row mode 5 on
}

int32_t CeilToI32(double v) { return TruncI32(std::ceil(v)); }

int32_t ScanType15RowWords() {
  const double lineGroups =
      std::ceil(static_cast<double>(static_cast<int32_t>(m_nTotalLine)) / 8.0);
  return CeilToI32((lineGroups * 6.0 + 8.0) / 16.0);
}

int32_t ScanRowGroups() {
  const double lines = static_cast<double>(static_cast<int32_t>(m_nTotalLine));
  return CeilToI32(lines / static_cast<double>(ScanRowGroupLines()));
}

int32_t ScanRowGroupsExact(bool byRowMode) {
  const double lines = static_cast<double>(static_cast<int32_t>(m_nTotalLine));
  return CeilToI32(lines / (byRowMode ? RowModeLines() : 8.0));
}

}  // namespace lp
