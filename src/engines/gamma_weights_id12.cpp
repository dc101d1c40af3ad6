// The eight chip-12 weight builders: one algorithm, each member and each first-entry plan a
// row of data.
#include "engines/gamma_weights_id12.h"

#include <algorithm>

#include "core/numeric.h"
#include "engines/gamma_weights_9936.h"
#include "engines/helpers_9935.h"
#include "engines/seg_split_id12.h"
#include "platform/math.h"

namespace lp {
namespace {

enum class Split : uint8_t { kFix0, kFix1Mode0, kFix1, kFix2Mode0, kFix2 };

// What happens to sub-frame 0.
enum class FirstRow : uint8_t {
  kPlain,
  kDoubleEntry1,      // entry 1 doubled in place
  kDoubleEntry1AtF3,  // entry 1 doubled when F = 3
  kLatchLastFixed,    // entry F - 1 marked latched (its weight still counts)
};

// The first-entry plans of the delta-mode builders: entry 1 of sub-frames 0 and 1, entry 0 of
// sub-frame 1, the start of the running sum, and the width of a short grey step.
enum class Plan : uint8_t { kNone, k1, k2, k3, k4, k5 };

struct WeightMember {
  Split split;
  bool wholeScale;  // steps on the frame scale with floor K; else divided by K with floor 1
  Plan plan;        // kNone: entry 0 of every sub-frame = segunit
  FirstRow firstRow;
  int32_t latchFrom;  // latched: F + latchFrom - latchtbl[s] <= e <= F + latchTo
  int32_t latchTo;
  bool unitFromStep;  // the split's unit width is trunc(stepFloor), not minwidth
};

constexpr WeightMember kFix0 = {Split::kFix0, false, Plan::kNone, FirstRow::kPlain, 1, 0, true};
constexpr WeightMember kFix1Mode0 = {
    Split::kFix1Mode0, false, Plan::kNone, FirstRow::kDoubleEntry1, 0, -1, false};
constexpr WeightMember kFix1Mode1 = {Split::kFix1, true, Plan::k1, FirstRow::kLatchLastFixed, 0,
                                     -1,           false};
constexpr WeightMember kFix1Mode2 = {Split::kFix1, true, Plan::k2, FirstRow::kLatchLastFixed, 0,
                                     -1,           false};
constexpr WeightMember kFix1Mode3 = {Split::kFix1, true, Plan::k3, FirstRow::kLatchLastFixed, 0,
                                     -1,           false};
constexpr WeightMember kFix2Mode0 = {
    Split::kFix2Mode0, false, Plan::kNone, FirstRow::kDoubleEntry1AtF3, 0, -1, false};
constexpr WeightMember kFix2Mode1 = {Split::kFix2, true, Plan::k4, FirstRow::kLatchLastFixed, 0,
                                     -1,           false};
constexpr WeightMember kFix2Mode2 = {Split::kFix2, true, Plan::k5, FirstRow::kLatchLastFixed, 0,
                                     -1,           false};

int32_t Add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t Sub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t Mul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// The plan's inputs: P start width, R segunit, K unit step, F fix value, D stepFloor, G the
// low level raised so that P + G is a multiple of K.
struct PlanInputs {
  int32_t p, r, k, f, g;
  double d;
};

int32_t RaisedLowLevel(int32_t p, int32_t k, int32_t lolevel) {
  const int32_t sum = Add(p, lolevel);
  if (sum % k == 0) return lolevel;
  return Sub(Mul(Add(sum / k, 1), k), p);
}

// The width of entry 1 for a short grey step at sub-frame j.
int32_t ShortWidth(Plan plan, const PlanInputs& in, int32_t j) {
  const int32_t plain = Sub(in.r, in.p);
  const int32_t half = (j - 2) / 2;
  if (plan == Plan::k2) {
    const double h = half + 2;
    return in.r > in.d * h ? TruncI32(in.d * h - in.p) : plain;
  }
  if (plan == Plan::k5) {
    const int32_t w = Add(Mul(half, in.k), in.g);
    return Add(w, in.p) < in.r ? w : plain;
  }
  return plain;
}

// Entries 0 and 1 of sub-frames 0 and 1 by the plan table, then the sub-frames from 2 on from
// the grey steps: a long step gives its own width, a short one the plan's width while the
// running sum stays below the grey sum.
void BuildPlan(OeCalcState& s, Plan plan, const PlanInputs& in, int32_t n) {
  const int32_t k2 = Mul(2, in.k);
  const int32_t k4 = Mul(4, in.k);
  const int32_t spread = Mul(Sub(in.f, 2), k2);
  int32_t r1First = k2, r0Second = in.p, r1Second = Sub(in.r, in.p);
  int32_t a = Add(Add(in.p, in.r), spread);
  switch (plan) {
    case Plan::k2:
      r1Second = Sub(k2, in.p);
      a = Add(in.p, k4);
      break;
    case Plan::k3:
      r0Second = Add(in.p, in.k / 2);
      r1Second = Sub(in.r, r0Second);
      break;
    case Plan::k4:
      r1First = k4;
      a = Add(Add(in.p, in.r), k4);
      break;
    case Plan::k5:
      r1First = k4;
      r1Second = in.g;
      a = Add(Add(in.g, Mul(2, in.p)), k4);
      break;
    default: break;
  }
  s.r0[0] = in.p;
  s.r1[0] = r1First;
  s.r0[1] = r0Second;
  s.r1[1] = r1Second;

  int32_t j = 2;
  for (int32_t i = 2; i < static_cast<int32_t>(kGammaEntries); ++i) {
    const int32_t w = s.stepWidth[i];
    if (w < in.r) {
      if (a >= s.stepSum[i]) continue;
      s.r0[j] = in.p;
      s.r1[j] = ShortWidth(plan, in, j);
      a = Add(a, Add(s.r0[j], s.r1[j]));
    } else {
      s.r0[j] = in.p;
      s.r1[j] = Sub(w, in.p);
    }
    if (j >= n - 1) break;
    ++j;
  }
}

int32_t RunSplit(const WeightMember& mb, OeCalcState& s, int32_t n, int32_t unit, int32_t fixValue,
                 int32_t* sum) {
  int32_t nt = 0;
  int32_t flag = 0;
  const int32_t limit = static_cast<int32_t>(s.ntmax);
  const int32_t oelen = static_cast<int32_t>(s.oelen);
  const int32_t first = static_cast<int32_t>(s.segunit);
  switch (mb.split) {
    case Split::kFix0:
      SplitSegmentsId12Fix0(s.segwidth, s.r0, limit, n, oelen, first, fixValue, unit, &nt, &flag,
                            sum);
      break;
    case Split::kFix1Mode0:
      SplitSegmentsId12Fix1Mode0(s.segwidth, s.r0, limit, n, oelen, first, fixValue, unit, &nt,
                                 &flag, sum);
      break;
    case Split::kFix1:
      SplitSegmentsId12Fix1(s.segwidth, s.r0, s.r1, limit, n, oelen, first, fixValue, unit, &nt,
                            &flag, sum);
      break;
    case Split::kFix2Mode0:
      SplitSegmentsId12Fix2Mode0(s.segwidth, s.r0, limit, n, oelen, first, fixValue, unit, &nt,
                                 &flag, sum);
      break;
    case Split::kFix2:
      SplitSegmentsId12Fix2(s.segwidth, s.r0, s.r1, limit, n, oelen, first, fixValue, unit, &nt,
                            &flag, sum);
      break;
  }
  return nt;
}

// Each column's share of 512 field units, at least 1, corrected to a sum of 512 from the last
// column down. A zero weight total leaves the shares 0.
void ShareFieldUnits(OeCalcState& s, int32_t m) {
  double total = 0.0;
  for (int32_t e = 0; e < m; ++e) total = total + s.colWeight[e];
  s.colWeightTotal = total;
  int64_t units = 0;
  for (int32_t e = 0; e < m; ++e) {
    s.colShare[e] = total != 0.0 ? s.colWeight[e] * 512 / total : 0.0;
    s.colUnits[e] = std::max(TruncI32(s.colShare[e] + 0.5), 1);
    units += s.colUnits[e];
  }
  CorrectLevelUnits9936(s.colUnits, m, 512 - units);
}

void Build(const WeightMember& mb, OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
           int32_t r0FromFile, int32_t fixValue) {
  if (state == nullptr || tables == nullptr) return;
  OeCalcState& s = *state;
  OeGammaTables& t = *tables;
  const int32_t n = static_cast<int32_t>(s.nsub);
  if (n < 1 || n > static_cast<int32_t>(kOeSubFrames)) return;
  const int32_t oelen = static_cast<int32_t>(s.oelen);
  const int32_t p = static_cast<int32_t>(s.startWidth);
  const double d = s.stepFloor;
  const int32_t stepTrunc = TruncI32(d);
  const int32_t k = std::max(stepTrunc, 1);
  const int64_t span = int64_t{n} * oelen;

  // 1. Scale.
  const int32_t w1 = mb.wholeScale ? p : Add(p / k, p % k != 0 ? 1 : 0);
  const double curveSpan = static_cast<double>(mb.wholeScale ? span : span / k);
  // 2. Code maximum.
  int32_t b = 1;
  double v = curveSpan;
  for (int32_t halvings = 0; halvings < 24 && v > 1.0; ++halvings) {
    v = v / 2;
    ++b;
  }
  s.shiftBits = 16 - std::min(b, 16);
  const int32_t codeMax = 65535 >> s.shiftBits;
  // 3. Head and start values.
  t.r0unit = static_cast<uint32_t>(k);
  t.nsub = static_cast<uint32_t>(n);
  s.gammaCurve[0] = 0.0;
  s.gammaDelta[0] = 0.0;
  s.stepWidth[0] = 0;
  s.stepSum[0] = 0;
  // 4. Grey steps.
  const int32_t stepMin = mb.wholeScale ? k : 1;
  const int64_t x = TruncI32(255 * platform::Pow(w1 / curveSpan, 1 / s.gammapara));
  const double* powers = curveFromFile == 0 ? GammaCurvePowers(x, s.gammapara) : nullptr;
  for (int32_t i = 1; i < static_cast<int32_t>(kGammaEntries); ++i) {
    if (curveFromFile == 0) s.gammaCurve[i] = curveSpan * powers[i];
    s.gammaTarget[i] = s.gammaCurve[i];
    s.gammaDelta[i] = s.gammaCurve[i] - s.gammaCurve[i - 1];
    if (i == 1) {
      s.stepWidth[i] = w1;
    } else {
      s.stepWidth[i] = s.gammaDelta[i] >= stepMin ? TruncI32(s.gammaDelta[i]) : stepMin;
    }
    s.stepSum[i] = Add(s.stepSum[i - 1], s.stepWidth[i]);
  }
  // 5. First entries.
  const int32_t r = static_cast<int32_t>(s.segunit);
  if (r0FromFile == 0) {
    if (mb.plan == Plan::kNone) {
      for (int32_t sf = 0; sf < n; ++sf) s.r0[sf] = r;
    } else {
      const PlanInputs in = {
          p, r, k, fixValue, RaisedLowLevel(p, k, static_cast<int32_t>(s.lolevel)), d};
      BuildPlan(s, mb.plan, in, n);
    }
  }
  // 6. Split.
  s.fixvalue = fixValue;
  int32_t frameSum = 0;
  const int32_t unit = mb.unitFromStep ? stepTrunc : static_cast<int32_t>(s.minwidth);
  const int32_t m = RunSplit(mb, s, n, unit, fixValue, &frameSum);
  s.nt = static_cast<uint32_t>(m);
  // 7. Unit weight.
  if (frameSum <= 0) frameSum = codeMax;
  s.unitWeight = d * 65535.0 / frameSum;
  // 8. Smallest start and step on the level scale.
  if (s.align65535 != 0) {
    t.minstart = static_cast<uint32_t>(Add(TruncI32(p / d + 0.9999), 1));
    t.minstep = 1;
  } else {
    t.minstart = static_cast<uint32_t>(Add(SafeDivI32(Mul(p, 65536), frameSum), 1));
    t.minstep = static_cast<uint32_t>(Add(SafeDivI32(Mul(stepTrunc, 65536), frameSum), 1));
  }
  // 9. Entry weights and latch marks, summed per entry over the sub-frames in their order. A
  // width equal to the one of the sub-frame before (the grown entries repeat in every
  // sub-frame) has its weight.
  const int32_t latchnum = static_cast<int32_t>(std::min<uint32_t>(s.latchnum, 0x7FFFFFFF));
  const bool doubleEntry1 = mb.firstRow == FirstRow::kDoubleEntry1 ||
                            (mb.firstRow == FirstRow::kDoubleEntry1AtF3 && fixValue == 3);
  if (doubleEntry1 && m > 1) s.segwidth[1] = Mul(s.segwidth[1], 2);
  const int64_t to = int64_t{fixValue} + mb.latchTo;
  for (int32_t e = 0; e < m; ++e) {
    int32_t width = s.segwidth[e];
    double weight = static_cast<double>(width) * codeMax / frameSum;
    s.segWeight[e] = weight;
    t.oetable[e] = static_cast<uint32_t>(width);
    s.colWeight[e] = weight;
    const bool latchedFirst =
        mb.firstRow == FirstRow::kLatchLastFixed && e == int64_t{fixValue} - 1;
    s.segLatch[e] = latchedFirst ? 0.0 : 1.0;
    const bool inLatchRun = latchnum > 0 && e <= to;
    for (int32_t sf = 1; sf < n; ++sf) {
      const int32_t idx = sf * m + e;
      if (s.segwidth[idx] != width) {
        width = s.segwidth[idx];
        weight = static_cast<double>(width) * codeMax / frameSum;
      }
      s.segWeight[idx] = weight;
      t.oetable[idx] = static_cast<uint32_t>(width);
      const bool latched =
          inLatchRun && sf <= latchnum && int64_t{fixValue} + mb.latchFrom - s.latchtbl[sf] <= e;
      if (latched) {
        s.segLatch[idx] = 0.0;
      } else {
        s.colWeight[e] = s.colWeight[e] + weight;
        s.segLatch[idx] = 1.0;
      }
    }
  }
  // 10. Achieved levels.
  const double top = s.stepSum[255];
  for (int32_t i = 0; i < static_cast<int32_t>(kGammaEntries); ++i) {
    s.gammaCurve[i] = top != 0.0 ? s.stepSum[i] * static_cast<double>(codeMax) / top : 0.0;
    const double level = top != 0.0 ? s.stepSum[i] * 65535.0 / top + 0.5 : 0.0;
    t.gammalevel[i] = static_cast<uint32_t>(std::clamp(TruncI32(level), 0, 65535));
  }
  // 11. Field units.
  ShareFieldUnits(s, m);
  // 12. Head.
  t.gammamax = s.align65535 == 0 ? 65535u : static_cast<uint32_t>(TruncI32(65535.0 / s.unitWeight));
  t.start = static_cast<uint32_t>(p);
  t.step = static_cast<uint32_t>(stepTrunc);
  t.rshift = 0;
}

}  // namespace

void CalcGammaWeightsId12Fix0(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                              int32_t r0FromFile, int32_t fixValue) {
  Build(kFix0, state, tables, curveFromFile, r0FromFile, fixValue);
}
void CalcGammaWeightsId12Fix1Mode0(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                                   int32_t r0FromFile, int32_t fixValue) {
  Build(kFix1Mode0, state, tables, curveFromFile, r0FromFile, fixValue);
}
void CalcGammaWeightsId12Fix1Mode1(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                                   int32_t r0FromFile, int32_t fixValue) {
  Build(kFix1Mode1, state, tables, curveFromFile, r0FromFile, fixValue);
}
void CalcGammaWeightsId12Fix1Mode2(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                                   int32_t r0FromFile, int32_t fixValue) {
  Build(kFix1Mode2, state, tables, curveFromFile, r0FromFile, fixValue);
}
void CalcGammaWeightsId12Fix1Mode3(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                                   int32_t r0FromFile, int32_t fixValue) {
  Build(kFix1Mode3, state, tables, curveFromFile, r0FromFile, fixValue);
}
void CalcGammaWeightsId12Fix2Mode0(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                                   int32_t r0FromFile, int32_t fixValue) {
  Build(kFix2Mode0, state, tables, curveFromFile, r0FromFile, fixValue);
}
void CalcGammaWeightsId12Fix2Mode1(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                                   int32_t r0FromFile, int32_t fixValue) {
  Build(kFix2Mode1, state, tables, curveFromFile, r0FromFile, fixValue);
}
void CalcGammaWeightsId12Fix2Mode2(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                                   int32_t r0FromFile, int32_t fixValue) {
  Build(kFix2Mode2, state, tables, curveFromFile, r0FromFile, fixValue);
}

}  // namespace lp
