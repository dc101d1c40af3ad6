// The five 9936 splitters: one split, each member described by a row of data.
#include "engines/seg_split_9936.h"

#include <algorithm>

#include "core/numeric.h"
#include "engines/growth_ratio.h"
#include "engines/oe_calc_state.h"

namespace lp {
namespace {

constexpr int32_t kTemplate = 64;  // widths of one sub-frame; every cap stays below it

// One entry-count class: F = min(fixvalue, fMax) (0 in a fixed class), cap = capBase - capPerF x F.
struct SplitClass {
  bool fixed1210;  // nt 12, realnt 10, F 0 whatever fixvalue is
  int32_t fMax;
  int32_t capBase;
  int32_t capPerF;
  bool ntAtLeast12;  // nt = max(realnt, 12), else nt = realnt
};

struct SplitMember {
  int32_t divisor;        // M is at least U / divisor rounded up
  int32_t w1Mul;          // w[1] = w1Mul x M
  int32_t fixedMul;       // fixed entries w[2..F+1] = fixedMul x M
  int32_t sunFixedMul;    // fixedMul at sun level 2 or 3 (0: no sun level)
  bool lastFixedMax;      // w[F+2] = max(U, fixed) when F > 0, else U
  int32_t headEntries;    // entries taken from r0In.. per sub-frame
  bool headTracksF;       // head entries = F + 2, and no row is written for F >= 3
  SplitClass classes[3];  // ntmax <= 16, 17..32, above 32
};

constexpr SplitMember kFix2Mode0 = {
    8,    4, 8,     4,
    true, 1, false, {{true, 0, 0, 0, false}, {false, 2, 26, 7, true}, {false, 6, 55, 7, false}}};
constexpr SplitMember kFix1Mode0 = {
    4,    2, 4,     0,
    true, 1, false, {{false, 1, 14, 3, true}, {false, 5, 30, 3, true}, {false, 13, 61, 3, false}}};
constexpr SplitMember kFix0 = {
    2,    1, 2,     0,
    true, 1, false, {{false, 5, 16, 1, true}, {false, 11, 32, 1, true}, {false, 13, 63, 1, false}}};
constexpr SplitMember kFix1Mode2 = {
    4,     2, 4,     0,
    false, 3, false, {{true, 0, 0, 0, false}, {false, 0, 26, 0, false}, {false, 0, 58, 0, false}}};
constexpr SplitMember kFix2Mode2 = {
    8,     4, 8,    0,
    false, 0, true, {{true, 0, 0, 0, false}, {false, 2, 26, 7, false}, {false, 4, 58, 7, false}}};

// Products and sums of the split wrap as 32-bit unsigned values.
int32_t Mul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
int32_t Add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

void Split(const SplitMember& m, SegSplitParams9936* p) {
  if (p == nullptr) return;
  const int32_t u = std::max(Add(p->hilevel, p->lolevel), 1);
  const int32_t t = p->oelen;

  int32_t minPulse = p->stepUnit;
  if (Mul(m.divisor, minPulse) < u) minPulse = u / m.divisor + (u % m.divisor != 0 ? 1 : 0);

  const SplitClass& c = m.classes[p->ntmax <= 16 ? 0 : (p->ntmax <= 32 ? 1 : 2)];
  int32_t f = 0;
  int32_t nt = 12;
  int32_t realnt = 10;
  if (!c.fixed1210) {
    f = std::clamp(p->fixvalue, 0, c.fMax);
    const int32_t cap = c.capBase - c.capPerF * f;
    // A negative OE time counts as none: at least one entry per sub-frame.
    const int32_t q = std::max(t / u, 0);
    realnt = std::min(cap - 1, q) + 1;
    nt = c.ntAtLeast12 ? std::max(realnt, 12) : realnt;
  }
  p->nt = nt;
  p->realnt = realnt;
  p->done = 1;

  int32_t w[kTemplate] = {};
  double x[kTemplate] = {};
  const int32_t fixedMul =
      (m.sunFixedMul != 0 && (p->sunlevel == 2 || p->sunlevel == 3)) ? m.sunFixedMul : m.fixedMul;
  const int32_t fixed = Mul(fixedMul, minPulse);
  w[1] = Mul(m.w1Mul, minPulse);
  for (int32_t k = 2; k <= f + 1; ++k) w[k] = fixed;
  w[f + 2] = (f > 0 && m.lastFixedMax) ? std::max(u, fixed) : u;
  for (int32_t k = 1; k <= f + 2; ++k) x[k] = w[k];

  // Only the widths of the last ratio are kept: a halving reads nothing but the sum of the
  // grown widths and the unit tail, added in the same order as the widths are built.
  const int32_t base = Mul(f + 1, w[2]);
  const double seed = x[f + 2];
  const double rho = GrowthRatio([&](double ratio) {
    double sumX = base;
    double grown = seed;
    for (int32_t k = f + 3; k < realnt; ++k) {
      grown = grown * ratio;
      sumX = sumX + grown;
    }
    for (int32_t k = realnt; k < nt; ++k) sumX = sumX + u;
    return !(sumX < t);
  });
  double sumX = base;
  int32_t sumI = base;
  for (int32_t k = f + 3; k < realnt; ++k) {
    x[k] = x[k - 1] * rho;
    sumX = sumX + x[k];
    w[k] = TruncI32(sumX - sumI);
    sumI = Add(sumI, w[k]);
  }
  for (int32_t k = realnt; k < nt; ++k) w[k] = u;

  int32_t heads = m.headEntries;
  if (m.headTracksF) {
    if (f >= 3) {  // no head plan for three or more fixed entries: nothing is written
      p->total = 0;
      return;
    }
    heads = f + 2;
  }
  int32_t* const tables[4] = {p->r0In, p->r1In, p->r2In, p->r3In};
  const int32_t nsub = std::clamp(p->nsub, 0, static_cast<int32_t>(kOeSubFrames));
  int32_t total = 0;
  if (p->segwidthOut == nullptr) {
    p->total = 0;
    return;
  }
  // Every row ends in the same grown widths; the total wraps as a 32-bit sum, so their sum
  // is added once per row.
  const int32_t tailFrom = std::min(heads, nt);
  int32_t tailSum = 0;
  for (int32_t k = tailFrom; k < nt; ++k) tailSum = Add(tailSum, w[k]);
  for (int32_t r = 0; r < nsub; ++r) {
    int32_t* row = p->segwidthOut + r * nt;
    for (int32_t h = 0; h < heads; ++h) {
      const int32_t v = tables[h] != nullptr ? tables[h][r] : 0;
      row[h] = v;
      total = Add(total, v);
    }
    std::copy(w + tailFrom, w + nt, row + tailFrom);
    total = Add(total, tailSum);
  }
  p->total = total;
}

}  // namespace

void SplitSegments9936Fix2Mode0(SegSplitParams9936* p) { Split(kFix2Mode0, p); }
void SplitSegments9936Fix1Mode0(SegSplitParams9936* p) { Split(kFix1Mode0, p); }
void SplitSegments9936Fix0(SegSplitParams9936* p) { Split(kFix0, p); }
void SplitSegments9936Fix1Mode2(SegSplitParams9936* p) { Split(kFix1Mode2, p); }
void SplitSegments9936Fix2Mode2(SegSplitParams9936* p) { Split(kFix2Mode2, p); }

}  // namespace lp
