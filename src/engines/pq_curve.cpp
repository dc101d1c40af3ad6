// The PQ grey curve.
#include "engines/pq_curve.h"

#include "core/numeric.h"
#include "platform/math.h"

namespace lp {
namespace {

// The PQ law's constants: exponents 1/m2 (m2 = 78.8438) and 1/m1 (m1 = 0.1593), c1, c2, c3.
constexpr double kInvM2 = 0.01268330547233898;
constexpr double kInvM1 = 6.277463904582548;
constexpr double kC1 = 0.8359;
constexpr double kC2 = 18.8516;
constexpr double kC3 = 18.6875;

// peak x PQ of every level. They follow the peak alone, and every generation of chip id 12
// builds the curve from the same peak: the levels of the last peak are kept with it.
const double* PqLevels(uint32_t peak) {
  static struct {
    bool kept = false;
    uint32_t peak = 0;
    double levels[kPqLevels] = {};
  } cache;
  if (cache.kept && cache.peak == peak) return cache.levels;
  const double top = static_cast<double>(peak);
  cache.levels[0] = 0.0;
  for (uint32_t i = 1; i < kPqLevels; ++i) {
    const double p = platform::Pow(static_cast<double>(i) / 1023.0, kInvM2);
    cache.levels[i] = top * platform::Pow((p - kC1) / (kC2 - kC3 * p), kInvM1);
  }
  cache.kept = true;
  cache.peak = peak;
  return cache.levels;
}

}  // namespace

int32_t BuildPqCurve(uint32_t peak, double firstStep, double minStep, PqCurve* record) {
  if (record == nullptr) return -1;
  PqCurve& r = *record;
  r.nPqPeak = peak;
  r.dPqFirstStep = firstStep;
  r.dPqMinStep = minStep;
  const double top = static_cast<double>(peak);
  const double* levels = PqLevels(peak);
  r.dPqLevel[0] = 0.0;
  r.dPqStep[0] = 0.0;
  r.dPqSum[0] = 0.0;
  for (uint32_t i = 1; i < kPqLevels; ++i) {
    r.dPqLevel[i] = levels[i];
    double step = r.dPqLevel[i] - r.dPqLevel[i - 1];
    if (i == 1) {
      step = firstStep;
    } else if (step < minStep) {
      step = minStep;
    }
    r.dPqStep[i] = step;
    r.dPqSum[i] = r.dPqSum[i - 1] + step;
  }
  const double total = r.dPqSum[kPqLevels - 1];
  for (uint32_t i = 0; i < kPqLevels; ++i) {
    // A curve whose steps sum to nothing has no scale: its table stays zero.
    r.nPqTable[i] = total > 0.0 ? TruncU32(r.dPqSum[i] * top / total + 0.5) : 0u;
  }
  return 0;
}

}  // namespace lp
