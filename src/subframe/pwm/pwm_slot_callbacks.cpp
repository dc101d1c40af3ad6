// The alternative Quom pulse callbacks: one algorithm, the high-bit rule, the low-bit
// multipliers and the divisor taken from a table per callback.
#include "subframe/pwm/pwm_slot_callbacks.h"

#include "subframe/pwm/pwm_pulse_steps.h"

namespace lp {

using namespace pwm;

namespace {

constexpr int32_t kLowBits = 10;  // bits 0..9 scale from bit 10's light
constexpr double kWeightScale = 65535.0;
constexpr double kTopLightShare = 2.0;  // bit 15 holds half of the frame's light

enum class HighRule {
  kHalving,  // w[15] = T / 2, each lower bit half the light of the bit above
  kRatios,   // bits 15..10 take 32, 16, 8, 4, 2, 1 sixty-fourths of T over bit 15's slots
};

struct SlotCallbackRule {
  HighRule high;
  double lowMultiplier[kLowBits];
  double divisor;
};

constexpr SlotCallbackRule kRule181{HighRule::kHalving, {1, 2, 3, 3, 3, 6, 6, 6, 6, 6}, 54.0};
constexpr SlotCallbackRule kRule180{HighRule::kHalving, {1, 2, 3, 3, 3, 6, 6, 6, 6, 6}, 66.0};
constexpr SlotCallbackRule kRule171{HighRule::kRatios, {2, 3, 2, 4, 6, 6, 6, 6, 6, 9}, 138.0};

constexpr double kRatio[6] = {32, 16, 8, 4, 2, 1};  // bits 15 down to 10

// High bits 10..15. A bit without slots gets width 0: it has no time to spread.
void HighBits(const SlotCallbackRule& rule, const PulseArgs& a, PulseWork& k, double t) {
  const double add = a.pulseExtra;
  if (rule.high == HighRule::kHalving) {
    k.w[15] = t / 2.0;
    for (int32_t j = 14; j >= kLowBits; --j) {
      k.w[j] = k.c[j] == 0 ? 0.0 : HalfShare(k.w[j + 1], k.c[j + 1], k.c[j]) + add;
    }
    return;
  }
  const double unit = t / 64.0;
  for (int32_t j = 15; j >= kLowBits; --j) {
    k.w[j] = k.c[j] == 0 ? 0.0 : unit * kRatio[15 - j] * k.c[15] / k.c[j] + add;
  }
}

int32_t RunSlotCallback(const SlotCallbackRule& rule, const PulseArgs& a) {
  if (!Runnable(a)) return 0;
  PulseWork k;
  ReadErrorTerms(k);
  // The blank width of slots without a grey bit: the minimum pulse less the high level plus
  // the low level.
  k.minP = SmallestPulse(a, 1, true);
  const double t = static_cast<double>(RowTimeWithError(a, k));
  CountBits(*a.record, k);
  HighBits(rule, a, k, t);
  const double base = k.w[kLowBits] * k.c[kLowBits] * a.gamma / rule.divisor;
  for (int32_t j = 0; j < kLowBits; ++j) k.w[j] = rule.lowMultiplier[j] * base;
  RoundedWidths(k, 0, kBits - 1, 0.5, ErrorSubtract(k), false);
  WriteTable(a, k, false);
  NormalisedWeights(a, k, kWeightScale, kTopLightShare);
  return 0;
}

}  // namespace

int32_t CalcSlotPulsesMode181(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                              uint32_t* out, PwmModeRecord* record, int32_t* columnOrder) {
  return RunSlotCallback(kRule181,
                         {rowUnits, basePulse, pulseExtra, gamma, out, record, columnOrder});
}

int32_t CalcSlotPulsesMode180(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                              uint32_t* out, PwmModeRecord* record, int32_t* columnOrder) {
  return RunSlotCallback(kRule180,
                         {rowUnits, basePulse, pulseExtra, gamma, out, record, columnOrder});
}

int32_t CalcSlotPulsesMode171(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                              uint32_t* out, PwmModeRecord* record, int32_t* columnOrder) {
  return RunSlotCallback(kRule171,
                         {rowUnits, basePulse, pulseExtra, gamma, out, record, columnOrder});
}

}  // namespace lp
