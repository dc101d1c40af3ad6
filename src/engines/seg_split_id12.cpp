// The five chip-12 splitters: one bisection, each member a row of data.
#include "engines/seg_split_id12.h"

#include <algorithm>

#include "core/numeric.h"
#include "engines/growth_ratio.h"
#include "engines/oe_calc_state.h"

namespace lp {
namespace {

constexpr int32_t kWidths = 64;      // working widths of one row
constexpr int32_t kMaxEntries = 62;  // longest row
constexpr int32_t kMaxFixed = 63;    // the seeding writes entries up to K - 1

// Which width seeds entry 1.
enum class Seed : uint8_t {
  kFirst,            // F
  kFirstFromFixed2,  // F when K >= 2, else U
  kFirstAtFixed3,    // F when K = 3, else U
};

// n = min((T - U) / U, L - limitK x K - limitConst), at most 62 - limitK x K.
struct SplitMember {
  bool twoColumn;  // entry 1 from the per-sub-frame table
  int32_t limitK;
  int32_t limitConst;
  Seed seed;
};

constexpr SplitMember kFix1 = {true, 1, 0, Seed::kFirstFromFixed2};
constexpr SplitMember kFix1Mode0 = {false, 1, 0, Seed::kFirstFromFixed2};
constexpr SplitMember kFix0 = {false, 0, 1, Seed::kFirst};
constexpr SplitMember kFix2Mode0 = {false, 3, 0, Seed::kFirstAtFixed3};
constexpr SplitMember kFix2 = {true, 3, 0, Seed::kFirstAtFixed3};

int32_t SeedWidth(Seed seed, int32_t first, int32_t fixed, int32_t unit) {
  switch (seed) {
    case Seed::kFirst: return first;
    case Seed::kFirstFromFixed2: return fixed >= 2 ? first : unit;
    case Seed::kFirstAtFixed3: return fixed == 3 ? first : unit;
  }
  return unit;
}

// The entry count, kept inside the row (at least 2, 1 in the one-column forms).
int32_t EntryCount(const SplitMember& mb, int64_t span, int32_t limit, int32_t fixed,
                   int32_t unit) {
  int64_t n =
      std::min<int64_t>(span / unit, int64_t{limit} - int64_t{mb.limitK} * fixed - mb.limitConst);
  const int64_t cap = kMaxEntries - int64_t{mb.limitK} * fixed;
  if (n > cap) n = cap;
  const int64_t floor = mb.twoColumn ? 2 : 1;
  return static_cast<int32_t>(std::clamp<int64_t>(n, floor, kMaxEntries));
}

void Split(const SplitMember& mb, int32_t* out, const int32_t* r0, const int32_t* r1, int32_t limit,
           int32_t rows, int32_t oelen, int32_t first, int32_t fixed, int32_t unit, int32_t* nOut,
           int32_t* flag, int32_t* sum) {
  if (out == nullptr || r0 == nullptr || (mb.twoColumn && r1 == nullptr) || nOut == nullptr ||
      flag == nullptr) {
    return;
  }
  *flag = 1;
  const int32_t u = std::max(unit, 1);
  const int32_t k = std::min(fixed, kMaxFixed);
  const int64_t span = int64_t{oelen} - u;  // D: what entries 1 .. n - 1 cover
  const int32_t n = EntryCount(mb, span, limit, k, u);
  *nOut = n;

  const int32_t w1 = SeedWidth(mb.seed, first, k, u);
  const double fixedSum = static_cast<double>(int64_t{u} * (k - 1));
  const int64_t fixedSumI = int64_t{u} * (k - 1);
  // Only the widths of the last ratio are kept: a halving reads nothing but the sum of the
  // grown widths, added in the same order as the widths are built.
  const int32_t grownFrom = std::max(k, 2);
  const double seed = k >= 3 ? static_cast<double>(u) : static_cast<double>(w1);
  const double r = GrowthRatio([&](double ratio) {
    double s = fixedSum;
    double grown = seed;
    for (int32_t i = grownFrom; i < n; ++i) {
      grown = grown * ratio;
      s = s + grown;
    }
    return s >= static_cast<double>(span);
  });
  double w[kWidths] = {};
  int32_t iw[kWidths] = {};
  w[0] = first;
  iw[0] = first;
  w[1] = w1;
  iw[1] = w1;
  for (int32_t i = 2; i < std::max(k, 3); ++i) {
    w[i] = u;
    iw[i] = u;
  }
  double s = fixedSum;
  int64_t si = fixedSumI;
  for (int32_t i = grownFrom; i < n; ++i) {
    w[i] = w[i - 1] * r;
    s = s + w[i];
    iw[i] = TruncI32(s - static_cast<double>(si));
    si += iw[i];
  }

  const int32_t rowCount = std::clamp(rows, 0, static_cast<int32_t>(kOeSubFrames));
  uint32_t total = 0;
  // Every row ends in the same grown widths; the total wraps as a 32-bit sum, so their sum
  // is added once per row.
  const int32_t heads = std::min(n, mb.twoColumn ? 2 : 1);
  uint32_t tailSum = 0;
  for (int32_t j = heads; j < n; ++j) tailSum += static_cast<uint32_t>(iw[j]);
  for (int32_t row = 0; row < rowCount; ++row) {
    int32_t* dst = out + row * n;
    dst[0] = r0[row];
    total += static_cast<uint32_t>(r0[row]);
    if (heads == 2) {
      dst[1] = r1[row];
      total += static_cast<uint32_t>(r1[row]);
    }
    std::copy(iw + heads, iw + n, dst + heads);
    total += tailSum;
  }
  if (sum != nullptr) *sum = static_cast<int32_t>(total);
}

}  // namespace

void SplitSegmentsId12Fix1(int32_t* out, const int32_t* r0, const int32_t* r1, int32_t limit,
                           int32_t rows, int32_t oelen, int32_t first, int32_t fixed, int32_t unit,
                           int32_t* n, int32_t* flag, int32_t* sum) {
  Split(kFix1, out, r0, r1, limit, rows, oelen, first, fixed, unit, n, flag, sum);
}
void SplitSegmentsId12Fix2(int32_t* out, const int32_t* r0, const int32_t* r1, int32_t limit,
                           int32_t rows, int32_t oelen, int32_t first, int32_t fixed, int32_t unit,
                           int32_t* n, int32_t* flag, int32_t* sum) {
  Split(kFix2, out, r0, r1, limit, rows, oelen, first, fixed, unit, n, flag, sum);
}
void SplitSegmentsId12Fix1Mode0(int32_t* out, const int32_t* r0, int32_t limit, int32_t rows,
                                int32_t oelen, int32_t first, int32_t fixed, int32_t unit,
                                int32_t* n, int32_t* flag, int32_t* sum) {
  Split(kFix1Mode0, out, r0, nullptr, limit, rows, oelen, first, fixed, unit, n, flag, sum);
}
void SplitSegmentsId12Fix0(int32_t* out, const int32_t* r0, int32_t limit, int32_t rows,
                           int32_t oelen, int32_t first, int32_t fixed, int32_t unit, int32_t* n,
                           int32_t* flag, int32_t* sum) {
  Split(kFix0, out, r0, nullptr, limit, rows, oelen, first, fixed, unit, n, flag, sum);
}
void SplitSegmentsId12Fix2Mode0(int32_t* out, const int32_t* r0, int32_t limit, int32_t rows,
                                int32_t oelen, int32_t first, int32_t fixed, int32_t unit,
                                int32_t* n, int32_t* flag, int32_t* sum) {
  Split(kFix2Mode0, out, r0, nullptr, limit, rows, oelen, first, fixed, unit, n, flag, sum);
}

}  // namespace lp
