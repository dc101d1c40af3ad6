// The shared steps of the PWM pulse-width callbacks.
#include "subframe/pwm/pwm_pulse_steps.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "core/copy_in_pieces.h"
#include "core/numeric.h"
#include "ledparam/column.h"
#include "params/timing.h"
#include "subframe/state.h"

namespace lp::pwm {
namespace {

int32_t SaturateI32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The range test comes first because shifting by a negative count, or by the width of the mask or
// more, is undefined.
bool Masked(uint32_t mask, int32_t bit) { return bit >= 0 && bit < kBits && ((mask >> bit) & 1u); }

}  // namespace

bool Runnable(const PulseArgs& a) {
  return a.out != nullptr && a.record != nullptr && a.record->pSlotMap != nullptr &&
         a.record->nPulsesPerRow > 0 && a.record->nSlotRows > 0;
}

int32_t HiLevel() { return SaturateI32(m_nOEHiLevel); }
int32_t LoLevel() { return SaturateI32(m_nOELoLevel); }

int32_t AtLeastLo(int64_t v) { return SaturateI32(std::max<int64_t>(v, LoLevel())); }

// Takes hiTimes high levels off the base pulse but never goes below the low level: base 100, high
// 20, low 5, hiTimes 2 and addLo give 65, while base 30 gives -5 and so 5.
int32_t SmallestPulse(const PulseArgs& a, int32_t hiTimes, bool addLo) {
  return AtLeastLo(int64_t{a.basePulse} - int64_t{hiTimes} * HiLevel() + (addLo ? LoLevel() : 0));
}

// Must run before RowTimeWithError, which reads ai. Of the four values only a and gain are kept.
void ReadErrorTerms(PulseWork& k) {
  // Preset, so that a run without a loaded configuration sees a = 0 and gain 0.
  double a = 0.0;
  double b = 0.0;
  double c = 0.0;
  double gain = 0.0;
  ::GetError(0, &a, &b, &c, &gain);
  k.ai = TruncI32(a + 0.5);
  k.gi = TruncI32(gain + 0.5);
}

// Adds to the counts without clearing them, so c must be zero on entry. Entries that name no grey
// bit, kNoSlotBit among them, fail the range test and are not counted.
void CountBits(const PwmModeRecord& r, PulseWork& k) {
  const uint64_t entries = uint64_t{r.nSlotRows} * r.nPulsesPerRow;
  for (uint64_t i = 0; i < entries; ++i) {
    const uint32_t e = r.pSlotMap[i];
    if (e < kBits) ++k.c[e];
  }
}

// Walks down from the highest bit while the counts reach the threshold. If the four highest bits
// count 1, 2, 8, 8 in ascending order, threshold 8 gives kBits - 2. The result is kBits when the
// highest bit already fails and 0 when no bit does.
int32_t TopGroupStart(const PulseWork& k, int32_t threshold) {
  int32_t j = kBits - 1;
  while (j >= 0 && k.c[j] >= threshold) --j;
  return j + 1;
}

// Gives kBits when no bit has a pulse; TrimLowestBit tests for that before it indexes.
int32_t LowestBit(const PulseWork& k) {
  int32_t j = 0;
  while (j < kBits && k.c[j] < 1) ++j;
  return j;
}

// The width at which c2 pulses give half the light of c pulses of width w: w 100, c 2 and c2 4
// give 200 / 8 = 25.
double HalfShare(double w, int32_t c, int32_t c2) { return c2 == 0 ? 0.0 : w * c / (2.0 * c2); }

int64_t RowTimeWithError(const PulseArgs& a, const PulseWork& k) {
  return int64_t{a.rowUnits} + int64_t{a.record->nPulsesPerRow} * k.ai;
}

// The larger of the base pulse and t + pulseExtra. With base 100 and extra 10, t 95 gives 105 and
// t 80 keeps 100.
int32_t BaseWidth(const PulseArgs& a, double t) {
  if (static_cast<double>(int64_t{a.basePulse} - a.pulseExtra) < t) {
    return TruncI32(t + a.pulseExtra);
  }
  return a.basePulse;
}

double TwoTo(int32_t e) { return Pow2i(e); }

// Each bit doubles the light of the one below, less d in width: base 10, equal counts and d 1 give
// 10, 19, 37.
void DoublingTop(PulseWork& k, int32_t baseWidth, double d) {
  if (k.b >= kBits) return;
  k.w[k.b] = baseWidth;
  for (int32_t j = k.b + 1; j < kBits; ++j) {
    // A bit with no pulses breaks the doubling: its width is 0.
    k.w[j] = k.c[j] == 0 ? 0.0 : k.w[j - 1] * ((2 * k.c[j - 1]) / k.c[j]) - d;
  }
}

// Keeps width times count constant, so half the pulses get twice the width. A masked bit's gamma
// also carries into the bits above it, as each starts from the scaled width below.
void QuotientTop(PulseWork& k, int32_t baseWidth, double gamma, uint32_t gammaMask) {
  if (k.b >= kBits) return;
  k.w[k.b] = baseWidth;
  for (int32_t j = k.b + 1; j < kBits; ++j) {
    k.w[j] = k.c[j] == 0 ? 0.0 : k.w[j - 1] * k.c[j - 1] / k.c[j];
    if (Masked(gammaMask, j)) k.w[j] *= gamma;
  }
}

// Works downwards, halving the light per bit from x / 2. The raised width feeds the next step: x
// 1000, equal counts, no extra and baseWidth 200 give 500, 250, 200, 200.
void HalvingTop(const PulseArgs& a, PulseWork& k, int64_t x, int32_t baseWidth,
                uint32_t gammaMask) {
  if (k.b >= kBits) return;
  k.w[kBits - 1] = static_cast<double>(x / 2);
  for (int32_t j = kBits - 2; j >= k.b; --j) {
    double v = HalfShare(k.w[j + 1], k.c[j + 1], k.c[j]) + a.pulseExtra;
    if (Masked(gammaMask, j)) v *= a.gamma;
    k.w[j] = std::max(v, static_cast<double>(baseWidth));
  }
}

// Sets the width at b - 1 from which the low-bit loops go on halving at b - 2, so it or
// FirstLowBitScaled has to run before them.
void FirstLowBit(PulseWork& k, double extra, double factor, uint32_t gammaMask) {
  if (k.b <= 0) return;
  const int32_t j = k.b - 1;
  k.w[j] = HalfShare(k.w[k.b], k.c[k.b], k.c[j]) + extra;
  if (Masked(gammaMask, j)) k.w[j] *= factor;
}

void FirstLowBitScaled(PulseWork& k, double factor) {
  if (k.b <= 0) return;
  const int32_t j = k.b - 1;
  k.w[j] = k.c[j] == 0 ? 0.0 : k.w[k.b] * k.c[k.b] * factor / (2.0 * k.c[j]);
}

// Leaves iStop at -1 when every low bit got a width; otherwise the bits from iStop down are still
// unset and NormalSmallBits must fill them.
void NormalLowBits(const PulseArgs& a, PulseWork& k, double factor, uint32_t gammaMask) {
  k.iStop = -1;
  const double twoMinP = 2.0 * k.minP;
  for (int32_t i = k.b - 2; i >= 0; --i) {
    const double h = HalfShare(k.w[i + 1], k.c[i + 1], k.c[i]) + a.pulseExtra;
    const double scaled = Masked(gammaMask, i) ? h * factor : h;
    if (k.c[i] < 2) {
      // A bit with at most one pulse that would fall below two smallest pulses ends the
      // loop; the ramp of the small bits takes over from there.
      const int32_t t = k.c[i] == 0 ? 0 : TruncI32(h);
      // The test uses the width before gamma scaling, so the mask does not move the stop.
      if (t < twoMinP) {
        k.iStop = i;
        return;
      }
      k.w[i] = scaled;
    } else {
      k.w[i] = std::max(scaled, static_cast<double>(k.minP));
    }
  }
}

// Has no early stop: a single-pulse bit may fall below minP here, and QuomSmallBits reshapes the
// small bits afterwards.
void QuomLowBits(const PulseArgs& a, PulseWork& k, double factor, uint32_t gammaMask) {
  for (int32_t i = k.b - 2; i >= 0; --i) {
    const double h = HalfShare(k.w[i + 1], k.c[i + 1], k.c[i]) + a.pulseExtra;
    const bool scaled = Masked(gammaMask, i);
    if (k.c[i] < 2) {
      double v = k.c[i] == 0 ? 0.0 : static_cast<double>(std::max(1, TruncI32(h)));
      if (scaled) v *= factor;
      k.w[i] = v;
    } else {
      const double v = scaled ? h * factor : h;
      k.w[i] = std::max(v, static_cast<double>(k.minP));
    }
  }
}

void TrimLowestBit(const PulseArgs& a, PulseWork& k, int32_t j0) {
  if (j0 >= kBits) return;
  if (k.w[j0] >= static_cast<double>(int64_t{k.minP} - a.pulseExtra)) k.w[j0] -= a.pulseExtra;
}

void NormalSmallBits(const PulseArgs& a, PulseWork& k) {
  const int32_t j0 = LowestBit(k);
  // The ramp also covers a stop at the lowest bit itself, which then takes minP.
  if (k.iStop >= 0 && j0 <= k.iStop) {
    // With minP 20, j0 0, iStop 3 and a light of 100 at bit 4 the step is 80 / 4 = 20, giving 20,
    // 40, 60, 80.
    const double s = (Light(k, k.iStop + 1) - k.minP) / (k.iStop - j0 + 1);
    for (int32_t j = j0; j <= k.iStop; ++j) k.w[j] = k.minP + (j - j0) * s;
    return;
  }
  TrimLowestBit(a, k, j0);
}

// Looks for the lowest bit under b whose light exceeds two smallest pulses and ramps the light of
// the bits beneath it from minP towards twice minP.
void QuomSmallBits(const PulseArgs& a, PulseWork& k) {
  const int32_t j0 = LowestBit(k);
  const double twoMinP = 2.0 * k.minP;
  k.iStop = k.b;
  for (int32_t i = 0; i < k.b; ++i) {
    if (Light(k, i) > twoMinP) {
      k.iStop = i;
      break;
    }
  }
  // A ramp needs two distinct end bits below iStop; this also keeps the divisor of the step at 1
  // or more.
  if (k.iStop - j0 < 2) {
    TrimLowestBit(a, k, j0);
    return;
  }
  const int32_t below = k.iStop - 1;
  k.w[j0] = k.minP;
  // A bit without pulses gets width 0; its light in the ramp is then 0.
  k.w[below] = k.c[below] == 0 ? 0.0 : static_cast<double>((2 * int64_t{k.minP}) / k.c[below]);
  const double s = (Light(k, below) - k.minP) / (k.iStop - j0 - 1);
  for (int32_t j = j0; j <= k.iStop - 2; ++j) {
    k.w[j] = k.c[j] == 0 ? 0.0 : (k.minP + (j - j0) * s) / k.c[j];
  }
}

// Covers lo to hi inclusive. Without zeroEmpty, a bit of width 0 is raised to the low level like
// the others.
void RoundedWidths(PulseWork& k, int32_t lo, int32_t hi, double round, int32_t subtract,
                   bool zeroEmpty) {
  for (int32_t j = hi; j >= lo; --j) {
    if (zeroEmpty && k.w[j] <= 0.0) {
      k.n[j] = 0;
      continue;
    }
    k.n[j] = AtLeastLo(int64_t{TruncI32(k.w[j] + round)} - subtract);
  }
}

// Passes the fractions lost by truncation down the top group: 10.6, 8.6, 4.3 become 10, 8, 5,
// since the carry has reached 1.2 at the third. Bits below b take no part and are rounded up
// instead.
void CarryWidths(PulseWork& k) {
  double carry = 0.0;
  for (int32_t j = kBits - 1; j >= k.b; --j) {
    int64_t n = TruncI32(k.w[j]);
    if (carry >= 1.0) {
      n += 1;
      carry -= 1.0;
    }
    k.n[j] = SaturateI32(n);
    carry += k.w[j] - static_cast<double>(k.n[j]);
  }
  for (int32_t j = std::min(k.b, kBits) - 1; j >= 0; --j) {
    k.n[j] = std::max(TruncI32(k.w[j] + 0.9999), k.minP);
  }
}

void CeilWidthsAtLeastMinP(PulseWork& k) {
  for (int32_t j = kBits - 1; j >= 0; --j) k.n[j] = std::max(TruncI32(k.w[j] + 0.9999), k.minP);
}

// Needs room in out for three tables of rows x nPulsesPerRow entries, one colour after another.
// With col0, column 0 holds the error width instead of a grey bit's.
void WriteTable(const PulseArgs& a, const PulseWork& k, bool col0) {
  const PwmModeRecord& r = *a.record;
  const uint64_t p = r.nPulsesPerRow;
  const uint64_t rows = r.nSlotRows;
  const uint32_t minP = static_cast<uint32_t>(std::max(k.minP, 0));
  const uint64_t levels = uint64_t{m_nOEHiLevel} + m_nOELoLevel;
  // The width of each grey bit; a slot of no grey bit (kBits) takes minP.
  uint32_t width[kBits + 1];
  for (int32_t e = 0; e < kBits; ++e) width[e] = static_cast<uint32_t>(std::max(k.n[e], 0));
  width[kBits] = minP;
  // The three colours' tables differ only in the error column: red's rows are built, then
  // copied for green and blue.
  for (uint64_t row = 0; row < rows; ++row) {
    uint32_t* line = a.out + row * p;
    const uint32_t* map = r.pSlotMap + row * p;
    for (uint64_t col = col0 ? 1 : 0; col < p; ++col) {
      const int64_t from =
          a.columnOrder != nullptr ? a.columnOrder[col] : static_cast<int64_t>(col);
      // A column order that points outside the row names no grey bit.
      const uint32_t e = from >= 0 && static_cast<uint64_t>(from) < p ? map[from] : kBits;
      line[col] = width[std::min<uint32_t>(e, kBits)];
    }
  }
  const uint64_t cells = rows * p;
  for (uint64_t colour = 1; colour < 3; ++colour) {
    CopyInPieces(a.out, cells, a.out + colour * cells);
  }
  if (!col0 || p == 0) return;
  for (uint64_t colour = 0; colour < 3; ++colour) {
    // Written after the copies, which would otherwise put red's error into green and blue. The
    // value is at least the sum of both levels.
    const uint32_t error = static_cast<uint32_t>(
        std::min<uint64_t>(std::max<uint64_t>(m_nErrorA[colour], levels), UINT32_MAX));
    for (uint64_t row = 0; row < rows; ++row) a.out[colour * cells + row * p] = error;
  }
}

void NormalisedWeights(const PulseArgs& a, const PulseWork& k, double scale, double kFactor) {
  double* weights = a.record->pBitWeights;
  if (weights == nullptr) return;
  double s = kFactor * k.w[kBits - 1] * k.c[kBits - 1];
  // Without a positive reference the divisor becomes scale, which cancels and leaves the plain
  // light as the weight; the negated test catches NaN too.
  if (!(s > 0.0)) s = scale;
  for (int32_t j = 0; j < kBits; ++j) weights[j] = Light(k, j) * scale / s;
}

void RawWeights(const PulseArgs& a, const PulseWork& k) {
  double* weights = a.record->pBitWeights;
  if (weights == nullptr) return;
  for (int32_t j = 0; j < kBits; ++j) weights[j] = Light(k, j);
}

}  // namespace lp::pwm
