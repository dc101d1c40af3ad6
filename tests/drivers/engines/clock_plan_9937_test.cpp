// The 9937 clock plan: the segment and low-grey tables and the clock-mode selection.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "drivers/engines/clock_plan_9937.h"
#include "drivers/state.h"

namespace lp {
namespace {

// Checks how a clock count becomes a 9937 clock plan. SelectClockMode9937 divides the count by a
// clock multiple, takes off the R0 width and uses the remaining whole clocks as the row of the
// segment table; minimum pulse and R0 width pick the low-grey row. The chosen rows go into shared
// selection objects, where the last segment may still be adjusted, and the caller's record points
// at them. A later selection therefore changes what an earlier record shows.
constexpr ModeRecord9937 kMode64{1, 64, 1, 64};

// ---- Segment table

TEST(ClockModeTable9937, TellingRows) {
  const HioePara9937& r82 = ClockModeTable9937(82);
  EXPECT_EQ(r82.start0, 1);
  EXPECT_EQ(r82.intv0, 3);
  EXPECT_EQ(r82.hioesum, 82);
  EXPECT_EQ(r82.totaloefix, 0);
  EXPECT_EQ(r82.subfrgs, 0);

  const HioePara9937& r400 = ClockModeTable9937(400);
  const std::array<int32_t, 15> head{10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15, 16, 16, 17};
  for (int32_t i = 0; i < 15; ++i) EXPECT_EQ(r400.oetbl[i], head[i]) << i;
  for (int32_t i = 15; i < 39; ++i) EXPECT_EQ(r400.oetbl[i], 4) << i;
  for (int32_t i = 39; i < 62; ++i) EXPECT_EQ(r400.oetbl[i], 5) << i;
  EXPECT_EQ(r400.oetbl[62], 0);
  EXPECT_EQ(r400.oetbl[63], 0);
  // The row uses 60 segments: 199 from the first 15, 24 x 4 = 96 and 21 x 5 = 105. The 61st would
  // bring the sum to 405, so it is dropped and counted in subfrgs, although its length stays in
  // oetbl.
  EXPECT_EQ(r400.hioesum, 400);
  EXPECT_EQ(r400.subfrgs, 1);

  const HioePara9937& r1023 = ClockModeTable9937(1023);
  EXPECT_EQ(r1023.hioesum, 1020);
  // All 61 segments are used and still fall short of the row number; totaloefix holds the
  // difference, 1023 - 1020.
  EXPECT_EQ(r1023.totaloefix, 3);
  EXPECT_EQ(r1023.subfrgs, 0);
}

TEST(ClockModeTable9937, ShortRowsAreListed) {
  struct Row {
    int32_t sum, fix, dropped;
  };
  // Sum and fix add up to the row number, as in row 8 with 7 + 1. Row 0 drops 60 segments and not
  // 61, so one segment remains even with a sum of 0.
  const Row rows[23] = {{0, 0, 60},  {1, 0, 59},  {2, 0, 58},  {3, 0, 57},  {4, 0, 56},
                        {5, 0, 55},  {6, 0, 54},  {7, 0, 53},  {7, 1, 53},  {9, 0, 52},
                        {9, 1, 52},  {11, 0, 51}, {11, 1, 51}, {13, 0, 50}, {13, 1, 50},
                        {15, 0, 49}, {15, 1, 49}, {17, 0, 48}, {17, 1, 48}, {19, 0, 47},
                        {19, 1, 47}, {21, 0, 46}, {21, 1, 46}};
  for (int32_t r = 0; r < 23; ++r) {
    const HioePara9937& row = ClockModeTable9937(r);
    EXPECT_EQ(row.hioesum, rows[r].sum) << r;
    EXPECT_EQ(row.totaloefix, rows[r].fix) << r;
    EXPECT_EQ(row.subfrgs, rows[r].dropped) << r;
    // Packs the four values into one decimal number: start 1 and interval 3, for both halves.
    EXPECT_EQ(row.start0 * 1000 + row.intv0 * 100 + row.start1 * 10 + row.intv1, 1313) << r;
  }
}

// Every longer row uses the longest prefix of its 61-segment chain that fits.
TEST(ClockModeTable9937, LongerRowsTakeTheLongestFittingPrefix) {
  for (int32_t r = 23; r < 1024; ++r) {
    const HioePara9937& row = ClockModeTable9937(r);
    const int32_t n = 61 - row.subfrgs;
    ASSERT_GE(n, 0) << r;
    ASSERT_LE(n, 61) << r;
    int32_t sum = 0;
    for (int32_t i = 0; i < n; ++i) sum += row.oetbl[i];
    EXPECT_EQ(row.hioesum, sum) << r;
    EXPECT_EQ(row.hioesum + row.totaloefix, r) << r;
    // When all 61 segments are in use there is no next one to compare, and the rest may be larger,
    // as the 3 clocks of row 1023 are.
    if (n < 61) {
      EXPECT_GT(sum + row.oetbl[n], r) << r;
    }
  }
}

// ---- Low-grey table

TEST(LowGrayTable9937, TellingRows) {
  struct Row {
    int32_t k, p, c0, c1, c5;
  };
  const Row rows[] = {{1, 0, 1, 1, 1},    {1, 7, 8, 8, 4},    {1, 20, 23, 12, 7},
                      {1, 40, 46, 15, 7}, {1, 63, 63, 15, 7}, {8, 7, 1, 1, 1},
                      {8, 20, 15, 8, 5},  {8, 40, 38, 13, 7}, {8, 63, 63, 13, 7}};
  for (const Row& r : rows) {
    const LowGrayRow9937& row = LowGrayTable9937(r.k, r.p);
    EXPECT_EQ(row.nMinPulse, r.k);
    EXPECT_EQ(row.nR0, r.p);
    EXPECT_EQ(row.nStep[0], 1);
    // The division is on whole numbers: an R0 width of 20 gives steps of 2 here and 3 in groups 5
    // to 7, and 63 gives 5 and 10.
    for (int32_t g = 1; g <= 4; ++g) EXPECT_EQ(row.nStep[g], r.p / 15 + 1);
    for (int32_t g = 5; g <= 7; ++g) EXPECT_EQ(row.nStep[g], r.p / 7 + 1);
    EXPECT_EQ(row.nCount[0], r.c0) << r.k << "," << r.p;
    for (int32_t g = 1; g <= 4; ++g) EXPECT_EQ(row.nCount[g], r.c1) << r.k << "," << r.p;
    for (int32_t g = 5; g <= 7; ++g) EXPECT_EQ(row.nCount[g], r.c5) << r.k << "," << r.p;
  }
}

// Table 8 alone takes a one clock shorter slot at its listed R0 widths.
TEST(LowGrayTable9937, TableEightShortensListedWidths) {
  EXPECT_EQ(LowGrayTable9937(8, 14).nCount[0], 8);   // W 15
  EXPECT_EQ(LowGrayTable9937(8, 15).nCount[0], 10);  // W 17, not listed
  EXPECT_EQ(LowGrayTable9937(7, 14).nCount[0], 10);  // W 16
}

// ---- Selection

TEST(SelectClockMode9937, ClockMultiple) {
  struct Case {
    double clocks;
    uint32_t mul;
    double oe;
  };
  // 1024 clocks still pass undivided, half a clock more takes a multiple of 2, and 2048 takes 3
  // rather than 2.
  const Case cases[] = {{1024.0, 1, 1024.0}, {1024.5, 2, 512.25}, {2048.0, 3, 2048.0 / 3}};
  for (const Case& c : cases) {
    test_zq9937_oe_para para{};
    ASSERT_EQ(SelectClockMode9937(c.clocks, 1, 1, &kMode64, &para), 0);
    EXPECT_EQ(para.nClkMul, c.mul) << c.clocks;
    EXPECT_DOUBLE_EQ(para.dOeClocks, c.oe) << c.clocks;
    EXPECT_EQ(para.nOeSubFrames, 64);
  }
  test_zq9937_oe_para para{};
  // The part of a clock beyond the whole count is expressed as a number of sub-frames out of the
  // record's 64.
  SelectClockMode9937(512.25, 1, 1, &kMode64, &para);
  EXPECT_EQ(para.nFracSub, 16);  // 0.25 x 64
}

// Row 400 is chosen for 403 clocks less an R0 width of 3, whether that width comes from the
// R0 scale or from the minimum pulse.
TEST(SelectClockMode9937, MinimumPulseAndR0Width) {
  struct Case {
    double clocks;
    int32_t minPulse, r0, k, p;
  };
  // Each count less its R0 width is 400: 403 - 3, 459 - 59, 405 - 5 and 408 - 8. A minimum pulse
  // of 0 is raised to 1 and one of 9 limited to 8, and with an R0 scale of 0 the limited pulse
  // serves as the width.
  const Case cases[] = {
      {403.0, 3, 0, 3, 3}, {459.0, 1, 70, 1, 59}, {405.0, 0, 5, 1, 5}, {408.0, 9, 0, 8, 8}};
  for (const Case& c : cases) {
    test_zq9937_oe_para para{};
    ASSERT_EQ(SelectClockMode9937(c.clocks, c.minPulse, c.r0, &kMode64, &para), 0);
    EXPECT_EQ(para.pLowGray->nMinPulse, c.k) << c.clocks;
    EXPECT_EQ(para.pLowGray->nR0, c.p) << c.clocks;
    EXPECT_EQ(para.hioefrgs, 60) << c.clocks;
    // Segment 59 is the last one used; its 5 is already odd, so it stays as it is.
    EXPECT_EQ(para.lastoe, 5) << c.clocks;
  }
}

TEST(SelectClockMode9937, RegisterSummaryOfRow400) {
  test_zq9937_oe_para para{};
  ASSERT_EQ(SelectClockMode9937(403.0, 3, 0, &kMode64, &para), 0);
  ASSERT_EQ(para.hioepara, &HioeParaSel9937);
  ASSERT_EQ(para.hioerpara, &HioeRParaSel9937);
  ASSERT_EQ(para.pLowGray, &LowGraySel9937);
  const HioeRPara9937& s = *para.hioerpara;
  // The summary's sum is 2 above the 400 of the table row.
  EXPECT_EQ(s.hioesum, 402);
  EXPECT_EQ(s.start0r, 16);
  EXPECT_EQ(s.start0len, 0);  // oetbl[13] is 16, oetbl[14] 17
  EXPECT_EQ(s.intv0r, 0);
  // One less than the length of the segments in the run, 5 - 1. The last segment, index 59, is not
  // counted in the run's 20.
  EXPECT_EQ(s.start1r, 4);
  EXPECT_EQ(s.start1len, 20);  // oetbl[39..58] are 5
  EXPECT_EQ(s.intv1r, 2);
}

// Row 82's last segment is 2: it loses a clock and the low-grey row moves to R0 width p + 1.
TEST(SelectClockMode9937, EvenLastSegmentIsMadeOdd) {
  test_zq9937_oe_para para{};
  ASSERT_EQ(SelectClockMode9937(83.0, 1, 1, &kMode64, &para), 0);
  EXPECT_EQ(para.hioefrgs, 61);
  EXPECT_EQ(para.lastoe, 1);
  EXPECT_EQ(para.hioepara->oetbl[60], 1);
  // The clock taken from the segment goes to the R0 width, so the total holds: 81 + 2 = 83.
  EXPECT_EQ(para.pLowGray->nR0, 2);
  EXPECT_EQ(ClockModeTable9937(82).oetbl[60], 2);  // the table itself is unchanged
}

// Row 1023 drops nothing and leaves 3 clocks: they become a 62nd segment.
TEST(SelectClockMode9937, LeftOverClocksBecomeOneMoreSegment) {
  test_zq9937_oe_para para{};
  ASSERT_EQ(SelectClockMode9937(1024.0, 1, 1, &kMode64, &para), 0);
  // The count less the R0 width of 1 is 1023, and its three spare clocks go to index 61. Being
  // odd, that segment needs no further change.
  EXPECT_EQ(para.hioefrgs, 62);
  EXPECT_EQ(para.hioepara->oetbl[61], 3);
  EXPECT_EQ(para.lastoe, 3);
  EXPECT_EQ(para.hioerpara->start1r, 13);
  EXPECT_EQ(para.hioerpara->start1len, 14);  // oetbl[47..60] are 14
}

// Fewer clocks than the R0 width select row 0: a single segment.
TEST(SelectClockMode9937, CountBelowR0WidthTakesRowZero) {
  // The differences are 0, -1 and -53; the negative ones are held at row 0 instead of indexing
  // before the table.
  for (double clocks : {3.0, 2.0, -50.0}) {
    test_zq9937_oe_para para{};
    ASSERT_EQ(SelectClockMode9937(clocks, 3, 0, &kMode64, &para), 0);
    EXPECT_EQ(para.hioefrgs, 1) << clocks;
    // The remaining segment is one clock long although row 0 lists a sum of 0.
    EXPECT_EQ(para.lastoe, 1) << clocks;
    EXPECT_EQ(para.hioerpara->start1r, 0) << clocks;
    EXPECT_EQ(para.hioerpara->start1len, 1) << clocks;
  }
}

TEST(SelectClockMode9937, MissingRecordWritesNothing) {
  // The selection objects keep the result of whichever call came before, so the test compares with
  // a snapshot and not with fixed values.
  const int32_t sumBefore = HioeParaSel9937.hioesum;
  const int32_t pulseBefore = LowGraySel9937.nMinPulse;
  EXPECT_EQ(SelectClockMode9937(403.0, 3, 0, &kMode64, nullptr), -1);
  EXPECT_EQ(HioeParaSel9937.hioesum, sumBefore);
  EXPECT_EQ(LowGraySel9937.nMinPulse, pulseBefore);
  test_zq9937_oe_para para{};
  EXPECT_EQ(SelectClockMode9937(403.0, 3, 0, nullptr, &para), -1);
  // The pointer is still null from the initialisation above, which shows that the caller's record
  // was not touched either.
  EXPECT_EQ(para.hioepara, nullptr);
}

}  // namespace
}  // namespace lp
