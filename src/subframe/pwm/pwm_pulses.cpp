// Pulse-width callbacks of the standard pair, their high-gamma and New16to16 variants, and the
// members that differ from them in single steps (the Delta, Col0 and DeltaB families).
#include "subframe/pwm/pwm_pulses.h"

#include "subframe/pwm/pwm_pulse_steps.h"

namespace lp {

using namespace pwm;

namespace {

// With K = 2, bit 15 is normalised to half the scale, 65536 / 2 = 32768, and the other bits follow
// in proportion to their light.
constexpr double kWeightScale = 65536.0;
constexpr double kWeightScaleNew = 65535.0;
constexpr double kTopLightShare = 2.0;  // the top bit holds half the light of the row

// Counts and the top group with the standard test (every count of bit 15's size).
void CountAndTop(const PulseArgs& a, PulseWork& k) {
  CountBits(*a.record, k);
  // Bit 15 meets its own count, so b is at most 15. Counts of 8, 8, 8, 4 for bits 15 down to 12
  // give b = 13, a top group of three bits.
  k.b = TopGroupStart(k, k.c[kBits - 1]);
}

// The base width for a row time T = X / divisor.
int32_t BaseWidthOver(const PulseArgs& a, int64_t x, double divisor) {
  // The quotient stays a double so that BaseWidth truncates only after adding pulseExtra: X = 1001
  // over 8 is 125.125, and with pulseExtra 2 and basePulse 100 the width is trunc(127.125) = 127.
  return BaseWidth(a, static_cast<double>(x) / divisor);
}

// Shared tail of the members with the normal low loop: low bits, small bits, rounded widths.
void NormalLowAndWidths(const PulseArgs& a, PulseWork& k, double factor, uint32_t mask) {
  // The low loop must run first, because it sets the iStop that the small-bit ramp reads.
  NormalLowBits(a, k, factor, mask);
  NormalSmallBits(a, k);
  // Adding 0.9999 rounds nearly every fraction up: 12.3 becomes 13, and an ai of 4 then leaves 9,
  // unless m_nOELoLevel is higher.
  RoundedWidths(k, 0, kBits - 1, 0.9999, ErrorSubtract(k), false);
  WriteTable(a, k, false);
}

// The Delta family: no error terms, a constant decrement in the doubling top group, carry
// rounding of the top bits.
struct DeltaRule {
  bool col0;     // column 0 holds the error width; bit 0 is not counted
  bool fullTop;  // top-group test c >= c[15] (else c >= c[15] div 2)
  bool deltaB;   // row time over 2^(15 - b) instead of 2^(16 - b)
  bool quom;     // factor on bits 8 and 4 instead of gamma on the first low bit
};

int32_t RunDelta(const PulseArgs& a, const DeltaRule& rule) {
  // A refused run returns 0 just as a finished one does, so the result does not tell them apart.
  if (!Runnable(a)) return 0;
  PulseWork k;
  k.minP = SmallestPulse(a, 1, false);
  CountBits(*a.record, k);
  // Bit 0 must be cleared before the top group is sought and the light is computed. It then has a
  // raw weight of 0, and WriteTable fills column 0 from the error widths instead.
  if (rule.col0) k.c[0] = 0;
  // The halved count admits a wider group: counts 8, 8, 4 for bits 15, 14, 13 give b = 13, where
  // the full test gives 14. The division rounds down, so c[15] = 5 asks for 2.
  k.b = TopGroupStart(k, rule.fullTop ? k.c[kBits - 1] : k.c[kBits - 1] / 2);
  const int32_t n = kBits - k.b;
  const double span = TwoTo(n);
  const int32_t w = BaseWidth(a, a.rowUnits / TwoTo(rule.deltaB ? n - 1 : n));
  // The decrement spreads the excess of W x 2^n over the row across the doublings; a top
  // group of one bit has none.
  const double steps = span - (n + 1);
  // With equal counts the top widths are W, 2W - d, 4W - 3d and so on, and this d makes them add
  // up to rowUnits - W. For rowUnits 800, three bits and W = 110, d = (880 - 800) / 4 = 20 and the
  // widths are 110, 200 and 380, in all 690.
  const double d = steps == 0.0 ? 0.0 : (w * span - a.rowUnits) / steps;
  DoublingTop(k, w, d);
  // Only the quom branch uses f: 2.4 becomes 1.4, while 2.0 stays as it is.
  const double f = a.gamma > 2.0 ? a.gamma - 1.0 : a.gamma;
  if (rule.quom) {
    FirstLowBit(k, 0.0, f, kGammaBits84);
    NormalLowBits(a, k, f, kGammaBits84);
  } else {
    FirstLowBitScaled(k, a.gamma);
    NormalLowBits(a, k, 1.0, kNoGammaBits);
  }
  NormalSmallBits(a, k);
  CarryWidths(k);
  WriteTable(a, k, rule.col0);
  RawWeights(a, k);
  return 0;
}

}  // namespace

int32_t CalcPwmPulses(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                      uint32_t* out, PwmModeRecord* record, int32_t* columnOrder) {
  if (gamma >= 4.0) {
    return CalcPwmPulsesHighGamma(rowUnits, basePulse, pulseExtra, gamma - 3.0, out, record,
                                  columnOrder);
  }
  const PulseArgs a{rowUnits, basePulse, pulseExtra, gamma, out, record, columnOrder};
  if (!Runnable(a)) return 0;
  PulseWork k;
  // gi must be known before minP is chosen, and ai before X is built.
  ReadErrorTerms(k);
  // At gain 63 the card adds no error width, so the smallest pulse loses the low level.
  k.minP = SmallestPulse(a, 1, k.gi != 63);
  CountAndTop(a, k);
  // ai is added here for each of the P pulses and later taken off each width, except at gain 63.
  // With rowUnits 800, P = 16 and ai = 5, X is 880.
  const int64_t x = RowTimeWithError(a, k);
  // X = 880 and three top bits of equal count give 110, 220 and 440 when pulseExtra is 0 and
  // basePulse is no larger than 110.
  DoublingTop(k, BaseWidthOver(a, x, TwoTo(kBits - k.b)), 0.0);
  FirstLowBitScaled(k, gamma);
  NormalLowAndWidths(a, k, 1.0, kNoGammaBits);
  NormalisedWeights(a, k, kWeightScale, kTopLightShare);
  return 0;
}

int32_t CalcPwmPulsesQuom(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                          uint32_t* out, PwmModeRecord* record, int32_t* columnOrder) {
  if (gamma >= 4.0) {
    return CalcPwmPulsesHighGammaQuom(rowUnits, basePulse, pulseExtra, gamma - 3.0, out, record,
                                      columnOrder);
  }
  // The null test is needed because Runnable comes later. The remap follows the high-gamma branch,
  // so a gamma of 4.9 is passed on as 1.9 and not replaced.
  if (record != nullptr && record->nModeId == 209 && gamma > 1.89 && gamma < 1.91) gamma = 1.01;
  const PulseArgs a{rowUnits, basePulse, pulseExtra, gamma, out, record, columnOrder};
  if (!Runnable(a)) return 0;
  PulseWork k;
  ReadErrorTerms(k);
  // At gain 63 the high level comes off twice: basePulse 100, high level 10 and low level 5 give
  // 85 instead of 95.
  k.minP = k.gi == 63 ? SmallestPulse(a, 2, true) : SmallestPulse(a, 1, true);
  CountAndTop(a, k);
  const int64_t x = RowTimeWithError(a, k);
  // The base width is a floor here, not the starting value: X = 880 with equal counts and no
  // pulseExtra gives 440, 220, 110 from bit 15 down, and none may fall below W.
  HalvingTop(a, k, x, BaseWidthOver(a, x, TwoTo(kBits - k.b)), kGammaBits84);
  FirstLowBit(k, 0.0, gamma, kGammaBits84);
  QuomLowBits(a, k, gamma, kGammaBits84);
  QuomSmallBits(a, k);
  // Unlike the normal tail, this lets a width of 0 or less stay empty instead of rising to
  // m_nOELoLevel.
  RoundedWidths(k, 0, kBits - 1, 0.9999, ErrorSubtract(k), true);
  WriteTable(a, k, false);
  RawWeights(a, k);
  return 0;
}

int32_t CalcPwmPulsesHighGamma(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra,
                               double gamma, uint32_t* out, PwmModeRecord* record,
                               int32_t* columnOrder) {
  const PulseArgs a{rowUnits, basePulse, pulseExtra, gamma, out, record, columnOrder};
  if (!Runnable(a)) return 0;
  PulseWork k;
  ReadErrorTerms(k);
  k.minP = SmallestPulse(a, 1, true);
  CountAndTop(a, k);
  const int64_t x = RowTimeWithError(a, k);
  // The quotient gives each top bit the same light, so equal counts mean equal widths, not doubled
  // ones. With W = 50, a bit of count 16 followed by one of count 8 gives 50 and then 100.
  QuotientTop(k, BaseWidthOver(a, x, record->nPulsesPerRow), 1.0, kNoGammaBits);
  FirstLowBitScaled(k, gamma);
  NormalLowAndWidths(a, k, 1.0, kNoGammaBits);
  NormalisedWeights(a, k, kWeightScale, kTopLightShare);
  return 0;
}

int32_t CalcPwmPulsesHighGammaQuom(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra,
                                   double gamma, uint32_t* out, PwmModeRecord* record,
                                   int32_t* columnOrder) {
  const PulseArgs a{rowUnits, basePulse, pulseExtra, gamma, out, record, columnOrder};
  if (!Runnable(a)) return 0;
  PulseWork k;
  ReadErrorTerms(k);
  k.minP = SmallestPulse(a, 1, true);
  CountAndTop(a, k);
  const int64_t x = RowTimeWithError(a, k);
  QuotientTop(k, BaseWidthOver(a, x, record->nPulsesPerRow), 1.0, kNoGammaBits);
  FirstLowBit(k, 0.0, gamma, kGammaBits84);
  NormalLowAndWidths(a, k, gamma, kGammaBits84);
  RawWeights(a, k);
  return 0;
}

int32_t CalcPwmPulsesQuomB(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                           uint32_t* out, PwmModeRecord* record, int32_t* columnOrder) {
  const PulseArgs a{rowUnits, basePulse, pulseExtra, gamma, out, record, columnOrder};
  if (!Runnable(a)) return 0;
  PulseWork k;
  ReadErrorTerms(k);
  k.minP = SmallestPulse(a, 1, true);
  CountAndTop(a, k);
  const int64_t x = RowTimeWithError(a, k);
  HalvingTop(a, k, x, BaseWidthOver(a, x, TwoTo(kBits - k.b)), kGammaBits84);
  FirstLowBit(k, 0.0, gamma, kGammaBits84);
  NormalLowAndWidths(a, k, gamma, kGammaBits84);
  RawWeights(a, k);
  return 0;
}

int32_t CalcPwmPulsesNew(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                         uint32_t* out, PwmModeRecord* record, int32_t* columnOrder) {
  const bool mode209 = record != nullptr && record->nModeId == 209;
  if (gamma >= 4.0 && !mode209) {
    return CalcPwmPulsesNewHighGamma(rowUnits, basePulse, pulseExtra, gamma - 3.0, out, record,
                                     columnOrder);
  }
  if (gamma == 1.9) gamma = 1.01;
  // Only mode 209 can still have a gamma of 4 or more here. The shift must precede the lower
  // limit: 5.0 becomes 1.81, but 4.0 becomes 0.81 and is then raised to 1.01.
  if (gamma >= 4.0) gamma -= 3.19;
  if (gamma < 1.0) gamma = 1.01;
  const PulseArgs a{rowUnits, basePulse, pulseExtra, gamma, out, record, columnOrder};
  if (!Runnable(a)) return 0;
  PulseWork k;
  ReadErrorTerms(k);
  k.minP = SmallestPulse(a, 1, false);
  CountAndTop(a, k);
  const int64_t x = RowTimeWithError(a, k);
  HalvingTop(a, k, x, BaseWidthOver(a, x, TwoTo(kBits - k.b)), kGammaBit9);
  FirstLowBit(k, pulseExtra, gamma, kGammaBit9);
  NormalLowAndWidths(a, k, gamma, kGammaBit9);
  NormalisedWeights(a, k, kWeightScaleNew, kTopLightShare);
  return 0;
}

int32_t CalcPwmPulsesNewHighGamma(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra,
                                  double gamma, uint32_t* out, PwmModeRecord* record,
                                  int32_t* columnOrder) {
  const PulseArgs a{rowUnits, basePulse, pulseExtra, gamma, out, record, columnOrder};
  if (!Runnable(a)) return 0;
  PulseWork k;
  ReadErrorTerms(k);
  k.minP = SmallestPulse(a, 1, false);
  CountAndTop(a, k);
  const int64_t x = RowTimeWithError(a, k);
  QuotientTop(k, BaseWidthOver(a, x, record->nPulsesPerRow), gamma, kGammaBit9);
  FirstLowBit(k, 0.0, gamma, kGammaBit9);
  NormalLowAndWidths(a, k, gamma, kGammaBit9);
  NormalisedWeights(a, k, kWeightScaleNew, kTopLightShare);
  return 0;
}

int32_t CalcPwmPulsesDelta(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                           uint32_t* out, PwmModeRecord* record, int32_t* columnOrder) {
  // The flags are positional: col0, fullTop, deltaB, quom.
  return RunDelta({rowUnits, basePulse, pulseExtra, gamma, out, record, columnOrder},
                  {false, false, false, false});
}

int32_t CalcPwmPulsesDeltaQuom(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra,
                               double gamma, uint32_t* out, PwmModeRecord* record,
                               int32_t* columnOrder) {
  return RunDelta({rowUnits, basePulse, pulseExtra, gamma, out, record, columnOrder},
                  {false, false, false, true});
}

int32_t CalcPwmPulsesCol0(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                          uint32_t* out, PwmModeRecord* record, int32_t* columnOrder) {
  return RunDelta({rowUnits, basePulse, pulseExtra, gamma, out, record, columnOrder},
                  {true, true, false, false});
}

int32_t CalcPwmPulsesCol0Quom(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                              uint32_t* out, PwmModeRecord* record, int32_t* columnOrder) {
  return RunDelta({rowUnits, basePulse, pulseExtra, gamma, out, record, columnOrder},
                  {true, true, false, true});
}

int32_t CalcPwmPulsesDeltaB(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                            uint32_t* out, PwmModeRecord* record, int32_t* columnOrder) {
  return RunDelta({rowUnits, basePulse, pulseExtra, gamma, out, record, columnOrder},
                  {false, true, true, false});
}

int32_t CalcPwmPulsesDeltaBQuom(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra,
                                double gamma, uint32_t* out, PwmModeRecord* record,
                                int32_t* columnOrder) {
  return RunDelta({rowUnits, basePulse, pulseExtra, gamma, out, record, columnOrder},
                  {false, true, true, true});
}

}  // namespace lp
