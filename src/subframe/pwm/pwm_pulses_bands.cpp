// Gamma-band dispatchers of the hand-shaped PWM modes and the shaped variants they reach: each
// variant sets its top widths by a rule of its own and the small bits by a fixed pattern.
#include "subframe/pwm/pwm_pulses.h"

#include <algorithm>
#include <limits>

#include "core/numeric.h"
#include "subframe/pwm/pwm_pulse_steps.h"

namespace lp {

using namespace pwm;

namespace {

enum class TopRule : uint8_t {
  kDoubling,      // the normal standard: X over 2^(16 - b), doubling, gamma on w[b - 1]
  kDoublingQuom,  // rowUnits over 2^(16 - b), doubling, gamma on bit 8
  kFixed,         // a fixed share U of the row for each top bit
};
enum class FloorRule : uint8_t { kMinP, kLoLevel, kLoLevelPlusError };
enum class SmallRule : uint8_t {
  kFrom2,  // bits 0 and 1 empty, bits 2..5 at 2u, 3u, 2u, 4u (rounded)
  kFrom0,  // bits 0..3 at 2u, 3u, 2u, 4u
};

struct ShapedVariant {
  TopRule top;
  int32_t fixedBits;    // kFixed: the top bits 16 - fixedBits .. 15
  double share[4];      // kFixed: multiples of U, lowest top bit first
  double shareDivisor;  // kFixed: U = X / shareDivisor + pulseExtra
  double gammaDrop;     // kFixed: the lowest top bit takes max(1, gamma - gammaDrop)
  FloorRule floor;      // floor F of the low loop
  SmallRule small;
  double round;         // added before the integer truncation
  bool alwaysSubtract;  // subtract ai even at gain 63
  double weightK;       // K of the normalised weights; 0: raw weights
};

constexpr ShapedVariant kLowGamma{TopRule::kDoubling, 0,      {},    0.0, 0.0, FloorRule::kMinP,
                                  SmallRule::kFrom2,  0.9999, false, 0.0};
constexpr ShapedVariant kSmallBits{TopRule::kDoubling, 0,   {},    0.0, 0.0, FloorRule::kLoLevel,
                                   SmallRule::kFrom0,  0.5, false, 2.0};
constexpr ShapedVariant kSmallBitsQuom{
    TopRule::kDoublingQuom, 0,   {},    0.0, 0.0, FloorRule::kLoLevel,
    SmallRule::kFrom0,      0.5, false, 2.0};
constexpr ShapedVariant kTop4A{TopRule::kFixed,   4,   {1, 1, 2, 4}, 8.0, 0.2, FloorRule::kLoLevel,
                               SmallRule::kFrom0, 0.5, false,        2.0};
constexpr ShapedVariant kTop4B{
    TopRule::kFixed,   4,   {1, 2, 1, 2}, 7.0, 0.5, FloorRule::kLoLevelPlusError,
    SmallRule::kFrom0, 0.5, true,         4.0};
constexpr ShapedVariant kTop4C{
    TopRule::kFixed,   4,   {1, 1, 1, 1}, 5.0, 0.7, FloorRule::kLoLevelPlusError,
    SmallRule::kFrom0, 0.5, true,         8.0};
constexpr ShapedVariant kTop3{
    TopRule::kFixed,   3,   {1, 1, 1}, 4.0, 0.5, FloorRule::kLoLevelPlusError,
    SmallRule::kFrom0, 0.5, true,      4.0};

void ShapedTop(const PulseArgs& a, PulseWork& k, const ShapedVariant& v) {
  switch (v.top) {
    case TopRule::kDoubling: {
      const double t = static_cast<double>(RowTimeWithError(a, k)) / TwoTo(kBits - k.b);
      DoublingTop(k, BaseWidth(a, t), 0.0);
      FirstLowBitScaled(k, a.gamma);
      return;
    }
    case TopRule::kDoublingQuom:
      DoublingTop(k, BaseWidth(a, a.rowUnits / TwoTo(kBits - k.b)), 0.0);
      FirstLowBit(k, 0.0, a.gamma, kGammaBit8);
      return;
    case TopRule::kFixed: {
      k.b = kBits - v.fixedBits;
      const double u = static_cast<double>(RowTimeWithError(a, k)) / v.shareDivisor + a.pulseExtra;
      const double g = std::max(1.0, a.gamma - v.gammaDrop);
      k.w[k.b] = u * v.share[0] * g;
      for (int32_t i = 1; i < v.fixedBits; ++i) k.w[k.b + i] = u * v.share[i];
      k.w[k.b - 1] = HalfShare(k.w[k.b], k.c[k.b], k.c[k.b - 1]);
      return;
    }
  }
}

double LowFloor(const PulseWork& k, FloorRule rule) {
  switch (rule) {
    case FloorRule::kMinP: return k.minP;
    case FloorRule::kLoLevel: return LoLevel();
    case FloorRule::kLoLevelPlusError:
      return static_cast<double>(int64_t{LoLevel()} + std::max(k.ai, 0));
  }
  return 0.0;
}

// Low bits down to the first bit with at most one pulse (iStop).
void ShapedLowBits(const PulseArgs& a, PulseWork& k, const ShapedVariant& v) {
  const double floor = LowFloor(k, v.floor);
  int32_t i = k.b - 2;
  for (; i >= 0 && k.c[i] > 1; --i) {
    double h = HalfShare(k.w[i + 1], k.c[i + 1], k.c[i]) + a.pulseExtra;
    if (v.top == TopRule::kDoublingQuom && i == 8) h *= a.gamma;
    k.w[i] = std::max(h, floor);
  }
  k.iStop = std::max(i, -1);
}

// The small bits below iStop take fixed multiples of a unit u of the light above them.
void ShapedSmallBits(const PulseArgs& a, PulseWork& k, const ShapedVariant& v) {
  const int32_t j0 = LowestBit(k);
  if (j0 >= k.iStop) {
    TrimLowestBit(a, k, j0);
    return;
  }
  double u = Light(k, k.iStop + 1) / 6.0;
  if (v.top == TopRule::kDoublingQuom) u *= a.gamma;
  u = std::max(u, static_cast<double>((int64_t{LoLevel()} + 1 + k.ai) / 2));
  if (v.small == SmallRule::kFrom2) {
    k.w[0] = 0.0;
    k.w[1] = 0.0;
    k.w[2] = TruncI32(2 * u + 0.5);
    k.w[3] = TruncI32(3 * u + 0.5);
    k.w[4] = TruncI32(2 * u + 0.5);
    k.w[5] = TruncI32(4 * u + 0.5);
  } else {
    k.w[0] = 2 * u;
    k.w[1] = 3 * u;
    k.w[2] = 2 * u;
    k.w[3] = 4 * u;
  }
}

void ShapedWidths(PulseWork& k, const ShapedVariant& v) {
  const int32_t subtract = v.alwaysSubtract ? k.ai : ErrorSubtract(k);
  if (v.top != TopRule::kDoublingQuom) {
    RoundedWidths(k, 0, kBits - 1, v.round, subtract, false);
    return;
  }
  // The Quom small-bit variant keeps its top bits as computed.
  for (int32_t j = k.b; j < kBits; ++j) k.n[j] = TruncI32(k.w[j] + v.round);
  RoundedWidths(k, 0, k.b - 1, v.round, subtract, false);
}

int32_t RunShaped(const PulseArgs& a, const ShapedVariant& v) {
  if (!Runnable(a)) return 0;
  PulseWork k;
  ReadErrorTerms(k);
  k.minP = SmallestPulse(a, 1, true);
  CountBits(*a.record, k);
  k.b = TopGroupStart(k, k.c[kBits - 1]);
  ShapedTop(a, k, v);
  ShapedLowBits(a, k, v);
  ShapedSmallBits(a, k, v);
  ShapedWidths(k, v);
  WriteTable(a, k, false);
  if (v.weightK > 0.0) {
    NormalisedWeights(a, k, 65536.0, v.weightK);
  } else {
    RawWeights(a, k);
  }
  return 0;
}

// One gamma band: below `upTo` (strictly) the call goes to `callee` with gamma - `drop`.
struct GammaBand {
  double upTo;
  PwmPulseCallback callee;
  double drop;
};
constexpr double kAbove = std::numeric_limits<double>::infinity();

template <size_t N>
int32_t Dispatch(const GammaBand (&bands)[N], int32_t rowUnits, int32_t basePulse,
                 int32_t pulseExtra, double gamma, uint32_t* out, PwmModeRecord* record,
                 int32_t* columnOrder) {
  for (const GammaBand& band : bands) {
    if (gamma < band.upTo) {
      return band.callee(rowUnits, basePulse, pulseExtra, gamma - band.drop, out, record,
                         columnOrder);
    }
  }
  // Only a NaN gamma falls through every band; it takes the last one.
  return bands[N - 1].callee(rowUnits, basePulse, pulseExtra, gamma - bands[N - 1].drop, out,
                             record, columnOrder);
}

constexpr GammaBand kBands15[] = {{1.5, CalcPwmPulsesLowGamma, 0.0}, {kAbove, CalcPwmPulses, 0.0}};
constexpr GammaBand kBands15Quom[] = {{1.5, CalcPwmPulsesLowGamma, 0.0},
                                      {kAbove, CalcPwmPulsesQuom, 0.0}};
constexpr GammaBand kBands18[] = {{1.8, CalcPwmPulsesTop3, 0.0}, {kAbove, CalcPwmPulses, 0.0}};
constexpr GammaBand kBands18Quom[] = {{1.8, CalcPwmPulsesTop3, 0.0},
                                      {kAbove, CalcPwmPulsesQuom, 0.0}};
constexpr GammaBand kBandsNormal[] = {{1.2, CalcPwmPulsesSmallBits, 0.0},
                                      {1.5, CalcPwmPulsesTop4A, 0.0},
                                      {1.8, CalcPwmPulsesTop4B, 0.0},
                                      {4.0, CalcPwmPulsesSmallBits, 0.0},
                                      {kAbove, CalcPwmPulsesHighGamma, 1.0}};
constexpr GammaBand kBandsQuom[] = {
    {1.2, CalcPwmPulsesSmallBits, 0.0},     {1.5, CalcPwmPulsesTop4A, 0.0},
    {1.7, CalcPwmPulsesTop4B, 0.0},         {1.8, CalcPwmPulsesTop4C, 0.0},
    {4.0, CalcPwmPulsesSmallBitsQuom, 0.0}, {kAbove, CalcPwmPulsesHighGammaQuom, 3.0}};

}  // namespace

#define LP_SHAPED_VARIANT(name, variant)                                                           \
  int32_t name(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,              \
               uint32_t* out, PwmModeRecord* record, int32_t* columnOrder) {                       \
    return RunShaped({rowUnits, basePulse, pulseExtra, gamma, out, record, columnOrder}, variant); \
  }
LP_SHAPED_VARIANT(CalcPwmPulsesLowGamma, kLowGamma)
LP_SHAPED_VARIANT(CalcPwmPulsesSmallBits, kSmallBits)
LP_SHAPED_VARIANT(CalcPwmPulsesSmallBitsQuom, kSmallBitsQuom)
LP_SHAPED_VARIANT(CalcPwmPulsesTop4A, kTop4A)
LP_SHAPED_VARIANT(CalcPwmPulsesTop4B, kTop4B)
LP_SHAPED_VARIANT(CalcPwmPulsesTop4C, kTop4C)
LP_SHAPED_VARIANT(CalcPwmPulsesTop3, kTop3)
#undef LP_SHAPED_VARIANT

#define LP_GAMMA_DISPATCHER(name, bands)                                                      \
  int32_t name(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,         \
               uint32_t* out, PwmModeRecord* record, int32_t* columnOrder) {                  \
    return Dispatch(bands, rowUnits, basePulse, pulseExtra, gamma, out, record, columnOrder); \
  }
LP_GAMMA_DISPATCHER(SelectPwmPulses15, kBands15)
LP_GAMMA_DISPATCHER(SelectPwmPulses15Quom, kBands15Quom)
LP_GAMMA_DISPATCHER(SelectPwmPulses18, kBands18)
LP_GAMMA_DISPATCHER(SelectPwmPulses18Quom, kBands18Quom)
LP_GAMMA_DISPATCHER(SelectPwmPulsesBands, kBandsNormal)
LP_GAMMA_DISPATCHER(SelectPwmPulsesBandsQuom, kBandsQuom)
#undef LP_GAMMA_DISPATCHER

}  // namespace lp
