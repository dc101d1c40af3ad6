// The gamma table of the selected chip: power-law curves with a least step, the long tables of
// 1024 and 4096 levels, the engine tables of the last generation, a test pattern, the override
// file "gm.dat" and the dump "gm_o.dat". The export is CreateGammaTable6619 (ledparam/timing.h).
#pragma once

#include <cstdint>

#include "ledparam/timing.h"

namespace lp {

// Levels of the ordinary table; the long tables have 1024 or 4096.
constexpr uint32_t kGammaLevels = 256;

// The integer least-step curve: table[0..zeroNum] = 0, then the running sum of the steps
// (start, then the power-law rise of maxVal x (i / (255 - zeroNum))^gamma, at least minStep),
// normalised so that the last entry is maxVal. Sets m_dCurveGamma. 6 (table untouched) for a
// zeroNum outside 0..254 or a null table, else 0.
uint32_t BuildGammaCurveMinStep(double gamma, int32_t start, int32_t minStep, int32_t maxVal,
                                int32_t zeroNum, uint32_t* table);

}  // namespace lp
