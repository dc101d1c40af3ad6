// The 256-entry power-law grey curve of chip ids 8, 12 and 17, with a minimum step.
#pragma once

#include <cstdint>

namespace lp {

// out[0..255]: 0, then start, then each entry at least minStep above the one before (the
// power-law step max x (k / 255)^gamma when larger) until the running sum passes max, which
// the entries then keep. Stores gamma in m_dCurveGamma. A null out writes no entry.
void BuildGammaCurve6619(double gamma, int32_t start, int32_t minStep, int32_t max, uint16_t* out);

}  // namespace lp
