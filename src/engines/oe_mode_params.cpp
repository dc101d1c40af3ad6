// The five fills of the OE segment plan. Each fill is a table of branches tested from the top;
// the first branch whose bit-count range holds N and whose condition holds gives the plan's
// base values, and one helper per chip family derives the other fields from them.
#include "engines/oe_mode_params.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/numeric.h"

namespace lp {
namespace {

// The inputs of a fill, widened so that no product or difference overflows.
struct In {
  int64_t P;  // minimum pulse
  int64_t B;  // the larger OE level
  int64_t N;  // grey bits
  int64_t S;  // delta-mode-2 pulse sum of chip id 12
};

// Saturates rather than wraps, so a plan value beyond 32 bits ends at the nearest int32 limit and
// keeps its sign.
int32_t ToI32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// ---- Chip id 12

struct Id12Plan {
  int64_t total;
  int64_t min;
  int64_t k3;
  int64_t k2;
  // Feeds max only when k3 is 2; otherwise it is just stored, fraction included.
  double step;
};

// A row of a table whose order matters: a condition may rely on the ones above it having failed,
// so a row moved up can take inputs meant for another. The lambdas capture nothing, which lets
// them convert to plain function pointers in a constexpr table.
struct Id12Branch {
  int64_t nLo, nHi;  // bit-count range of the branch
  bool (*when)(const In&);
  Id12Plan (*plan)(const In&);
};

// levels, levesm, k1 and max follow from k2, k3, min and step alike in every branch.
void ApplyId12(const Id12Plan& p, OeModeParams* rec) {
  const int64_t scale = int64_t{1} << std::clamp<int64_t>(p.k3, 0, 30);
  const int64_t levels = p.k2 - 1;
  const int64_t levesm = levels * scale;
  rec->total = ToI32(p.total);
  rec->min = ToI32(p.min);
  rec->k3 = ToI32(p.k3);
  rec->k2 = ToI32(p.k2);
  rec->step = p.step;
  rec->levels = ToI32(levels);
  rec->levesm = ToI32(levesm);
  rec->k1 = ToI32(p.k2 * scale);
  // Plans with k3 2 can have a step below the unit pulse, so max counts in steps there and in
  // whole unit pulses elsewhere. Mode 1 with N 11, P 10 and B 4 gives min 4, k2 3 and step 2.0,
  // hence levels 2, levesm 8, k1 12 and max 16.
  rec->max = p.k3 == 2 ? TruncI32(static_cast<double>(levesm) * p.step) : ToI32(levesm * p.min);
}

// Applies the first row that fits and stops. When none fits, as with N outside 10 to 12, rec is
// left as it was.
template <size_t Count>
void RunId12(const Id12Branch (&branches)[Count], const In& in, OeModeParams* rec) {
  for (const Id12Branch& b : branches) {
    if (in.N < b.nLo || in.N > b.nHi || !b.when(in)) continue;
    ApplyId12(b.plan(in), rec);
    return;
  }
}

// The total rounded down to a multiple of n, as the truncated step times n.
Id12Plan RoundedTotal(const In& x, double n, int64_t k2) {
  // The step keeps its fraction while the total uses only its whole part: P 20 with n 3 gives step
  // 6.67 and total 18.
  const double step = static_cast<double>(x.P) / n;
  return {TruncI64(step) * static_cast<int64_t>(n), x.B, 1, k2, step};
}

// clang-format off
constexpr Id12Branch kId12Mode1[] = {
    {10, 10, [](const In& x) { return x.P < 3 * x.B; },
     [](const In& x) { return Id12Plan{2 * x.B, x.B, 1, 3, static_cast<double>(x.B)}; }},
    {10, 10, [](const In&) { return true; }, [](const In& x) { return RoundedTotal(x, 3.0, 4); }},
    {11, 12, [](const In& x) { return x.P < 3 * x.B; },
     [](const In& x) { return Id12Plan{2 * x.B, x.B, 2, 3, 0.5 * static_cast<double>(x.B)}; }},
    {11, 12, [](const In& x) { return x.P < 4 * x.B; },
     [](const In& x) { return Id12Plan{3 * x.B, x.B, 2, 3, 0.75 * static_cast<double>(x.B)}; }},
    {11, 12, [](const In& x) { return x.P < 5 * x.B; },
     [](const In& x) { return Id12Plan{4 * x.B, x.B, 2, 3, static_cast<double>(x.B)}; }},
    {11, 12, [](const In& x) { return x.P < 6 * x.B; },
     [](const In& x) { return Id12Plan{5 * x.B, x.B, 1, 6, static_cast<double>(x.B)}; }},
    {11, 12, [](const In&) { return true; }, [](const In& x) { return RoundedTotal(x, 6.0, 7); }},
};
// clang-format on

// Delta mode 0: the total is the minimum pulse; step = min unless the branch halves it.
Id12Plan Mode0Plan(const In& x, int64_t min, int64_t k3, int64_t k2) {
  return {x.P, min, k3, k2, static_cast<double>(min)};
}

int64_t Half(const In& x) { return x.B / 2; }

// For N 10 and B 4, P 5 takes the first row and gets min 5, P 10 takes the second with min 8, and
// P 11 takes the third, where min stays at 2B = 8 and k2 grows with P instead, from 8 up to its
// cap of 12.
constexpr Id12Branch kId12Mode0[] = {
    {10, 10, [](const In& x) { return x.P - 4 < Half(x); },
     [](const In& x) { return Mode0Plan(x, std::max(x.P + x.B - 4, x.B), 1, 3); }},
    {10, 10, [](const In& x) { return x.P - 4 < x.B + 1 + Half(x); },
     [](const In& x) { return Mode0Plan(x, std::max(x.B + (x.P - 4 - Half(x)), x.B), 1, 4); }},
    {10, 10, [](const In&) { return true; },
     [](const In& x) {
       return Mode0Plan(x, 2 * x.B, 0, std::min<int64_t>(x.P - (x.B + 1 + Half(x)) + 4, 12));
     }},
    {11, 12, [](const In& x) { return x.P - 4 <= x.B; },
     [](const In& x) {
       Id12Plan p = Mode0Plan(x, std::max(x.P + x.B - 4, x.B), 2, 3);
       // k3 2 makes ApplyId12 take max from the step, which is therefore half the unit pulse: B 4
       // and P 7 give min 7, step 3.5, levesm 8 and max 28.
       p.step = static_cast<double>(p.min) / 2.0;
       return p;
     }},
    {11, 12, [](const In& x) { return x.P - 5 < x.B + 2; },
     [](const In& x) { return Mode0Plan(x, x.B, 1, std::clamp<int64_t>(x.P - x.B, 5, 6)); }},
    {11, 12, [](const In& x) { return x.P - 5 < 2 * x.B + 2; },
     [](const In& x) {
       // The rows above leave P between B + 7 and 2B + 6, so P - 7 lies between B and 2B - 1; the
       // two tests below hold min to that range. With B 4, P 12 gives min 5.
       int64_t min = x.P - 7;
       if (min < x.B) min = x.B;
       if (min >= 2 * x.B) min = 2 * x.B - 1;
       return Mode0Plan(x, min, 1, 7);
     }},
    {11, 12, [](const In& x) { return x.P >= 32 && x.P < 42; },
     [](const In& x) { return Mode0Plan(x, 2 * x.B, 0, std::clamp<int64_t>(x.P - 30, 2, 15)); }},
    {11, 12, [](const In&) { return true; },
     [](const In& x) {
       return Mode0Plan(x, 2 * x.B, 0, std::clamp<int64_t>(x.P - 2 * x.B + 6, 12, 15));
     }},
};

// Delta mode 2: min = B; the smaller totals are multiples of B, the largest the sum S.
Id12Plan Mode2Plan(const In& x, int64_t total, int64_t k3, int64_t k2, double divisor) {
  // The divisor passed in equals the levesm that ApplyId12 will compute, 4 for k3 1 and 8 for k3 2
  // at k2 3, so max comes out equal to total. N 11 with P 5 and B 4 has S 16 and takes total 16,
  // step 2.0 and max 16.
  return {total, x.B, k3, k2, static_cast<double>(total) / divisor};
}

// n is again the levesm of the plan, 6 for k2 4 and 12 for k2 7. N 10 with P 8 and B 4 has S 48,
// which gives step 8.0 and total 48, while max is levesm x min = 24 because k3 is 1.
Id12Plan Mode2Sum(const In& x, double n, int64_t k2) {
  const double step = static_cast<double>(x.S) / n;
  return {TruncI64(step * n), x.B, 1, k2, step};
}

// clang-format off
constexpr Id12Branch kId12Mode2[] = {
    {10, 10, [](const In& x) { return x.S < 6 * x.B; },
     [](const In& x) { return Mode2Plan(x, 4 * x.B, 1, 3, 4.0); }},
    {10, 10, [](const In&) { return true; }, [](const In& x) { return Mode2Sum(x, 6.0, 4); }},
    {11, 12, [](const In& x) { return x.S < 4 * x.B; },
     [](const In& x) { return Mode2Plan(x, 2 * x.B, 2, 3, 8.0); }},
    {11, 12, [](const In& x) { return x.S < 6 * x.B; },
     [](const In& x) { return Mode2Plan(x, 4 * x.B, 2, 3, 8.0); }},
    {11, 12, [](const In& x) { return x.S < 8 * x.B; },
     [](const In& x) { return Mode2Plan(x, 6 * x.B, 2, 3, 8.0); }},
    {11, 12, [](const In& x) { return x.S < 10 * x.B; },
     [](const In& x) { return Mode2Plan(x, 8 * x.B, 2, 3, 8.0); }},
    {11, 12, [](const In& x) { return x.S < 12 * x.B; },
     [](const In& x) { return Id12Plan{10 * x.B, x.B, 1, 6, static_cast<double>(x.B)}; }},
    {11, 12, [](const In&) { return true; }, [](const In& x) { return Mode2Sum(x, 12.0, 7); }},
};
// clang-format on

// ---- Chip id 17

struct Plan9936 {
  int64_t min;
  int64_t levels;
  int64_t k3;
  double step;
  int32_t deltamode;
};

struct Branch9936 {
  int64_t nLo, nHi;
  bool (*when)(const In&);
  Plan9936 (*plan)(const In&);
};

// k2, levesm, k1 and max follow from levels, k3 and step alike in every branch.
void Apply9936(const In& in, const Plan9936& p, bool writeDeltaMode, OeModeParams* rec) {
  const int64_t scale = int64_t{1} << std::clamp<int64_t>(p.k3, 0, 30);
  // Unlike chip id 12, the level count is doubled and raised by 2 before scaling, and k1 repeats
  // the result. Delta mode 0 with N 11, P 8 and B 4 gives min 4, levels 4, k3 1 and step 2.0,
  // hence k2 6, levesm 20 and max 40.
  const int64_t levesm = (2 * p.levels + 2) * scale;
  rec->total = ToI32(in.P);
  rec->min = ToI32(p.min);
  rec->levels = ToI32(p.levels);
  rec->k3 = ToI32(p.k3);
  rec->step = p.step;
  rec->k2 = ToI32(p.levels + 2);
  rec->levesm = ToI32(levesm);
  rec->k1 = ToI32(levesm);
  rec->max = TruncI32(static_cast<double>(levesm) * p.step);
  if (writeDeltaMode) rec->deltamode = p.deltamode;
}

template <size_t Count>
void Run9936(const Branch9936 (&branches)[Count], const In& in, bool writeDeltaMode,
             OeModeParams* rec) {
  for (const Branch9936& b : branches) {
    if (in.N < b.nLo || in.N > b.nHi || !b.when(in)) continue;
    Apply9936(in, b.plan(in), writeDeltaMode, rec);
    return;
  }
}

// Half the unit pulse as an integer, at least 2.0.
double HalfStep(int64_t min) { return std::max(static_cast<double>(min / 2), 2.0); }

int64_t D(const In& x) { return x.P - 4; }

// A branch with min = B and step 1.0.
Plan9936 Unit(const In& x, int64_t levels, int64_t k3, int32_t deltamode = 0) {
  return {x.B, levels, k3, 1.0, deltamode};
}
Plan9936 Halved(int64_t min, int64_t levels, int64_t k3, int32_t deltamode = 0) {
  // HalfStep divides as integers before its floor of 2.0, so min 5 gives 2.0 and min 8 gives 4.0.
  // The table passes k3 1, whose scale of 2 makes up for the halved step.
  return {min, levels, k3, HalfStep(min), deltamode};
}
Plan9936 Whole(int64_t min, int64_t levels) {
  // k3 0 leaves the count unscaled and the step is the full unit pulse: N 10 with P 20 takes min
  // 14 and levels 4, so levesm is 10 and max 140.
  return {min, levels, 0, static_cast<double>(min), 0};
}

// clang-format off
constexpr Branch9936 k9936Mode0[] = {
    {10, 10, [](const In& x) { return D(x) <= 0; }, [](const In& x) { return Unit(x, 0, 2); }},
    {10, 10, [](const In& x) { return D(x) == 1; }, [](const In& x) { return Unit(x, 0, 2, 2); }},
    {10, 10, [](const In& x) { return D(x) == 2; }, [](const In& x) { return Halved(x.B, 1, 1); }},
    {10, 10, [](const In& x) { return D(x) == 3; },
     [](const In& x) { return Halved(x.B, 1, 1, 2); }},
    {10, 10, [](const In& x) { return D(x) <= 6; }, [](const In& x) { return Whole(x.B, x.P - 6); }},
    {10, 10, [](const In& x) { return x.P < 31; }, [](const In& x) { return Whole(x.P - 6, 4); }},
    {10, 10, [](const In& x) { return x.P < 36; }, [](const In& x) { return Whole(x.B, x.P - 31); }},
    {10, 10, [](const In&) { return true; }, [](const In& x) { return Whole(x.P - 32, 4); }},

    {11, 11, [](const In& x) { return D(x) <= 0; }, [](const In& x) { return Unit(x, 0, 2); }},
    {11, 11, [](const In& x) { return D(x) <= 2; },
     [](const In& x) {
       // P is 5 or 6 here, so with B 4 the step is 2.0 or 3.0.
       return Plan9936{x.B, D(x), 2, static_cast<double>(x.P - x.B + 1), 0};
     }},
    {11, 11, [](const In& x) { return D(x) <= 5; }, [](const In& x) { return Halved(x.B, D(x), 1); }},
    {11, 11, [](const In& x) { return D(x) <= 11; }, [](const In& x) { return Whole(x.B, D(x)); }},
    {11, 11, [](const In& x) { return x.P < 31; }, [](const In& x) { return Whole(x.P - 11, 11); }},
    {11, 11, [](const In& x) { return x.P < 42; }, [](const In& x) { return Whole(x.B, x.P - 31); }},
    {11, 11, [](const In&) { return true; }, [](const In& x) { return Whole(x.P - 38, 11); }},

    {12, 12, [](const In& x) { return D(x) <= 0; }, [](const In& x) { return Unit(x, 0, 2); }},
    {12, 12, [](const In& x) { return D(x) <= 6; }, [](const In& x) { return Unit(x, D(x), 2); }},
    {12, 12, [](const In& x) { return D(x) <= 12; },
     [](const In& x) { return Halved(x.B, D(x), 1); }},
    {12, 12, [](const In& x) { return x.P < 31; }, [](const In& x) { return Halved(x.P - 12, 12, 1); }},
    {12, 12, [](const In& x) { return x.P < 44; }, [](const In& x) { return Whole(x.B, x.P - 30); }},
    {12, 12, [](const In&) { return true; }, [](const In& x) { return Whole(x.P - 40, 14); }},
};
// clang-format on

int64_t E(const In& x) { return x.P - x.B; }

Plan9936 Mode2(const In& x, int64_t levels, int64_t k3, double step) {
  // The trailing 0 for deltamode never reaches the record, as this table runs with writeDeltaMode
  // off. N 11 with P 10 and B 4 gives levels 2, k3 2 and step 4.0, hence levesm 24 and max 96.
  return {x.B, levels, k3, step, 0};
}

// clang-format off
constexpr Branch9936 k9936Mode2[] = {
    {10, 10, [](const In& x) { return E(x) <= 0; }, [](const In& x) { return Mode2(x, 0, 2, 1.0); }},
    {10, 10, [](const In& x) { return E(x) == 1; }, [](const In& x) { return Mode2(x, 0, 2, 2.0); }},
    {10, 10, [](const In& x) { return E(x) < 4; },
     [](const In& x) { return Mode2(x, 1, 1, static_cast<double>(E(x))); }},
    {10, 10, [](const In&) { return true; }, [](const In& x) { return Mode2(x, 1, 1, 4.0); }},
    {11, 12, [](const In& x) { return E(x) <= 0; }, [](const In& x) { return Mode2(x, 0, 2, 1.0); }},
    {11, 12, [](const In& x) { return E(x) == 1; }, [](const In& x) { return Mode2(x, 1, 2, 1.0); }},
    {11, 12, [](const In& x) { return E(x) == 2; }, [](const In& x) { return Mode2(x, 2, 2, 1.0); }},
    {11, 12, [](const In& x) { return E(x) <= 5; },
     [](const In& x) { return Mode2(x, 2, 2, static_cast<double>(E(x) - 1)); }},
    {11, 12, [](const In&) { return true; },
     [](const In& x) { return Mode2(x, 2, 2, static_cast<double>(E(x) - 2)); }},
};
// clang-format on

// The common first steps: bits and oelevel.
In Start(int32_t minPulse, int32_t bits, int32_t oeHi, int32_t oeLo, OeModeParams* rec) {
  // Written before the table is searched, so bits and oelevel are set even for a bit count no row
  // accepts.
  rec->bits = bits;
  rec->oelevel = std::max(oeHi, oeLo);
  In in{minPulse, rec->oelevel, bits, 0};
  // Saturated for inputs far outside the levels' range, where the product leaves 64 bits.
  if (__builtin_mul_overflow(2 * in.P - (in.N == 10 ? 4 : 6), in.B, &in.S)) {
    // The builtin has left the wrapped product in S, so it is replaced by the limit that has the
    // true product's sign. Testing 2P is enough: an overflow needs P near its 32-bit limits, where
    // taking off 4 or 6 cannot change the sign.
    in.S = ((2 * in.P < 0) != (in.B < 0)) ? std::numeric_limits<int64_t>::min()
                                          : std::numeric_limits<int64_t>::max();
  }
  return in;
}

}  // namespace

int32_t SetModeParamsId12Mode1(int32_t minPulse, int32_t bits, int32_t oeHi, int32_t oeLo,
                               OeModeParams* rec) {
  if (rec == nullptr) return -1;
  const In in = Start(minPulse, bits, oeHi, oeLo, rec);
  // Survives only when N is outside 10 to 12, because the table ends in a catch-all row for each
  // of those counts and the chosen plan overwrites it.
  rec->total = minPulse;
  RunId12(kId12Mode1, in, rec);
  return 0;
}

int32_t SetModeParamsId12Mode0(int32_t minPulse, int32_t bits, int32_t oeHi, int32_t oeLo,
                               OeModeParams* rec) {
  if (rec == nullptr) return -1;
  RunId12(kId12Mode0, Start(minPulse, bits, oeHi, oeLo, rec), rec);
  return 0;
}

int32_t SetModeParamsId12Mode2(int32_t minPulse, int32_t bits, int32_t oeHi, int32_t oeLo,
                               OeModeParams* rec) {
  if (rec == nullptr) return -1;
  RunId12(kId12Mode2, Start(minPulse, bits, oeHi, oeLo, rec), rec);
  return 0;
}

int32_t SetModeParams9936Mode0(int32_t minPulse, int32_t bits, int32_t oeHi, int32_t oeLo,
                               OeModeParams* rec) {
  if (rec == nullptr) return -1;
  const In in = Start(minPulse, bits, oeHi, oeLo, rec);
  // Cleared first so that an N without a row still leaves 0. The matching row then writes its own
  // value: 2 for N 10 with P 5 or 7, 0 for the rest.
  rec->deltamode = 0;
  Run9936(k9936Mode0, in, true, rec);
  return 0;
}

int32_t SetModeParams9936Mode2(int32_t minPulse, int32_t bits, int32_t oeHi, int32_t oeLo,
                               OeModeParams* rec) {
  if (rec == nullptr) return -1;
  Run9936(k9936Mode2, Start(minPulse, bits, oeHi, oeLo, rec), false, rec);
  return 0;
}

}  // namespace lp
