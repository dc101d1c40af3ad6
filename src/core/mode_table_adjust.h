// Fitting the bit count and bit-plane order of the 9935-family mode table to the scan count.
#pragma once

#include <cstdint>

namespace lp {

// Rewrites nBitCount and pBitOrder of every row of m_ModeTable9935 before its end row and
// returns the effective grey bit count.
int32_t AdjustModeTableBits();

// The grey bit count AdjustModeTableBits would return; the table is left as it is.
int32_t ModeTableGreyBits();

}  // namespace lp
