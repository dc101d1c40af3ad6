// The power-law grey curve with a minimum step.
#include "engines/gamma_curve_6619.h"

#include "core/numeric.h"
#include "params/timing.h"
#include "platform/math.h"

namespace lp {

void BuildGammaCurve6619(double gamma, int32_t start, int32_t minStep, int32_t max, uint16_t* out) {
  m_dCurveGamma = gamma;
  if (out == nullptr) return;
  constexpr int32_t kEntries = 256;
  const double top = static_cast<double>(max);
  double previous = 0.0;
  int64_t sum = 0;  // 64 bits: no start or step can make it wrap
  int64_t step = 0;
  for (int32_t k = 0; k < kEntries; ++k) {
    const double g = top * platform::Pow(static_cast<double>(k) / 255.0, gamma);
    const double d = g - previous;
    previous = g;
    if (k == 1) {
      step = start;
    } else if (k >= 2) {
      step = static_cast<double>(minStep) > d ? minStep : TruncI32(d);
    }
    sum += step;
    out[k] = static_cast<uint16_t>(sum > max ? max : sum);
  }
}

}  // namespace lp
