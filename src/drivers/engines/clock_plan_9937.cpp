// The 9937 clock plan: segment table, low-grey table and the clock-mode selection.
#include "drivers/engines/clock_plan_9937.h"

#include <algorithm>
#include <array>

#include "core/numeric.h"
#include "drivers/state.h"

namespace lp {
namespace {

// Splits the OE clocks of a sub-frame into an R0 width, a chain of segments and a low-grey row.
// Two tables are built at compile time, one indexed by the clocks left for the chain, the other by
// minimum pulse and R0 width. SelectClockMode9937 scales the clock count to at most 1024, copies a
// chain row into shared selection state and adjusts it there, then summarises it and picks the
// low-grey row. The caller's para points into that shared state, so a later successful call
// overwrites what an earlier result refers to.
struct ChainShape {
  int32_t fromRow;
  int32_t start0;
  int32_t intv0;
  int32_t start1;
  int32_t intv1;
};

// The chain shape holds from its row up to the row before the next entry.
constexpr ChainShape kChainShapes[] = {
    {0, 1, 3, 1, 3},      {83, 1, 2, 1, 3},    {89, 1, 2, 1, 2},    {96, 1, 1, 1, 2},
    {105, 2, 3, 1, 2},    {106, 2, 2, 1, 2},   {111, 2, 1, 1, 2},   {120, 2, 1, 1, 1},
    {142, 3, 3, 1, 1},    {144, 3, 2, 1, 1},   {150, 3, 1, 1, 1},   {158, 4, 3, 2, 3},
    {175, 4, 2, 2, 3},    {180, 4, 2, 2, 2},   {189, 4, 1, 2, 2},   {196, 5, 3, 2, 2},
    {198, 5, 2, 2, 2},    {204, 5, 1, 2, 2},   {211, 6, 3, 2, 2},   {213, 6, 2, 2, 2},
    {216, 6, 1, 2, 2},    {225, 6, 3, 2, 1},   {234, 6, 2, 2, 1},   {239, 6, 1, 2, 1},
    {248, 7, 3, 2, 1},    {249, 7, 2, 2, 1},   {254, 7, 1, 2, 1},   {263, 8, 3, 2, 1},
    {264, 8, 2, 2, 1},    {269, 8, 1, 2, 1},   {279, 8, 3, 3, 3},   {280, 8, 2, 3, 3},
    {285, 8, 1, 3, 3},    {297, 8, 1, 3, 2},   {305, 8, 0, 2, 1},   {309, 8, 0, 3, 3},
    {325, 8, 0, 3, 2},    {331, 8, 0, 3, 1},   {352, 8, 0, 4, 3},   {370, 8, 0, 4, 2},
    {378, 9, 1, 4, 1},    {390, 9, 0, 4, 2},   {395, 10, 0, 4, 2},  {406, 10, 2, 5, 3},
    {408, 10, 2, 5, 2},   {417, 10, 1, 5, 2},  {425, 10, 0, 5, 3},  {445, 10, 0, 5, 2},
    {454, 11, 0, 5, 2},   {467, 11, 0, 5, 1},  {489, 12, 0, 5, 1},  {504, 12, 2, 6, 1},
    {513, 12, 1, 6, 1},   {527, 12, 0, 6, 2},  {533, 12, 0, 6, 1},  {556, 13, 0, 6, 1},
    {571, 14, 0, 6, 1},   {587, 14, 0, 7, 3},  {603, 14, 0, 7, 2},  {607, 14, 0, 7, 1},
    {631, 15, 0, 7, 1},   {646, 16, 0, 7, 1},  {661, 17, 0, 7, 1},  {676, 18, 0, 7, 1},
    {692, 18, 0, 8, 3},   {709, 18, 0, 8, 2},  {711, 18, 0, 8, 1},  {737, 18, 0, 9, 3},
    {755, 18, 0, 9, 1},   {781, 19, 0, 9, 1},  {796, 20, 0, 9, 1},  {812, 20, 0, 10, 3},
    {831, 20, 0, 10, 2},  {841, 20, 0, 10, 1}, {856, 21, 0, 10, 1}, {871, 22, 0, 10, 1},
    {887, 22, 0, 11, 3},  {907, 22, 0, 11, 2}, {916, 22, 0, 11, 1}, {931, 23, 0, 11, 1},
    {946, 24, 0, 11, 1},  {962, 24, 0, 12, 3}, {983, 24, 0, 12, 2}, {991, 24, 0, 12, 1},
    {1006, 25, 0, 12, 1},
};

// Rows 0..22 (hioesum, totaloefix, subfrgs): too short for the sum rule.
struct ShortRow {
  int32_t hioesum;
  int32_t totaloefix;
  int32_t subfrgs;
};
// The row index is hioesum + totaloefix: row 8 is 7 + 1.
constexpr ShortRow kShortRows[] = {
    {0, 0, 60},  {1, 0, 59},  {2, 0, 58},  {3, 0, 57},  {4, 0, 56},  {5, 0, 55},
    {6, 0, 54},  {7, 0, 53},  {7, 1, 53},  {9, 0, 52},  {9, 1, 52},  {11, 0, 51},
    {11, 1, 51}, {13, 0, 50}, {13, 1, 50}, {15, 0, 49}, {15, 1, 49}, {17, 0, 48},
    {17, 1, 48}, {19, 0, 47}, {19, 1, 47}, {21, 0, 46}, {21, 1, 46},
};
constexpr int32_t kShortRowCount = static_cast<int32_t>(std::size(kShortRows));

constexpr HioePara9937 BuildClockModeRow(int32_t r) {
  ChainShape shape = kChainShapes[0];
  // The last entry at or below r wins, so kChainShapes must stay in ascending fromRow order.
  for (const ChainShape& s : kChainShapes) {
    if (s.fromRow <= r) shape = s;
  }
  HioePara9937 row{};
  row.start0 = shape.start0;
  row.intv0 = shape.intv0;
  row.start1 = shape.start1;
  row.intv1 = shape.intv1;
  // The first 15 segments grow by one clock every 2 * (intv0 + 1) entries and the rest every 8 *
  // (intv1 + 1). With the first shape (1, 3, 1, 3) that gives eight 1s and seven 2s, then 32 1s
  // before the next 2.
  for (int32_t i = 0; i < 15; ++i) row.oetbl[i] = shape.start0 + i / (2 * (shape.intv0 + 1));
  for (int32_t i = 15; i <= 61; ++i)
    row.oetbl[i] = shape.start1 + (i - 15) / (8 * (shape.intv1 + 1));
  if (r < kShortRowCount) {
    row.hioesum = kShortRows[r].hioesum;
    row.totaloefix = kShortRows[r].totaloefix;
    row.subfrgs = kShortRows[r].subfrgs;
    return row;
  }
  // The longest prefix of the full chain that fits in r clocks.
  int32_t n = 0;
  int32_t sum = 0;
  while (n < kFullChain9937 && sum + row.oetbl[n] <= r) sum += row.oetbl[n++];
  // For r = 55 the first 47 segments sum to 54 and the next one, 2, no longer fits, so totaloefix
  // is 1.
  row.hioesum = sum;
  row.totaloefix = r - sum;
  row.subfrgs = kFullChain9937 - n;
  return row;
}

constexpr std::array<HioePara9937, kClockModeRows9937> BuildClockModeTable() {
  std::array<HioePara9937, kClockModeRows9937> table{};
  for (int32_t r = 0; r < kClockModeRows9937; ++r) table[r] = BuildClockModeRow(r);
  return table;
}

constexpr auto kClockModeTable = BuildClockModeTable();

// R0 widths at which table 8 takes a slot width one clock shorter.
constexpr int32_t kShortWidthsTable8[] = {14, 20, 21, 27, 28, 34, 35, 40, 41, 42,
                                          47, 48, 49, 54, 55, 56, 57, 60, 61};
constexpr int32_t kCountCaps[kSlotGroups9937] = {63, 15, 15, 15, 15, 7, 7, 7};

constexpr LowGrayRow9937 BuildLowGrayRow(int32_t k, int32_t p) {
  LowGrayRow9937 row{};
  row.nMinPulse = k;
  row.nR0 = p;
  // The widest slot is 1.15 times R0, rounded down, but never below the minimum pulse. For k = 8
  // and p = 40 it is 46, and the short-width list makes it 45.
  int32_t w = std::max(k, (23 * p) / 20);
  if (k == 8) {
    for (int32_t s : kShortWidthsTable8) {
      if (s == p) --w;
    }
  }
  for (int32_t g = 0; g < kSlotGroups9937; ++g) {
    row.nStep[g] = g == 0 ? 1 : (g <= 4 ? p / 15 + 1 : p / 7 + 1);
    // The count is the number of widths k, k + step, ... that stay within w, up to the group's
    // cap. With k = 8, p = 40 and w = 45 the steps are 1, 3 and 6 and the counts 38, 13 and 7.
    row.nCount[g] = std::min(kCountCaps[g], (w - k) / row.nStep[g] + 1);
  }
  return row;
}

constexpr std::array<LowGrayRow9937, kLowGrayPulses9937 * kLowGrayR0Rows9937> BuildLowGrayTable() {
  std::array<LowGrayRow9937, kLowGrayPulses9937 * kLowGrayR0Rows9937> table{};
  for (int32_t k = 1; k <= kLowGrayPulses9937; ++k) {
    for (int32_t p = 0; p < kLowGrayR0Rows9937; ++p) {
      table[(k - 1) * kLowGrayR0Rows9937 + p] = BuildLowGrayRow(k, p);
    }
  }
  return table;
}

// Evaluated at compile time, so an index outside the table stops the build.
constexpr auto kLowGrayTable = BuildLowGrayTable();

// Counts entries equal to value, walking from index from down to index to, until one differs.
int32_t CountEqualDownward(const int32_t* oetbl, int32_t from, int32_t to, int32_t value) {
  int32_t count = 0;
  for (int32_t i = from; i >= to && i >= 0; --i) {
    if (oetbl[i] != value) break;
    ++count;
  }
  return count;
}

// Widths and the sum are stored minus one, the intervals as they are. start0len leaves out entry
// 14 itself, while start1len includes the entry it starts from. The second-to-last segment is used
// because the last may be a remainder or have lost a clock.
void SummariseChain(const test_zq9937_oe_para& para, const HioePara9937& hp, HioeRPara9937* rp) {
  const int32_t n = para.hioefrgs;
  rp->hioesum = TruncI32(para.dOeClocks) - 1;
  rp->start0r = hp.oetbl[14] - 1;
  rp->start0len = CountEqualDownward(hp.oetbl, 13, 0, hp.oetbl[14]);
  rp->intv0r = hp.intv0;
  if (n >= 2) {
    const int32_t second = hp.oetbl[n - 2];
    rp->start1r = second - 1;
    rp->start1len = 1 + CountEqualDownward(hp.oetbl, n - 3, 15, second);
  } else {
    // A single segment has no second-to-last one.
    rp->start1r = hp.oetbl[0] - 1;
    rp->start1len = 1;
  }
  rp->intv1r = hp.intv1;
}

}  // namespace

const HioePara9937& ClockModeTable9937(int32_t r) {
  // An index past the end also falls back to row 0, not to the last row.
  if (r < 0 || r >= kClockModeRows9937) r = 0;
  return kClockModeTable[r];
}

const LowGrayRow9937& LowGrayTable9937(int32_t k, int32_t p) {
  k = std::clamp(k, 1, kLowGrayPulses9937);
  p = std::clamp(p, 0, kLowGrayR0Rows9937 - 1);
  return kLowGrayTable[(k - 1) * kLowGrayR0Rows9937 + p];
}

int32_t SelectClockMode9937(double clocks, int32_t minPulse, int32_t r0Scale,
                            const ModeRecord9937* modeRow, test_zq9937_oe_para* para) {
  const int32_t k = std::clamp(minPulse, 1, kLowGrayPulses9937);
  int32_t p = r0Scale;
  // The lower bound is applied last, so p is at least k even where 60 - k is smaller.
  if (p > 60 - k) p = 60 - k;
  if (p < k) p = k;
  // Tested before any write, so a failed call leaves para and the shared selection unchanged.
  if (para == nullptr || modeRow == nullptr) return -1;

  para->nOeSubFrames = static_cast<int32_t>(modeRow->nSubFrames);
  para->dOeClocks = clocks;
  para->nClkMul = 1;
  if (para->dOeClocks > 1024.0) {
    // An exact multiple of 1024 takes one divisor more: 2048 gives 3 and 682.67 clocks. With 8
    // sub-frames, nFracSub below then becomes 5, from 0.67 * 8.
    para->nClkMul = TruncU32(para->dOeClocks / 1024.0) + 1;
    para->dOeClocks = para->dOeClocks / para->nClkMul;
  }
  const double whole = static_cast<double>(TruncI32(para->dOeClocks));
  para->nFracSub = TruncI32((para->dOeClocks - whole) * para->nOeSubFrames);

  // A count below the R0 width takes the first row.
  const int32_t r = std::max(TruncI32(para->dOeClocks) - p, 0);
  HioePara9937& hp = HioeParaSel9937;
  // A copy, because the steps below change segments and the table is constant.
  hp = ClockModeTable9937(r);
  para->hioepara = &hp;

  if (r >= 1) {
    para->hioefrgs = kFullChain9937 - hp.subfrgs;
    if (hp.totaloefix > 0) {
      // The remainder becomes a segment of its own, replacing the table value that did not fit.
      hp.oetbl[para->hioefrgs] = hp.totaloefix;
      para->hioefrgs += 1;
    }
  } else {
    // At least one segment is kept, so that the index hioefrgs - 1 below stays valid.
    para->hioefrgs = std::max(hp.totaloefix + kFullChain9937 - hp.subfrgs, 1);
  }

  para->lastoe = hp.oetbl[para->hioefrgs - 1];
  // The last segment must end up odd. The clock it gives up goes to R0, so a last segment of 2
  // with p = 20 becomes 1 with p = 21 and the total is kept.
  if (para->lastoe % 2 == 0) {
    para->lastoe -= 1;
    hp.oetbl[para->hioefrgs - 1] -= 1;
    p += 1;
  }

  // Has to follow the parity step, since it reads the adjusted segments.
  SummariseChain(*para, hp, &HioeRParaSel9937);
  para->hioerpara = &HioeRParaSel9937;

  // Looked up only now because p may have grown by one above.
  LowGraySel9937 = LowGrayTable9937(k, p);
  para->pLowGray = &LowGraySel9937;
  return 0;
}

}  // namespace lp
