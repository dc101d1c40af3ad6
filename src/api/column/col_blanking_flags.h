// The per-colour column blanking flags (exports in ledparam/column.h) and the reload of the
// 9931's copies from image word 959.
#pragma once

#include "ledparam/column.h"

namespace lp {

// m_nColBlankingFlags[0..2] = image word 959 bits 9, 10 and 11 (red, green, blue).
void ReloadColBlankingFlags9931();

}  // namespace lp
