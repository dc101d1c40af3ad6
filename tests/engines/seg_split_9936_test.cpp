// The five 9936 segment splitters.
#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <string>

#include "engines/seg_split_9936.h"

namespace lp {
namespace {

using Splitter = void (*)(SegSplitParams9936*);

struct Fixture {
  std::array<int32_t, 4096> seg;
  std::array<int32_t, 64> r0, r1, r2, r3;
  SegSplitParams9936 p = {};

  Fixture(int32_t ntmax, int32_t nsub, int32_t oelen, int32_t hi, int32_t lo, int32_t stepUnit,
          int32_t fixvalue) {
    seg.fill(-7);
    for (int32_t i = 0; i < 64; ++i) {
      r0[i] = 100 + i;
      r1[i] = 200 + i;
      r2[i] = 300 + i;
      r3[i] = 400 + i;
    }
    p.segwidthOut = seg.data();
    p.r0In = r0.data();
    p.r1In = r1.data();
    p.r2In = r2.data();
    p.r3In = r3.data();
    p.ntmax = ntmax;
    p.nsub = nsub;
    p.oelen = oelen;
    p.hilevel = hi;
    p.lolevel = lo;
    p.stepUnit = stepUnit;
    p.fixvalue = fixvalue;
    p.done = 1;
  }
  int32_t At(int32_t r, int32_t k) const { return seg[static_cast<size_t>(r * p.nt + k)]; }
};

struct CountCase {
  const char* name;
  Splitter split;
  int32_t ntmax, oelen, hi, lo, fixvalue;
  int32_t nt, realnt;
};

TEST(SplitSegments9936, ChoosesEntryCountsByClassAndFixedCount) {
  const CountCase cases[] = {
      // ntmax 16: always 12 entries with fillers at 10 and 11, whatever fixvalue is.
      {"fix2mode0 class16", SplitSegments9936Fix2Mode0, 16, 5000, 5, 5, 4, 12, 10},
      // q + 1 below 12 in class 17..32: nt stays 12.
      {"fix2mode0 short", SplitSegments9936Fix2Mode0, 32, 50, 5, 5, 0, 12, 6},
      // fixvalue 9 at ntmax 62: Fix2Mode0 clamps F to 6, the others keep 9.
      {"fix2mode0 f9", SplitSegments9936Fix2Mode0, 62, 100000, 5, 5, 9, 13, 13},
      {"fix1mode0 f9", SplitSegments9936Fix1Mode0, 62, 100000, 5, 5, 9, 34, 34},
      {"fix0 f9", SplitSegments9936Fix0, 62, 100000, 5, 5, 9, 54, 54},
      {"fix1mode2 ignores f", SplitSegments9936Fix1Mode2, 62, 100000, 5, 5, 9, 58, 58},
      {"fix1mode2 class32", SplitSegments9936Fix1Mode2, 32, 100000, 5, 5, 0, 26, 26},
      {"fix0 class16", SplitSegments9936Fix0, 16, 100000, 5, 5, 2, 14, 14},
      {"fix1mode0 class16 short", SplitSegments9936Fix1Mode0, 16, 30, 5, 5, 1, 12, 4},
      // A negative OE time still gives one entry.
      {"fix2mode2 negative time", SplitSegments9936Fix2Mode2, 62, -500, 5, 5, 0, 1, 1},
  };
  for (const CountCase& c : cases) {
    Fixture fx(c.ntmax, 2, c.oelen, c.hi, c.lo, 1, c.fixvalue);
    fx.p.done = 0;
    c.split(&fx.p);
    EXPECT_EQ(fx.p.nt, c.nt) << c.name;
    EXPECT_EQ(fx.p.realnt, c.realnt) << c.name;
    EXPECT_EQ(fx.p.done, 1) << c.name;
  }
}

TEST(SplitSegments9936, FillersAndHeadEntries) {
  Fixture fx(32, 3, 50, 6, 4, 1, 0);
  SplitSegments9936Fix2Mode0(&fx.p);
  ASSERT_EQ(fx.p.nt, 12);
  ASSERT_EQ(fx.p.realnt, 6);
  int32_t total = 0;
  for (int32_t r = 0; r < 3; ++r) {
    EXPECT_EQ(fx.At(r, 0), fx.r0[static_cast<size_t>(r)]);
    EXPECT_EQ(fx.At(r, 1), 8);   // 4M with M = 10 / 8 rounded up
    EXPECT_EQ(fx.At(r, 2), 10);  // U with no fixed entry
    for (int32_t k = 6; k < 12; ++k) EXPECT_EQ(fx.At(r, k), 10) << k;
    for (int32_t k = 0; k < 12; ++k) total += fx.At(r, k);
  }
  EXPECT_EQ(fx.p.total, total);
  EXPECT_EQ(fx.seg[36], -7);  // rows beyond nsub are left alone
}

TEST(SplitSegments9936, MinimumPulseFollowsTheDivisor) {
  // U 10, stepUnit 1: M = 2, 3, 5 for divisors 8, 4, 2; w[1] shows it.
  const struct {
    Splitter split;
    int32_t w1;
  } cases[] = {
      {SplitSegments9936Fix2Mode0, 8}, {SplitSegments9936Fix1Mode0, 6}, {SplitSegments9936Fix0, 5}};
  for (const auto& c : cases) {
    Fixture fx(16, 1, 2000, 6, 4, 1, 0);
    c.split(&fx.p);
    EXPECT_EQ(fx.At(0, 1), c.w1);
  }
  // A stepUnit that already covers U / 8 is kept.
  Fixture fx(16, 1, 2000, 6, 4, 3, 0);
  SplitSegments9936Fix2Mode0(&fx.p);
  EXPECT_EQ(fx.At(0, 1), 12);
}

TEST(SplitSegments9936, GrowthFillsTheOeTime) {
  // The grown entries and the fillers use up the OE time: the integer widths from entry 2 on sum
  // to within one unit of it, and the widths grow.
  for (int32_t oelen : {400, 1000, 3000}) {
    Fixture fx(32, 1, oelen, 6, 4, 1, 2);
    SplitSegments9936Fix2Mode0(&fx.p);
    int32_t sum = 0;
    for (int32_t k = 2; k < fx.p.nt; ++k) sum += fx.At(0, k);
    EXPECT_NEAR(sum, oelen, 1) << oelen;
    EXPECT_EQ(fx.At(0, 2), 16);  // fixed 8M
    EXPECT_EQ(fx.At(0, 3), 16);
    EXPECT_EQ(fx.At(0, 4), 16);  // max(U, 8M)
    for (int32_t k = 5; k < fx.p.realnt; ++k) EXPECT_GE(fx.At(0, k), fx.At(0, k - 1)) << k;
  }
  // At sun level 2 the fixed entries are 4M.
  Fixture sun(32, 1, 1000, 6, 4, 1, 2);
  sun.p.sunlevel = 2;
  SplitSegments9936Fix2Mode0(&sun.p);
  EXPECT_EQ(sun.At(0, 2), 8);
  EXPECT_EQ(sun.At(0, 4), 10);
  // An unreachable OE time leaves the ratio just below 3.
  Fixture far(16, 1, 100000000, 6, 4, 1, 0);
  SplitSegments9936Fix2Mode0(&far.p);
  EXPECT_EQ(far.At(0, 3), 30);  // 10 + 10 x 2.999.. rounds to 40 in the real sum
  EXPECT_EQ(far.At(0, 4), 90);
}

TEST(SplitSegments9936, DeltaMode2HeadsComeFromTheTables) {
  const struct {
    const char* name;
    Splitter split;
    int32_t fixvalue;
    int32_t heads;
  } cases[] = {
      {"fix1mode2", SplitSegments9936Fix1Mode2, 5, 3},
      {"fix2mode2 f0", SplitSegments9936Fix2Mode2, 0, 2},
      {"fix2mode2 f1", SplitSegments9936Fix2Mode2, 1, 3},
      {"fix2mode2 f2", SplitSegments9936Fix2Mode2, 2, 4},
  };
  for (const auto& c : cases) {
    Fixture fx(62, 2, 500, 6, 4, 1, c.fixvalue);
    c.split(&fx.p);
    const std::array<int32_t, 64>* tables[] = {&fx.r0, &fx.r1, &fx.r2, &fx.r3};
    int32_t total = 0;
    for (int32_t r = 0; r < 2; ++r) {
      for (int32_t h = 0; h < c.heads; ++h)
        EXPECT_EQ(fx.At(r, h), (*tables[h])[static_cast<size_t>(r)]) << c.name << h;
      for (int32_t k = 0; k < fx.p.nt; ++k) total += fx.At(r, k);
    }
    // In fix mode 2 the first entry after the heads is U.
    if (c.split == SplitSegments9936Fix2Mode2) {
      EXPECT_EQ(fx.At(0, c.heads), 10) << c.name;
    }
    EXPECT_EQ(fx.p.total, total) << c.name;
  }
}

TEST(SplitSegments9936, ThreeFixedEntriesInDeltaMode2WriteNoRows) {
  Fixture fx(62, 4, 5000, 6, 4, 1, 3);
  fx.p.total = 55;
  SplitSegments9936Fix2Mode2(&fx.p);
  EXPECT_EQ(fx.p.nt, 37);
  EXPECT_EQ(fx.p.realnt, 37);
  EXPECT_EQ(fx.p.done, 1);
  EXPECT_EQ(fx.p.total, 0);
  for (int32_t v : fx.seg) ASSERT_EQ(v, -7);
}

}  // namespace
}  // namespace lp
