// Fixed-ratio and short-mode pulse-width callbacks: the ratio modes fix the light between
// neighbouring bits by a table; the short modes (very few slot rows) build their top group
// with a constant decrement and take no error terms.
#include "subframe/pwm/pwm_pulses.h"

#include "core/numeric.h"
#include "params/timing.h"
#include "subframe/pwm/pwm_pulse_steps.h"

namespace lp {

using namespace pwm;

namespace {

// r[j]: light of bit j + 1 over the light of bit j; r[15] divides the row time. Four bits in
// the middle carry equal light and the step above them is fourfold.
using RatioTable = double[kBits];
constexpr RatioTable kRatio10 = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 4, 2, 2};
constexpr RatioTable kRatio9 = {2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 4, 2, 2, 2};
constexpr RatioTable kRatio8 = {2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 4, 2, 2, 2, 2};

int32_t RunRatio(const PulseArgs& a, const RatioTable& r) {
  if (!Runnable(a)) return 0;
  PulseWork k;
  k.minP = SmallestPulse(a, 1, false);
  CountBits(*a.record, k);
  k.w[kBits - 1] = a.rowUnits / r[kBits - 1];
  for (int32_t j = kBits - 2; j >= 0; --j) {
    // A bit without pulses gets width 0; no map entry names it.
    k.w[j] = k.c[j] == 0 ? 0.0 : (k.w[j + 1] * k.c[j + 1] / k.c[j]) / r[j];
  }
  CeilWidthsAtLeastMinP(k);
  WriteTable(a, k, false);
  RawWeights(a, k);
  return 0;
}

}  // namespace

int32_t CalcPwmPulsesRatio10(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                             uint32_t* out, PwmModeRecord* record, int32_t* columnOrder) {
  return RunRatio({rowUnits, basePulse, pulseExtra, gamma, out, record, columnOrder}, kRatio10);
}

int32_t CalcPwmPulsesRatio9(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                            uint32_t* out, PwmModeRecord* record, int32_t* columnOrder) {
  return RunRatio({rowUnits, basePulse, pulseExtra, gamma, out, record, columnOrder}, kRatio9);
}

int32_t CalcPwmPulsesRatio8(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                            uint32_t* out, PwmModeRecord* record, int32_t* columnOrder) {
  return RunRatio({rowUnits, basePulse, pulseExtra, gamma, out, record, columnOrder}, kRatio8);
}

int32_t CalcPwmPulsesShort(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                           uint32_t* out, PwmModeRecord* record, int32_t* columnOrder) {
  const PulseArgs a{rowUnits, basePulse, pulseExtra, gamma, out, record, columnOrder};
  if (!Runnable(a)) return 0;
  PulseWork k;
  k.minP = SmallestPulse(a, 1, false);
  CountBits(*record, k);
  k.b = TopGroupStart(k, k.c[kBits - 1]);
  const int32_t n = kBits - k.b;
  const double span = TwoTo(n);
  const int32_t w = BaseWidth(a, rowUnits / span);
  const double steps = span - (n + 1);
  const double d = steps == 0.0 ? 0.0 : (w * span - rowUnits) / steps;
  k.w[k.b] = w;
  for (int32_t j = k.b + 1; j < kBits; ++j) k.w[j] = 2 * k.w[j - 1] - d;
  // Below the top group each bit halves the light of the one above, down to the first bit
  // without pulses.
  for (int32_t i = k.b - 1; i >= 0 && k.c[i] > 0; --i) {
    k.w[i] = HalfShare(k.w[i + 1], k.c[i + 1], k.c[i]);
  }
  // With the stored 16-to-16 mode 0 a usable gamma start sets bit 13 directly.
  const int64_t gammaStart = m_nGammaStart;
  if (m_n16to16Mode == 0 && gammaStart < (7 * int64_t{rowUnits}) / 8 && gammaStart >= LoLevel()) {
    k.w[13] = static_cast<double>(gammaStart);
  }
  for (int32_t j = 0; j < kBits; ++j) k.n[j] = TruncI32(k.w[j]);
  WriteTable(a, k, false);
  RawWeights(a, k);
  return 0;
}

}  // namespace lp
