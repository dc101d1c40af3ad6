// The total line count of the row layout and the placement of the flexible OE block
// (FLEXOEADDR) that the count needs.
#pragma once

#include <cstdint>

#include "ledparam/timing.h"

namespace lp {

// SetTotalLine as the decoders and the other setters call it: bUnchangedSinceLoad is cleared
// only when lines differs from m_nTotalLine. Returns 0, 6 or 7.
uint32_t SetTotalLineInternal(uint32_t lines);

// Places the flexible OE block for lines at the row mode; 0, or 7 when it does not fit
// (FLEXOEADDR then keeps its value).
uint32_t SetFlexAddr(int32_t lines, uint32_t rowMode);

// True for the row-decoder types that carry a total line count (6, 7, 8, 10, 11, 15).
bool IsTotalLineDecoder();

// The default total line count for the scan count and row-decoder type; 0 for a scan count
// of 0.
int32_t CalcTotalLine();

}  // namespace lp
