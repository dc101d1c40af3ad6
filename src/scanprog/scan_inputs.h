// What every scan program reads of the timing state: the selected candidate (a zeroed record
// when the list names none) and the line-group count L.
#pragma once

#include <cstdint>

#include "core/refresh_rate_para.h"

namespace lp {

// The selected refresh candidate, or one shared zeroed record when m_nDefaultIndex names no
// candidate of the list, so a program still writes every word.
const RefreshRatePara& ScanCandidate();

// ceil(m_nTotalLine / 16) for row-decoder type 7, else ceil(m_nTotalLine / 8), in double
// precision, truncated to a 32-bit integer.
int32_t ScanLineGroups();

}  // namespace lp
