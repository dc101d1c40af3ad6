// The three 9935 segment splits: one ratio search, the members' divider rules and width caps
// as data.
#include "engines/seg_split_9935.h"

#include <algorithm>

#include "core/numeric.h"
#include "engines/oe_calc_state.h"

namespace lp {
namespace {

// This floor is applied after the ntmax - 3 limit and wins over it: ntmax 8 still gives 12
// entries.
constexpr int32_t kMinEntries = 12;
constexpr int32_t kSearchPasses = 32;
constexpr int32_t kWidthCapV9 = 63;
// Small enough that subtracting it from a 32-bit total stays inside int64_t.
constexpr uint64_t kMaxR0Part = uint64_t{1} << 62;

enum class Divider : uint8_t {
  kNone,
  kPerThousand,  // ntmax 32: total / 1000, ntmax 64: total / 2000
  kV9,           // ntmax 16, 32, 64: total / 512, 1024, 2048; then the mult rule
};

struct SplitMember {
  Divider divider;
  bool widthCap;  // widths of 64 and more are cut to 63
};

constexpr SplitMember kPlain = {Divider::kPerThousand, false};
constexpr SplitMember kV9 = {Divider::kV9, true};
constexpr SplitMember kPalu = {Divider::kNone, false};

// x above 1.0 divides the clock by trunc(x + 1.0).
int32_t DividerOf(double x) { return x > 1.0 ? std::max(TruncI32(x + 1.0), 1) : 1; }

// A quotient above 1.0 moves up to the next whole number, even when it is exact: with ntmax 32
// under kPerThousand, total 2500 gives 3 and total 2000 also gives 3, while 1000 gives 1. The mult
// rule can only raise the divider, since a whole quotient above 16 means mult / 16 exceeds div:
// mult 40 with div 1 gives 2.5 and so 3.
int32_t ChooseDivider(const SplitMember& mb, uint32_t ntmax, int32_t total, uint32_t mult) {
  double per = 0.0;
  if (mb.divider == Divider::kPerThousand) {
    if (ntmax == 32) per = 1000.0;
    if (ntmax == 64) per = 2000.0;
  } else if (mb.divider == Divider::kV9) {
    if (ntmax == 16) per = 512.0;
    if (ntmax == 32) per = 1024.0;
    if (ntmax == 64) per = 2048.0;
  }
  int32_t div = per > 0.0 ? DividerOf(total / per) : 1;
  if (mb.divider == Divider::kV9 && mult / static_cast<uint32_t>(div) > 16) {
    const double x = mult / 16.0;
    if (x > 1.0) div = DividerOf(x);
  }
  return div;
}

// Division truncates toward zero, which already is the ceiling for a negative a.
int64_t CeilDiv(int64_t a, int64_t d) { return a >= 0 ? (a + d - 1) / d : a / d; }

void Split(const SplitMember& mb, uint32_t* out, const uint32_t* r0tab, uint32_t ntmax,
           uint32_t nsubIn, int32_t total, int32_t unitIn, uint32_t multIn, uint32_t* ntOut,
           uint32_t* divOut, uint32_t* sumOut) {
  const int32_t nsub = static_cast<int32_t>(std::min(nsubIn, kOeSubFrames));
  int64_t unit = std::max(unitIn, 1);
  int64_t mult = multIn;
  // The choice needs the undivided total, so it comes before the division below.
  const int32_t div = ChooseDivider(mb, ntmax, total, multIn);
  total = total / div;
  if (divOut != nullptr) *divOut = static_cast<uint32_t>(div);
  if (mb.divider == Divider::kV9) {
    // Rounding up keeps unit at least 1, so it can divide avail below.
    unit = CeilDiv(unit, div);
    mult = CeilDiv(mult, div);
  }

  // Both factors are below 2^32; the product is held where the subtraction cannot overflow.
  const uint64_t r0Budget = r0tab == nullptr ? 0 : uint64_t{r0tab[1]};
  const int64_t r0Part =
      static_cast<int64_t>(std::min<uint64_t>(static_cast<uint64_t>(mult) * r0Budget, kMaxR0Part));
  const int64_t avail = int64_t{total} - r0Part;
  // An overspent budget makes this zero or negative; the floor then lifts it to 12.
  int64_t nt = avail / unit;
  if (nt > int64_t{ntmax} - 3) nt = int64_t{ntmax} - 3;
  if (nt < kMinEntries) nt = kMinEntries;
  nt = std::min<int64_t>(nt, kOeEntries);
  if (ntOut != nullptr) *ntOut = static_cast<uint32_t>(nt);

  // The frame total decides between widths grown by an extra term and rounded widths.
  const int32_t ft =
      static_cast<int32_t>(static_cast<uint32_t>(total) * static_cast<uint32_t>(nsub));
  double add = 0.0;
  double bias = 0.5;
  if (ft >= 32768 && ft < 66000) {
    // The extra term rises from 0 at 32768 through 1.0 at 49152 to about 2.03 at the upper end;
    // widths are then truncated instead of rounded.
    add = (ft - 32768) / 16384.0;
    bias = 0.0;
  }

  // Entry 0 stays unused here because each row takes its own from r0tab.
  int64_t w[kOeEntries] = {};
  double lo = 1.0;
  double hi = 1.6;
  // Bisection on the ratio between 1.0 and 1.6. The widths of the last pass are the ones written,
  // so their sum may land on either side of avail; a budget outside the reach of this range leaves
  // the ratio close to one end.
  for (int32_t pass = 0; pass < kSearchPasses; ++pass) {
    const double ratio = (lo + hi) / 2.0;
    double f = static_cast<double>(unit);
    w[1] = unit;
    int64_t sum = unit;
    for (int64_t k = 2; k < nt; ++k) {
      // f carries the unrounded width, so rounding errors do not build up: unit 10 at ratio 1.3
      // without the extra term gives 13, 16.9 and 21.97, stored as 13, 17 and 22.
      f = (f + add) * ratio;
      w[k] = TruncI32(f + bias);
      // The cap limits the stored width and the sum, while f keeps growing.
      if (mb.widthCap && w[k] >= 64) w[k] = kWidthCapV9;
      sum += w[k];
    }
    if (sum < avail) {
      lo = ratio;
    } else {
      hi = ratio;
    }
  }

  uint32_t written = 0;
  if (out != nullptr && r0tab != nullptr) {
    for (int32_t r = 0; r < nsub; ++r) {
      // Rows are packed nt apart, so a reader needs the value from ntOut to find them.
      uint32_t* row = out + r * nt;
      // Under kV9 mult is already divided here, in the same clock units as the grown widths.
      row[0] = static_cast<uint32_t>(uint64_t{r0tab[r]} * static_cast<uint64_t>(mult));
      written += row[0];
      for (int64_t k = 1; k < nt; ++k) {
        row[k] = static_cast<uint32_t>(w[k]);
        written += row[k];
      }
    }
  }
  // With out or r0tab null no row is written and this is 0, though ntOut and divOut are still
  // filled.
  if (sumOut != nullptr) *sumOut = written;
}

}  // namespace

void SplitSegments9935(uint32_t* out, const uint32_t* r0tab, uint32_t ntmax, uint32_t nsub,
                       int32_t total, int32_t unit, uint32_t mult, uint32_t* ntOut,
                       uint32_t* divOut) {
  Split(kPlain, out, r0tab, ntmax, nsub, total, unit, mult, ntOut, divOut, nullptr);
}

void SplitSegments9935V9(uint32_t* out, const uint32_t* r0tab, uint32_t ntmax, uint32_t nsub,
                         int32_t total, int32_t unit, uint32_t mult, uint32_t* ntOut,
                         uint32_t* divOut) {
  Split(kV9, out, r0tab, ntmax, nsub, total, unit, mult, ntOut, divOut, nullptr);
}

void SplitSegments9935Palu(uint32_t* out, const uint32_t* r0tab, uint32_t ntmax, uint32_t nsub,
                           int32_t total, int32_t unit, uint32_t mult, uint32_t* ntOut,
                           uint32_t* divOut, uint32_t* sumOut) {
  Split(kPalu, out, r0tab, ntmax, nsub, total, unit, mult, ntOut, divOut, sumOut);
}

}  // namespace lp
