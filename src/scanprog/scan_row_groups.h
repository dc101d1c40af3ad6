// The row-decoder facts the older chips' scan programs share: which decoder types drive the
// rows in groups, and how many row groups the module's lines make.
#pragma once

#include <cstdint>

namespace lp {

// Row-decoder types 6, 7, 8, 21, 22, 24 and 25 select the grouped program shape.
constexpr bool IsGroupedScanRowType(uint32_t rowType) {
  return rowType == 6 || rowType == 7 || rowType == 8 || rowType == 21 || rowType == 22 ||
         rowType == 24 || rowType == 25;
}

// Types 21, 22, 24 and 25 of the grouped shape (their black-section words move by one).
constexpr bool IsShiftedScanRowType(uint32_t rowType) {
  return rowType == 21 || rowType == 22 || rowType == 24 || rowType == 25;
}

// Lines of one row group: 16 / 2^m_nRowMode truncated for row-decoder type 7, else 8.
int32_t ScanRowGroupLines();

// ceil(m_nTotalLine / ScanRowGroupLines()) in double precision, truncated to 32 bits.
int32_t ScanRowGroups();

// The row words of row-decoder type 15: ceil((ceil(m_nTotalLine / 8) x 6 + 8) / 16).
int32_t ScanType15RowWords();

// ceil(v), truncated to 32 bits.
int32_t CeilToI32(double v);

}  // namespace lp
