// The steps that the PWM pulse-width callbacks share: bit counts, the top group, row time and
// base width, the top-group and low-bit loops, the small-bit ramp, integer widths, the output
// of the pulse table and the bit weights. Each callback is a short list of these steps.
#pragma once

#include <cstdint>

#include "core/pwm_mode_record.h"

namespace lp::pwm {

constexpr int32_t kBits = 16;

// Grey bits that take the gamma factor, as a mask (bit j set: bit j is scaled).
constexpr uint32_t kNoGammaBits = 0;
constexpr uint32_t kGammaBits84 = (1u << 8) | (1u << 4);
constexpr uint32_t kGammaBit8 = 1u << 8;
constexpr uint32_t kGammaBit9 = 1u << 9;

// The seven callback arguments of one run.
struct PulseArgs {
  int32_t rowUnits;
  int32_t basePulse;
  int32_t pulseExtra;
  double gamma;
  uint32_t* out;
  PwmModeRecord* record;
  int32_t* columnOrder;
};

// Working values of one run: counts c, widths w (f64) and n (integers), the smallest pulse,
// the colour-0 error terms, the first bit of the top group and where the low loop stopped.
struct PulseWork {
  int32_t c[kBits] = {};
  double w[kBits] = {};
  int32_t n[kBits] = {};
  int32_t minP = 0;
  int32_t ai = 0;
  int32_t gi = 0;
  int32_t b = 0;
  int32_t iStop = -1;
};

// A run needs a record with its expanded map and an output table; otherwise nothing is written.
bool Runnable(const PulseArgs& a);

// m_nOEHiLevel and m_nOELoLevel as signed values.
int32_t HiLevel();
int32_t LoLevel();

// v, at least m_nOELoLevel, saturated into i32.
int32_t AtLeastLo(int64_t v);

// The smallest pulse minP: basePulse - hiTimes x m_nOEHiLevel, plus m_nOELoLevel when addLo,
// at least m_nOELoLevel.
int32_t SmallestPulse(const PulseArgs& a, int32_t hiTimes, bool addLo);

// ai and gi: the first coefficient and the gain of colour 0, rounded (0 when nothing is loaded).
void ReadErrorTerms(PulseWork& k);

// c[e]: how often grey bit e occurs among the R2 x P map entries.
void CountBits(const PwmModeRecord& r, PulseWork& k);

// First bit of the top group: from bit 15 down while a count is at least `threshold`.
int32_t TopGroupStart(const PulseWork& k, int32_t threshold);

// The lowest bit that occurs, 16 when none does.
int32_t LowestBit(const PulseWork& k);

// Light of bit j over the map (w[j] c[j]).
inline double Light(const PulseWork& k, int32_t j) { return k.w[j] * k.c[j]; }

// w c / (2 c2): half the light of a neighbour spread over c2 pulses; 0 when c2 is 0.
double HalfShare(double w, int32_t c, int32_t c2);

// X = rowUnits + P x ai: the row time plus one error width per pulse.
int64_t RowTimeWithError(const PulseArgs& a, const PulseWork& k);

// The base width: basePulse, or trunc(T + pulseExtra) when basePulse - pulseExtra < T.
int32_t BaseWidth(const PulseArgs& a, double t);

// 2^e as a double.
double TwoTo(int32_t e);

// Top group, doubling: w[b] = W, w[j] = w[j - 1] x ((2 c[j - 1]) div c[j]) - d.
void DoublingTop(PulseWork& k, int32_t baseWidth, double d);

// Top group, real quotient: w[b] = W, w[j] = w[j - 1] c[j - 1] / c[j] (times gamma on the
// masked bits).
void QuotientTop(PulseWork& k, int32_t baseWidth, double gamma, uint32_t gammaMask);

// Top group built down from half the row: w[15] = X div 2, w[j] = (w[j + 1] c[j + 1] /
// (2 c[j]) + pulseExtra) (times gamma on the masked bits), at least W.
void HalvingTop(const PulseArgs& a, PulseWork& k, int64_t x, int32_t baseWidth, uint32_t gammaMask);

// First low bit w[b - 1] = w[b] c[b] / (2 c[b - 1]) + extra, times `factor` on the masked
// bits; nothing when b is 0.
void FirstLowBit(PulseWork& k, double extra, double factor, uint32_t gammaMask);
// The same with the factor inside the quotient: w[b] c[b] factor / (2 c[b - 1]).
void FirstLowBitScaled(PulseWork& k, double factor);

// Low bits b - 2 .. 0 of the normal members; sets iStop (-1 when the loop runs out). The
// factor multiplies h on the masked bits, before the minP floor.
void NormalLowBits(const PulseArgs& a, PulseWork& k, double factor, uint32_t gammaMask);
// Low bits of the Quom members: no early stop, count-1 bits take at least width 1.
void QuomLowBits(const PulseArgs& a, PulseWork& k, double factor, uint32_t gammaMask);

// Small bits of the normal members: a linear ramp from minP up to the light of the bit above
// iStop, or else the lowest bit loses pulseExtra.
void NormalSmallBits(const PulseArgs& a, PulseWork& k);
// Small bits of the Quom members: a ramp of light below the lowest bit that holds more than
// 2 minP of light.
void QuomSmallBits(const PulseArgs& a, PulseWork& k);
// The otherwise-branch of both: the lowest bit gives up pulseExtra when it can.
void TrimLowestBit(const PulseArgs& a, PulseWork& k, int32_t j0);

// n[j] = trunc(w[j] + round) - subtract, at least m_nOELoLevel, for bits lo..hi; with
// zeroEmpty a width of 0 or less gives 0.
void RoundedWidths(PulseWork& k, int32_t lo, int32_t hi, double round, int32_t subtract,
                   bool zeroEmpty);
// The error width that the standard members subtract: ai, or 0 at gain 63.
inline int32_t ErrorSubtract(const PulseWork& k) { return k.gi == 63 ? 0 : k.ai; }

// Integer widths of the Delta family: top bits truncated with a running carry, low bits
// rounded up, at least minP.
void CarryWidths(PulseWork& k);

// n[j] = trunc(w[j] + 0.9999), at least minP, for every bit.
void CeilWidthsAtLeastMinP(PulseWork& k);

// Writes the 3 x R2 x P pulse table: entry (c, r, k) takes n of the map entry of row r,
// column k (or columnOrder[k]); entries that name no grey bit take minP. With col0 set,
// column 0 of colour c holds m_nErrorA[c], at least m_nOEHiLevel + m_nOELoLevel.
void WriteTable(const PulseArgs& a, const PulseWork& k, bool col0);

// Bit weights, when the record asks for them: w c x scale / (K w[15] c[15]), with scale in
// place of the denominator when that is 0 or less.
void NormalisedWeights(const PulseArgs& a, const PulseWork& k, double scale, double kFactor);
// Bit weights w c.
void RawWeights(const PulseArgs& a, const PulseWork& k);

}  // namespace lp::pwm
