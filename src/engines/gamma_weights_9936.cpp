// The five 9936 weight builders: one algorithm, each member and each delta-mode-2 head plan
// described by data.
#include "engines/gamma_weights_9936.h"

#include <algorithm>
#include <cstdlib>

#include "core/numeric.h"
#include "engines/helpers_9935.h"
#include "engines/seg_split_9936.h"
#include "engines/state.h"
#include "platform/math.h"

namespace lp {
namespace {

// One entry of a head-plan row, from a (start width), m (stepFloor) and the grey widths w.
enum class Term : uint8_t {
  // Evaluates to 0 and serves as filler: FillRow stops at the plan's entry count before it gets to
  // these.
  kNone,         // entry not part of the row
  kA,            // a
  kM,            // trunc(c x m)
  kMHalf,        // trunc(c x m + w_i / 2)
  kWMinusA,      // w_i - a
  kW,            // w_i
  kNext1,        // w_{i+1}
  kNext2,        // w_{i+2}
  kNext1Half,    // w_{i+1} / 2
  kHalfMinusA,   // w_i / 2 - a
  kHalf,         // w_i / 2
  kThirdMinusA,  // w_i / 3 - a
  kThird,        // w_i / 3
};

struct PlanTerm {
  Term term;
  // Multiplier of stepFloor, read for kM and kMHalf only.
  double c;
};

using PlanRow = PlanTerm[4];

// A big grey step below `below` fills the row with `row` and consumes `skip` further entries.
struct BigStep {
  // Exclusive upper bound on the grey width. The bounds of a plan must rise, because the first
  // match wins.
  int32_t below;
  PlanRow row;
  // Has to match the later widths that the row uses up: 1 if it takes w_{i+1}, 2 if it also takes
  // w_{i+2}. Otherwise a grey step would be counted twice or lost.
  int32_t skip;
};

// Closes the list of a plan; the BigStep records after it are filler that the search does not
// reach.
constexpr int32_t kNoBound = 0x7FFFFFFF;

struct HeadPlan {
  int32_t entries;  // head entries per sub-frame (r0 ..)
  PlanRow row0;
  PlanRow row1;
  // Must equal the sum of the multipliers in row0 and row1, as the running total starts with those
  // two rows already placed. For kPlanFix2F1 that is 4 + 8 + 4 + 4 + 8 = 28.
  double sumM;       // the running total starts at trunc(a + sumM x m)
  double threshold;  // a grey step of at least threshold x m is big
  BigStep big[3];    // tested in order
  PlanRow otherwise;
};

constexpr PlanTerm A = {Term::kA, 0};
// The product is truncated as a whole in Eval, so M(4) with a stepFloor of 2.5 gives 10, not 8.
constexpr PlanTerm M(double c) { return {Term::kM, c}; }
constexpr PlanTerm MH(double c) { return {Term::kMHalf, c}; }
constexpr PlanTerm T(Term t) { return {t, 0}; }
constexpr PlanTerm kNo = {Term::kNone, 0};

// A big step below 40 shares its sub-frame with the next grey width; a larger one is split into a
// and the rest, and the next width stays for a later sub-frame.
constexpr HeadPlan kPlanFix2F0 = {2,
                                  {A, M(4), kNo, kNo},
                                  {M(4), M(4), kNo, kNo},
                                  12,
                                  4,
                                  {{40, {T(Term::kW), T(Term::kNext1), kNo, kNo}, 1},
                                   {kNoBound, {A, T(Term::kWMinusA), kNo, kNo}, 0},
                                   {kNoBound, {kNo, kNo, kNo, kNo}, 0}},
                                  {MH(4), MH(4), kNo, kNo}};
constexpr HeadPlan kPlanFix2F1 = {3,
                                  {A, M(4), M(8), kNo},
                                  {M(4), M(4), M(8), kNo},
                                  28,
                                  8,
                                  {{kNoBound, {A, T(Term::kWMinusA), T(Term::kNext1), kNo}, 1},
                                   {kNoBound, {kNo, kNo, kNo, kNo}, 0},
                                   {kNoBound, {kNo, kNo, kNo, kNo}, 0}},
                                  {M(4), MH(4), MH(8), kNo}};
// The wider the step, the fewer following widths share its row. From 60 on it fills the row alone:
// w = 90 with a = 10 gives 10, 20, 30, 30. Thirds are integer divisions, so w = 100 gives 10, 23,
// 33, 33, one less than w.
constexpr HeadPlan kPlanFix2F2 = {
    4,
    {A, M(4), M(8), M(8)},
    {M(4), M(4), M(8), M(8)},
    44,
    8,
    {{32, {A, T(Term::kWMinusA), T(Term::kNext1), T(Term::kNext2)}, 2},
     {60, {A, T(Term::kWMinusA), T(Term::kNext1Half), T(Term::kNext1Half)}, 1},
     {kNoBound, {A, T(Term::kThirdMinusA), T(Term::kThird), T(Term::kThird)}, 0}},
    {M(4), MH(4), MH(8), MH(8)}};
// From 40 on a step is halved and its first half split again: w = 50 with a = 10 gives 10, 15, 25.
constexpr HeadPlan kPlanFix1 = {3,
                                {A, M(2), M(4), kNo},
                                {M(2), M(2), M(4), kNo},
                                14,
                                4,
                                {{40, {A, T(Term::kWMinusA), T(Term::kNext1), kNo}, 1},
                                 {kNoBound, {A, T(Term::kHalfMinusA), T(Term::kHalf), kNo}, 0},
                                 {kNoBound, {kNo, kNo, kNo, kNo}, 0}},
                                {M(2), MH(2), MH(4), kNo}};

using SplitFn = void (*)(SegSplitParams9936*);

// Build reads these fields wherever the five builders differ, so a change to its common steps
// reaches all of them.
struct WeightMember {
  SplitFn split;
  bool deltaMode2;  // a' = a, w_1 = a + p, pow base a / N, L = 65535, head plan, no minimum share
  double r0Mul;     // delta mode 0: r0[r >= 1] = trunc(stepFloor x r0Mul)
  bool writesSun;   // passes the sun level to its splitter
  bool fix2Plans;   // delta mode 2: the head plan follows fixvalue (0, 1, 2)
};

constexpr WeightMember kFix2Mode0 = {SplitSegments9936Fix2Mode0, false, 4.0, true, false};
constexpr WeightMember kFix1Mode0 = {SplitSegments9936Fix1Mode0, false, 2.0, false, false};
constexpr WeightMember kFix0 = {SplitSegments9936Fix0, false, 1.0, false, false};
// r0Mul is not read in delta mode 2, where the head plan supplies the first widths.
constexpr WeightMember kFix2Mode2 = {SplitSegments9936Fix2Mode2, true, 0.0, false, true};
constexpr WeightMember kFix1Mode2 = {SplitSegments9936Fix1Mode2, true, 0.0, false, false};

int32_t Mul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
int32_t Add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// A grey width; entries beyond 255 read as 0.
int32_t Width(const OeCalcState& s, int32_t i) {
  return (i >= 0 && i < static_cast<int32_t>(kGammaEntries)) ? s.stepWidth[i] : 0;
}

int32_t Eval(PlanTerm t, const OeCalcState& s, int32_t i, int32_t a, double m) {
  const int32_t w = Width(s, i);
  switch (t.term) {
    case Term::kNone: return 0;
    case Term::kA: return a;
    case Term::kM: return TruncI32(t.c * m);
    // w / 2 is an integer division made before the sum: c = 4, m = 2.5 and w = 7 give 10 + 3 = 13.
    case Term::kMHalf: return TruncI32(t.c * m + w / 2);
    case Term::kWMinusA: return w - a;
    case Term::kW: return w;
    case Term::kNext1: return Width(s, i + 1);
    case Term::kNext2: return Width(s, i + 2);
    case Term::kNext1Half: return Width(s, i + 1) / 2;
    case Term::kHalfMinusA: return w / 2 - a;
    case Term::kHalf: return w / 2;
    case Term::kThirdMinusA: return w / 3 - a;
    case Term::kThird: return w / 3;
  }
  return 0;
}

// Fills row j of r0..r3 from a plan row; returns the sum of its entries.
int32_t FillRow(OeCalcState& s, const HeadPlan& plan, const PlanRow& row, int32_t j, int32_t i,
                int32_t a, double m) {
  int32_t* const heads[4] = {s.r0, s.r1, s.r2, s.r3};
  int32_t sum = 0;
  // Writes only the heads the plan has; the remaining arrays are not touched.
  for (int32_t e = 0; e < plan.entries; ++e) {
    const int32_t v = Eval(row[e], s, i, a, m);
    heads[e][j] = v;
    sum = Add(sum, v);
  }
  return sum;
}

// Hands the grey steps out over the sub-frames. Two fixed rows come first; after that a big step
// gets a row built from its own width, and small steps get a standard row once their sum passes
// what the rows already hold. The grey widths and their sums must be complete before this runs.
void BuildHeadPlan(OeCalcState& s, const HeadPlan& plan, int32_t a, int32_t nsub) {
  const double m = s.stepFloor;
  // The first two rows hold only A and M terms, which ignore the grey width, so index 0 is just a
  // dummy.
  FillRow(s, plan, plan.row0, 0, 0, a, m);
  FillRow(s, plan, plan.row1, 1, 0, a, m);
  int32_t sum = TruncI32(a + plan.sumM * m);
  int32_t j = 2;
  for (int32_t i = 2; i <= 255; ++i) {
    const int32_t w = s.stepWidth[i];
    const PlanRow* row = nullptr;
    int32_t skip = 0;
    // For kPlanFix2F1 with stepFloor 2 and a = 3, steps from 16 up are big and the running total
    // starts at 3 + 56 = 59.
    if (w >= plan.threshold * m) {
      for (const BigStep& b : plan.big) {
        if (w < b.below) {
          row = &b.row;
          skip = b.skip;
          break;
        }
      }
    } else if (sum < s.stepSum[i]) {
      row = &plan.otherwise;
    }
    // The rows so far already cover this grey step, so no sub-frame is used for it.
    if (row == nullptr) continue;
    sum = Add(sum, FillRow(s, plan, *row, j, i, a, m));
    if (j >= nsub - 1) break;
    ++j;
    // Adds to the loop's own increment: a skip of 1 continues at i + 2.
    i += skip;
  }
}

void Build(const WeightMember& mb, OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
           int32_t r0FromFile, int32_t fixvalue) {
  if (state == nullptr || tables == nullptr) return;
  OeCalcState& s = *state;
  const int32_t nsub = static_cast<int32_t>(s.nsub);
  const int32_t n = Mul(nsub, static_cast<int32_t>(s.oelen));
  // Checked before anything is written. n is a divisor further down, and a product that wrapped to
  // a negative value is turned away too.
  if (nsub < 1 || nsub > static_cast<int32_t>(kOeSubFrames) || n < 1) return;
  const HeadPlan* plan = nullptr;
  if (mb.deltaMode2) {
    plan = &kPlanFix1;
    if (mb.fix2Plans) {
      const HeadPlan* const byFix[3] = {&kPlanFix2F0, &kPlanFix2F1, &kPlanFix2F2};
      // With a fixvalue outside 0 to 2 there is no plan, and the head widths stay as they are.
      plan = (fixvalue >= 0 && fixvalue <= 2) ? byFix[fixvalue] : nullptr;
    }
  }

  // At least 1, because p is the divisor of a % p and the smallest grey step.
  const int32_t p = std::max(TruncI32(s.stepFloor), 1);
  const int32_t a = static_cast<int32_t>(s.startWidth);
  const double nReal = n;

  // Step widths and the full scale.
  int32_t aPrime = a;
  int32_t first = Add(a, p);
  int32_t shiftBits = 0;
  if (!mb.deltaMode2) {
    // With a = 10 and p = 4 the start is raised to 11 and the first width is 11 + 4 + 1 = 16.
    // Delta mode 2 keeps a and gets 14.
    if (a % p != 0) aPrime = Add(a, 1);
    first = Add(Add(aPrime, p), 1);
    int32_t b = 1;
    double v = nReal;
    // For n = 1000 ten halvings give b = 11 and a shift of 5, so fullScale is 65535 >> 5 = 2047.
    // Delta mode 2 skips this and keeps 65535.
    for (int32_t raised = 0; raised < 24 && v > 1.0; ++raised) {
      v = v / 2.0;
      ++b;
    }
    shiftBits = 16 - std::min(b, 16);
  }
  s.shiftBits = shiftBits;
  const int32_t fullScale = 65535 >> shiftBits;
  tables->r0unit = static_cast<uint32_t>(p);
  tables->nsub = static_cast<uint32_t>(nsub);

  s.gammaCurve[0] = 0.0;
  s.gammaDelta[0] = 0.0;
  s.stepWidth[0] = 0;
  s.stepSum[0] = 0;
  const double base =
      (mb.deltaMode2 ? static_cast<double>(a) : static_cast<double>(Add(aPrime, p))) / nReal;
  const double c = platform::Pow(base, 1.0 / s.gammapara);
  // Index offset at which the power law reaches the starting width; the powers are taken relative
  // to it.
  const int32_t bi = TruncI32(255.0 * c);
  const double* powers = curveFromFile == 0 ? GammaCurvePowers(bi, s.gammapara) : nullptr;
  for (int32_t i = 1; i < static_cast<int32_t>(kGammaEntries); ++i) {
    if (curveFromFile == 0) s.gammaCurve[i] = nReal * powers[i];
    // Kept here because gammaCurve is overwritten with the achieved levels near the end.
    s.gammaTarget[i] = s.gammaCurve[i];
    s.gammaDelta[i] = s.gammaCurve[i] - s.gammaCurve[i - 1];
    if (i == 1) {
      s.stepWidth[i] = first;
    } else {
      s.stepWidth[i] = s.gammaDelta[i] >= p ? TruncI32(s.gammaDelta[i]) : p;
    }
    s.stepSum[i] = Add(s.stepSum[i - 1], s.stepWidth[i]);
  }

  // First widths of every sub-frame.
  if (r0FromFile == 0) {
    if (!mb.deltaMode2) {
      s.r0[0] = a;
      for (int32_t r = 1; r < nsub; ++r) s.r0[r] = TruncI32(s.stepFloor * mb.r0Mul);
    } else if (plan != nullptr) {
      BuildHeadPlan(s, *plan, a, nsub);
    }
  }
  s.fixvalue = fixvalue;

  // This record is not local to the call, so fields left unset below keep the values of an earlier
  // build, and two builds must not run at the same time.
  SegSplitParams9936& sp = m_SegSplitParams9936;
  sp.done = 1;
  sp.oelen = static_cast<int32_t>(s.oelen);
  sp.ntmax = static_cast<int32_t>(s.ntmax);
  sp.hilevel = static_cast<int32_t>(s.hilevel);
  sp.lolevel = static_cast<int32_t>(s.lolevel);
  sp.fixvalue = fixvalue;
  sp.startProduct = Mul(mb.deltaMode2 ? a : aPrime, p);
  sp.stepUnit = p;
  sp.r0In = s.r0;
  sp.segwidthOut = s.segwidth;
  sp.nsub = nsub;
  if (mb.deltaMode2) {
    sp.r1In = s.r1;
    sp.r2In = s.r2;
    if (mb.fix2Plans) sp.r3In = s.r3;
  }
  if (mb.writesSun) sp.sunlevel = static_cast<int32_t>(s.sunlevel);
  mb.split(&sp);
  s.realnt = static_cast<uint32_t>(sp.realnt);
  s.nt = static_cast<uint32_t>(sp.nt);

  // Keeps the divisions below away from zero when the splitter reports no total.
  const int32_t total = sp.total < 1 ? fullScale : sp.total;
  s.unitWeight = s.stepFloor * 65535.0 / total;

  if (s.align65535 == 0) {
    tables->minstart = static_cast<uint32_t>(Mul(a, 65536) / n + 1);
    tables->minstep = static_cast<uint32_t>(Mul(TruncI32(s.stepFloor), 65536) / n + 1);
  } else {
    // Counts the start in steps, rounded up, plus 2: a = 10 with stepFloor 4 gives 3 + 2 = 5,
    // while a = 8 gives 2 + 2 = 4.
    tables->minstart = static_cast<uint32_t>(Add(TruncI32(a / s.stepFloor + 0.9999), 2));
    tables->minstep = 1;
  }

  // Entry weights, summed per entry over the sub-frames in their order. A width equal to the
  // one of the sub-frame before (the grown entries repeat in every sub-frame) has its weight.
  const int32_t nt = sp.nt;
  // Each column is walked down with stride nt, so the table layout is row by row. An nt of 0 or
  // less leaves both loops empty.
  const int32_t cells = nt > 0 ? nsub * nt : 0;
  for (int32_t k = 0; k < nt; ++k) {
    int32_t width = s.segwidth[k];
    double weight = static_cast<double>(width) * fullScale / total;
    double sum = weight;
    s.segWeight[k] = weight;
    tables->oetable[k] = static_cast<uint32_t>(width);
    for (int32_t idx = k + nt; idx < cells; idx += nt) {
      if (s.segwidth[idx] != width) {
        width = s.segwidth[idx];
        weight = static_cast<double>(width) * fullScale / total;
      }
      s.segWeight[idx] = weight;
      tables->oetable[idx] = static_cast<uint32_t>(width);
      sum = sum + weight;
    }
    s.colWeight[k] = sum;
  }

  // The achieved curve replaces the target.
  const double last = s.stepSum[255];
  for (int32_t i = 0; i < static_cast<int32_t>(kGammaEntries); ++i) {
    s.gammaCurve[i] = s.stepSum[i] * static_cast<double>(fullScale) / last;
    tables->gammalevel[i] =
        static_cast<uint32_t>(std::clamp(TruncI32(s.stepSum[i] * 65535.0 / last + 0.5), 0, 65535));
  }

  // Takes realnt, not the stride nt, and has to follow the loop above, which fills colWeight.
  ShareLevelUnits9936(s, sp.realnt, !mb.deltaMode2);

  tables->gammamax =
      s.align65535 == 0 ? 65535u : static_cast<uint32_t>(TruncI32(65535.0 / s.unitWeight));
  tables->start = static_cast<uint32_t>(a);
  tables->step = static_cast<uint32_t>(TruncI32(s.stepFloor));
  tables->rshift = 0;
}

}  // namespace

void CorrectLevelUnits9936(int32_t* units, int32_t realnt, int64_t d) {
  if (units == nullptr || realnt < 1 || realnt > static_cast<int32_t>(kOeEntries)) return;
  const int32_t delta = d < 0 ? -1 : 1;
  // Bounded: only weights that are not real widths give more than a few corrections.
  const int64_t count = std::min<int64_t>(d < 0 ? -d : d, int64_t{1} << 20);
  // Corrections run from the last entry down to entry 2 and start over: realnt = 6 and d = 5 touch
  // entries 5, 4, 3, 2, 5. With fewer than three entries the last one takes them all.
  int32_t j = realnt - 1;
  for (int64_t i = 0; i < count; ++i) {
    units[j] = Add(units[j], delta);
    --j;
    if (j < 2) j = realnt - 1;
  }
}

void ShareLevelUnits9936(OeCalcState& s, int32_t realnt, bool minimumOne) {
  realnt = std::clamp(realnt, 0, static_cast<int32_t>(kOeEntries));
  double weightTotal = 0.0;
  for (int32_t k = 0; k < realnt; ++k) weightTotal = weightTotal + s.colWeight[k];
  s.colWeightTotal = weightTotal;
  int64_t units = 0;
  for (int32_t k = 0; k < realnt; ++k) {
    s.colShare[k] = s.colWeight[k] * 512.0 / weightTotal;
    // Rounding can miss 512: three equal weights give 171 each, 513 together, so the correction
    // below takes 1 from entry 2.
    s.colUnits[k] = TruncI32(s.colShare[k] + 0.5);
    if (minimumOne && s.colUnits[k] < 1) s.colUnits[k] = 1;
    units += s.colUnits[k];
  }
  CorrectLevelUnits9936(s.colUnits, realnt, 512 - units);
}

// Sub-frames after the first start with four steps, trunc(4 x stepFloor), unless r0 came from a
// file.
void CalcGammaWeights9936Fix2Mode0(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                                   int32_t r0FromFile, int32_t fixvalue) {
  Build(kFix2Mode0, state, tables, curveFromFile, r0FromFile, fixvalue);
}
void CalcGammaWeights9936Fix1Mode0(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                                   int32_t r0FromFile, int32_t fixvalue) {
  Build(kFix1Mode0, state, tables, curveFromFile, r0FromFile, fixvalue);
}
void CalcGammaWeights9936Fix0(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                              int32_t r0FromFile, int32_t fixvalue) {
  Build(kFix0, state, tables, curveFromFile, r0FromFile, fixvalue);
}
// Here fixvalue also selects the head plan, and r1 to r3 go to the splitter along with r0.
void CalcGammaWeights9936Fix2Mode2(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                                   int32_t r0FromFile, int32_t fixvalue) {
  Build(kFix2Mode2, state, tables, curveFromFile, r0FromFile, fixvalue);
}
// Uses kPlanFix1 whatever fixvalue is; the value is only passed on to the state and the splitter.
void CalcGammaWeights9936Fix1Mode2(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                                   int32_t r0FromFile, int32_t fixvalue) {
  Build(kFix1Mode2, state, tables, curveFromFile, r0FromFile, fixvalue);
}

}  // namespace lp
