// The stepped gamma curve shared by the 990X grey engines: 256 ideal levels and the integer
// levels the chip loads, which never step by less than the gamma step.
#pragma once

#include <cstdint>

namespace lp {

constexpr int32_t kGammaLevels990X = 256;

// curve[i] = top x (i / 255)^gamma; level[0] = 0, level[1] = gammaStart, later levels step by
// gammaStep or by the truncated curve difference where that is larger; a level below the curve
// is raised to it and, with lowerToTop, a level above top is lowered to top.
void StepGammaCurve990X(int32_t top, double gamma, int32_t gammaStart, int32_t gammaStep,
                        bool lowerToTop, double* curve, int32_t* level);

// A level as an index into a 65536-entry map: clamped into 0..65535.
constexpr int32_t LevelIndex65536(int64_t level) {
  return level < 0 ? 0 : (level > 65535 ? 65535 : static_cast<int32_t>(level));
}

}  // namespace lp
