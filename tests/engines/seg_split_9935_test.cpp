// The three 9935 segment splits.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "engines/seg_split_9935.h"

namespace lp {
namespace {

// Picks which of the three split functions SplitRun calls. Only kPalu passes a sum pointer, so sum
// stays 0 for the other two.
enum class Member { kPlain, kV9, kPalu };

// Runs one split in its constructor and keeps the buffers and results for the test to read. Rows
// lie back to back in out with a stride of nt, so every index into it must use the nt the split
// returned, not ntmax.
struct SplitRun {
  std::array<uint32_t, 4096> out;
  std::array<uint32_t, 64> r0;
  uint32_t nt = 0;
  uint32_t div = 0;
  uint32_t sum = 0;

  SplitRun(Member m, uint32_t ntmax, uint32_t nsub, int32_t total, int32_t unit, uint32_t mult,
           uint32_t r0First = 2) {
    // A marker value, so a test can tell entries the split wrote from those it left alone.
    out.fill(0xDEAD);
    r0.fill(4);
    // Row 0 gets its own R0 width while the rest stay at 4, which lets a test vary r0[0] without
    // touching r0[1].
    r0[0] = r0First;
    switch (m) {
      case Member::kPlain:
        SplitSegments9935(out.data(), r0.data(), ntmax, nsub, total, unit, mult, &nt, &div);
        break;
      case Member::kV9:
        SplitSegments9935V9(out.data(), r0.data(), ntmax, nsub, total, unit, mult, &nt, &div);
        break;
      case Member::kPalu:
        SplitSegments9935Palu(out.data(), r0.data(), ntmax, nsub, total, unit, mult, &nt, &div,
                              &sum);
        break;
    }
  }
  // Entries 1 .. nt - 1 of row r.
  std::vector<uint32_t> Grown(uint32_t r) const {
    // Needs nt of at least 1; with nt 0 the start would lie past the end.
    return {out.begin() + r * nt + 1, out.begin() + (r + 1) * nt};
  }
};

TEST(SplitSegments9935, EntryCountAndDivider) {
  const struct {
    const char* name;
    Member member;
    uint32_t ntmax;
    int32_t total, unit;
    uint32_t mult;
    uint32_t nt, div;
  } cases[] = {
      {"budget below 12 units", Member::kPlain, 32, 50, 10, 1, 12, 1},
      {"ntmax 16 never divides", Member::kPlain, 16, 100000, 5, 1, 13, 1},
      {"ntmax 16 short budget", Member::kPlain, 16, 60, 5, 1, 12, 1},
      {"ntmax 32 per thousand", Member::kPlain, 32, 5000, 5, 1, 29, 6},
      {"ntmax 64 per two thousand", Member::kPlain, 64, 5000, 5, 1, 61, 3},
      {"v9 total 3000", Member::kV9, 32, 3000, 10, 4, 29, 3},
      {"v9 by the multiplier", Member::kV9, 16, 400, 5, 400, 12, 26},
      {"palu never divides", Member::kPalu, 32, 100000, 5, 1, 29, 1},
      {"zero unit taken as 1", Member::kPalu, 16, 100, 0, 1, 13, 1},
  };
  for (const auto& c : cases) {
    // The dividers 6 and 3 expected for a total of 5000 equal 5000 / 1000 + 1 and 5000 / 2000 + 1
    // in integer division.
    const SplitRun run(c.member, c.ntmax, 20, c.total, c.unit, c.mult);
    EXPECT_EQ(run.nt, c.nt) << c.name;
    EXPECT_EQ(run.div, c.div) << c.name;
  }
}

TEST(SplitSegments9935, RowsShareTheGrownEntries) {
  const SplitRun a(Member::kPlain, 16, 20, 2000, 1, 3, 2);
  const SplitRun b(Member::kPlain, 16, 20, 2000, 1, 3, 50);
  ASSERT_EQ(a.nt, 13u);
  // Entry 0 is the row's R0 width times mult; only row 0 takes r0tab[0], the budget r0tab[1].
  EXPECT_EQ(a.out[0], 6u);
  EXPECT_EQ(b.out[0], 150u);
  // The R0 width 4 times mult 3.
  for (uint32_t r = 1; r < 20; ++r) EXPECT_EQ(a.out[r * a.nt], 12u) << r;
  EXPECT_EQ(a.Grown(0)[0], 1u);  // entry 1 is the unit
  for (uint32_t r = 0; r < 20; ++r) {
    EXPECT_EQ(a.Grown(r), a.Grown(0)) << r;
    EXPECT_EQ(b.Grown(r), a.Grown(0)) << r;
  }
  EXPECT_EQ(a.out[20 * a.nt], 0xDEADu);  // nothing past the last row
}

TEST(SplitSegments9935, FrameTotalChoosesGrowthOrRounding) {
  // total x nsub = 40000: widths grow by (40000 - 32768) / 16384 each step and are truncated.
  const SplitRun grown(Member::kPlain, 16, 20, 2000, 1, 1);
  // The extra term here is 7232 / 16384, about 0.44.
  EXPECT_EQ(grown.Grown(0), (std::vector<uint32_t>{1, 2, 4, 7, 13, 21, 35, 57, 92, 148, 238, 381}));
  // total x nsub = 20000: no extra term, widths rounded.
  const SplitRun rounded(Member::kPlain, 16, 10, 2000, 1, 1);
  EXPECT_EQ(rounded.Grown(0), (std::vector<uint32_t>{1, 2, 3, 4, 7, 10, 17, 27, 43, 69, 110, 176}));
}

TEST(SplitSegments9935, V9CapsWidthsAndDividesUnitAndMult) {
  const SplitRun run(Member::kV9, 16, 20, 2000, 10, 4);
  ASSERT_EQ(run.div, 4u);
  EXPECT_EQ(run.out[0], 2u);  // r0tab[0] 2 x ceil(4 / 4)
  // The unit becomes 10 / 4 rounded up, 3. The seven widths below the cap add up to 129 and the
  // five capped ones to 315, so the row holds 444 of a budget of 2000 / 4 - 4 = 496.
  EXPECT_EQ(run.Grown(0), (std::vector<uint32_t>{3, 5, 8, 12, 20, 31, 50, 63, 63, 63, 63, 63}));
  // Only the cap keeps the row short of its budget: the plain split reaches past 63.
  const SplitRun wide(Member::kV9, 32, 20, 3000, 10, 4);
  // The divider is 3 for these inputs, so the budget starts from 3000 / 3 = 1000, and mult 4 / 3
  // rounds up to 2, which is multiplied by the R0 width 4.
  const std::vector<uint32_t> g = wide.Grown(0);
  EXPECT_EQ(*std::max_element(g.begin(), g.end()), 63u);
  EXPECT_EQ(std::accumulate(g.begin(), g.end(), 0u), 992u);  // 1000 - 2 x 4: the others compensate
}

TEST(SplitSegments9935, PaluReportsTheSumOfEveryWidth) {
  const SplitRun run(Member::kPalu, 32, 24, 900, 6, 2);
  // Entry 0 of each row counts towards the sum too, so this adds whole rows.
  const uint32_t all = std::accumulate(run.out.begin(), run.out.begin() + 24 * run.nt, 0u);
  EXPECT_EQ(run.sum, all);
  uint32_t nt = 0;
  uint32_t div = 0;
  std::array<uint32_t, 4096> out{};
  const std::array<uint32_t, 64> r0{};
  SplitSegments9935Palu(out.data(), r0.data(), 32, 24, 900, 6, 2, &nt, &div,
                        nullptr);  // no sum wanted
  // The R0 widths are all zero in this call, yet the entry count must match the run that used 2
  // and 4.
  EXPECT_EQ(nt, run.nt);
}

TEST(SplitSegments9935, OversizedCountsStayInTheTable) {
  const SplitRun run(Member::kPlain, 200, 500, 1000000, 1, 1);
  // With 64 entries a row, 64 rows fill the 4096 entries of out exactly, so the last element is
  // entry 63 of row 63.
  EXPECT_EQ(run.nt, 64u);
  EXPECT_NE(run.out[4095], 0xDEADu);
}

}  // namespace
}  // namespace lp
