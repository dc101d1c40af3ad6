// The stepped gamma curve of the 990X grey engines.
#include "family990x/gamma_curve990x.h"

#include "core/numeric.h"
#include "platform/math.h"

namespace lp {

void StepGammaCurve990X(int32_t top, double gamma, int32_t gammaStart, int32_t gammaStep,
                        bool lowerToTop, double* curve, int32_t* level) {
  for (int32_t i = 0; i < kGammaLevels990X; ++i) {
    curve[i] = static_cast<double>(top) * platform::Pow(static_cast<double>(i) / 255.0, gamma);
  }
  level[0] = 0;
  for (int32_t i = 1; i < kGammaLevels990X; ++i) {
    const double d = curve[i] - curve[i - 1];
    int32_t step = gammaStart;
    if (i > 1) step = static_cast<double>(gammaStep) > d ? gammaStep : TruncI32(d);
    // Wrapping sum: out-of-range settings must not overflow a signed add.
    int32_t v =
        static_cast<int32_t>(static_cast<uint32_t>(level[i - 1]) + static_cast<uint32_t>(step));
    if (static_cast<double>(v) < curve[i]) v = TruncI32(curve[i]);
    if (lowerToTop && v > top) v = top;
    level[i] = v;
  }
}

}  // namespace lp
