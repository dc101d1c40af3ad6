// The OE table generators of the 9953, 6853 and 9950 and the gamma curve builder.
#include "drivers/oe/oe_table_gen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/numeric.h"
#include "drivers/oe/oe_engine_fixture.h"

namespace lp {
namespace {

using test::NewBlock;

// Zero-initialises everything else, so angle and dataphase stay 0 unless a test sets them. A test
// that wants raised low levels or another phase must assign those after this call and before the
// build.
OeTableWork Work(int32_t r, int32_t g, int32_t b, float r0scale) {
  OeTableWork w{};
  w.cur[0] = r;
  w.cur[1] = g;
  w.cur[2] = b;
  w.r0scale = r0scale;
  w.hiscale = 1.0f;
  return w;
}

// Copies the first n levels, lowest first, so that they compare and print as a vector; n must not
// exceed kOeLevelSlots.
std::vector<uint32_t> Levels(const uint32_t (&levelcur)[kOeLevelSlots], int32_t n) {
  return std::vector<uint32_t>(levelcur, levelcur + n);
}

// The top level is the blue current itself, and r0scale is the whole ratio from top to bottom,
// shared over the steps between. On the 9950 a ratio of 4 over two steps halves each time: 20, 10,
// 5. On the 6853 a ratio of 16 over four steps also halves, with 2.5 stored as 3 and 1.25 as 2. A
// ratio of 1 would make all levels equal, so they are forced one apart instead, as in 18, 19, 20.
TEST(OeTableGenerator, BlueLadderFallsByTheRatioAndEveryLevelIsDistinct) {
  struct Case {
    const char* chip;
    float r0scale;
    std::vector<uint32_t> blue;
  };
  const Case cases[] = {
      {"9953", 1.0f, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
      {"6853", 1.0f, {16, 17, 18, 19, 20}},
      {"6853", 16.0f, {2, 3, 5, 10, 20}},
      {"9950", 1.0f, {18, 19, 20}},
      {"9950", 4.0f, {5, 10, 20}},
  };
  for (const Case& c : cases) {
    OeTableWork w = Work(20, 20, 20, c.r0scale);
    std::vector<uint32_t> blue;
    if (std::string(c.chip) == "9953") {
      auto b = NewBlock<OeEngineBlock9953>();
      BuildOeTable9953(&OeModeTable9953[0], &w, b.get(), &kOeBitPlans9953[0], 2.2);
      blue = Levels(b->levelcur[2], 15);
    } else if (std::string(c.chip) == "6853") {
      auto b = NewBlock<OeEngineBlock6853>();
      // The 6853 generator needs a descriptor it can write, because it corrects a repeat of 0 in
      // place; the copy keeps the shared mode table unchanged.
      OeModeDesc6853 d = OeModeTable6853[0];
      BuildOeTable6853(&d, &w, b.get(), FindOeBitPlan(d), 2.2);
      blue = Levels(b->levelcur[2], 5);
    } else {
      auto b = NewBlock<OeEngineBlock9950>();
      BuildOeTable9950(&OeModeTable9950[0], &w, b.get(), &kOeBitPlans9950[0], 2.2);
      blue = Levels(b->levelcur[2], 3);
    }
    EXPECT_EQ(blue, c.blue) << c.chip << " r0scale " << c.r0scale;
  }
}

TEST(OeTableGenerator, RedAndGreenFollowTheirCurrentsAndTheAngleRaisesTheLowLevels) {
  auto b = NewBlock<OeEngineBlock9950>();
  OeTableWork w = Work(40, 10, 20, 4.0f);
  BuildOeTable9950(&OeModeTable9950[0], &w, b.get(), &kOeBitPlans9950[0], 2.2);
  // Ratio 4 over two steps gives red 40, 20, 10. Green's 10 gives 5 and then 2.5, which is stored
  // as 3.
  EXPECT_EQ(Levels(b->levelcur[0], 3), (std::vector<uint32_t>{10, 20, 40}));
  EXPECT_EQ(Levels(b->levelcur[1], 3), (std::vector<uint32_t>{3, 5, 10}));

  // The generator writes its results into the work as well, so the second build starts from a new
  // one.
  w = Work(40, 10, 20, 4.0f);
  // Only red gets an angle. Its lower levels rise from 10 and 20 to 15 and 27 while the top stays
  // 40, and green must not move.
  w.angle[0] = 30.0f;
  BuildOeTable9950(&OeModeTable9950[0], &w, b.get(), &kOeBitPlans9950[0], 2.2);
  EXPECT_EQ(Levels(b->levelcur[0], 3), (std::vector<uint32_t>{15, 27, 40}));
  EXPECT_EQ(Levels(b->levelcur[1], 3), (std::vector<uint32_t>{3, 5, 10}));
  // Base currents: the bottom levels raised by (S + 6, S + 4, S + 2) / (S + 2), S = 14.
  EXPECT_EQ(b->basecur[0], 15u * 20u / 16u);
  // Integer division truncates: red becomes 300 / 16 = 18, but green 54 / 16 stays 3. Blue's
  // factor is 16 / 16, so its base current is its bottom level, 5.
  EXPECT_EQ(b->basecur[1], 3u * 18u / 16u);
  EXPECT_EQ(b->basecur[2], 5u);
}

// A descriptor copy whose low codes are the test's own, for the code layout of each chip.
template <typename Desc>
Desc WithLowCodes(Desc d, const std::vector<uint16_t>& low) {
  // The descriptor only borrows the vector's storage, so low must outlive each build that uses the
  // returned copy.
  d.lowtab = low.data();
  d.lownum = static_cast<int32_t>(low.size());
  return d;
}

// Common form for the results of the three chips, whose engine blocks are different types, so that
// one test body can check them all.
struct ChipTables {
  uint32_t oetbl[kOeCodeCount];
  uint32_t oetblscaled[kOeCodeCount];
  float scale;
};

// Runs the chip's generator with currents 30, 25, 20 on its first mode row.
ChipTables Generate(const std::string& chip, const std::vector<uint16_t>& low) {
  // An empty low keeps the row's own low codes. Any name other than 9953 or 6853 takes the 9950
  // branch.
  ChipTables t{};
  OeTableWork w = Work(30, 25, 20, 2.0f);
  if (chip == "9953") {
    auto b = NewBlock<OeEngineBlock9953>();
    const OeModeDesc9953 d =
        low.empty() ? OeModeTable9953[0] : WithLowCodes(OeModeTable9953[0], low);
    BuildOeTable9953(&d, &w, b.get(), FindOeBitPlan(d), 2.2);
    std::copy(b->oetbl, b->oetbl + kOeCodeCount, t.oetbl);
    std::copy(b->oetblscaled, b->oetblscaled + kOeCodeCount, t.oetblscaled);
  } else if (chip == "6853") {
    auto b = NewBlock<OeEngineBlock6853>();
    OeModeDesc6853 d = low.empty() ? OeModeTable6853[0] : WithLowCodes(OeModeTable6853[0], low);
    BuildOeTable6853(&d, &w, b.get(), FindOeBitPlan(d), 2.2);
    std::copy(b->oetbl, b->oetbl + kOeCodeCount, t.oetbl);
    std::copy(b->oetblscaled, b->oetblscaled + kOeCodeCount, t.oetblscaled);
  } else {
    auto b = NewBlock<OeEngineBlock9950>();
    const OeModeDesc9950 d =
        low.empty() ? OeModeTable9950[0] : WithLowCodes(OeModeTable9950[0], low);
    BuildOeTable9950(&d, &w, b.get(), FindOeBitPlan(d), 2.2);
    std::copy(b->oetbl, b->oetbl + kOeCodeCount, t.oetbl);
    std::copy(b->oetblscaled, b->oetblscaled + kOeCodeCount, t.oetblscaled);
  }
  // Valid only after the build: Work leaves scale at 0 and the generator fills it in.
  t.scale = w.scale;
  return t;
}

TEST(OeTableGenerator, PositionsBelowTheFirstStepHoldCodeZeroInBothTables) {
  struct Case {
    const char* chip;
    int32_t zeros;  // 9953 and 6853: plan[5] of the row (2); 9950: 1
  };
  for (const Case& c : {Case{"9953", 2}, Case{"6853", 2}, Case{"9950", 1}}) {
    std::vector<uint16_t> low(2000, 7);  // no low code is 0
    const ChipTables t = Generate(c.chip, low);
    for (int32_t i = 0; i < c.zeros; ++i) {
      EXPECT_EQ(t.oetbl[i], 0u) << c.chip << " position " << i;
      // The scaled table is indexed by position times scale, multiplied in float and then
      // truncated; another rounding could pick a neighbouring entry.
      EXPECT_EQ(t.oetblscaled[TruncI32(static_cast<double>(static_cast<float>(i) * t.scale))], 0u)
          << c.chip;
    }
    // Pins the end of the zero run: the first position after it must already hold the low code 7.
    EXPECT_EQ(t.oetbl[c.zeros], 7u) << c.chip;
  }
}

TEST(OeTableGenerator, OddSegmentsRunBackwards) {
  struct Case {
    const char* chip;
    uint32_t segment;  // code of segment 1 offset 0
    uint32_t mirror;   // largest offset
  };
  for (const Case& c :
       {Case{"9953", 2048, 2047}, Case{"6853", 4096, 4095}, Case{"9950", 8192, 8191}}) {
    std::vector<uint16_t> low(2000, 0);
    // Positions 0 and 1 can be forced to code 0, so the codes under test start at 2. For the 9953,
    // 2048 + 5 = 2053 must become 2048 + 2047 - 5 = 4090, while 4096 + 5 in segment 2 stays 4101.
    low[2] = static_cast<uint16_t>(c.segment + 5);
    low[3] = static_cast<uint16_t>(2 * c.segment + 5);  // even segment: unchanged
    const ChipTables t = Generate(c.chip, low);
    EXPECT_EQ(t.oetbl[2], c.segment + c.mirror - 5) << c.chip;
    EXPECT_EQ(t.oetbl[3], 2 * c.segment + 5) << c.chip;
  }
}

TEST(OeTableGenerator, EntriesNeverWrittenCopyTheEntryBelowBeforeTheFold) {
  // 9950 with 8 sub-frames: low positions 0..87, then segment 3 every 3 positions from 88.
  std::vector<uint16_t> low(88);
  for (uint16_t i = 0; i < 88; ++i) low[i] = i;
  std::vector<uint16_t> steps(9);
  for (uint16_t k = 0; k < 9; ++k) steps[k] = k;
  OeModeDesc9950 d = WithLowCodes(OeModeTable9950[0], low);
  d.subfrgs = 8;
  // The descriptor points into steps as it does into low, so both vectors must live until the
  // build returns.
  d.subtab = steps.data();
  d.subnum = 9;
  auto b = NewBlock<OeEngineBlock9950>();
  OeTableWork w = Work(30, 25, 20, 2.0f);
  BuildOeTable9950(&d, &w, b.get(), FindOeBitPlan(d), 2.2);
  // The positions checked below rest on this start and spacing, so a mismatch ends the test here.
  ASSERT_FLOAT_EQ(w.p[3], 88.0f);
  ASSERT_FLOAT_EQ(w.g[3], 3.0f);
  EXPECT_EQ(b->oetbl[87], 87u);
  // Step 0 writes position 88 with segment 3 offset 0, which the odd segment mirrors to offset
  // 8191. No step lands on 89 or 90, so they repeat it; step 1 lands on 91 and gives 8190.
  for (int32_t i : {88, 89, 90}) EXPECT_EQ(b->oetbl[i], 3u * 8192 + 8191) << i;
  for (int32_t i : {91, 92, 93}) EXPECT_EQ(b->oetbl[i], 3u * 8192 + 8190) << i;
}

TEST(OeTableGenerator, ZeroDivisorsGiveNeutralValues) {
  // A red current of 0 makes the base current 0: the sub-frame widths are 0. With one
  // sub-frame the low segments are empty too, so graymax and the scale are 0.
  OeModeDesc9953 d = OeModeTable9953[0];
  d.subfrgs = 1;
  auto b = NewBlock<OeEngineBlock9953>();
  OeTableWork w = Work(0, 25, 20, 2.0f);
  BuildOeTable9953(&d, &w, b.get(), FindOeBitPlan(d), 2.2);
  EXPECT_EQ(b->basecur[0], 0u);
  // An unguarded floating-point division by 0 would leave infinity or NaN, which these exact
  // comparisons reject.
  for (int32_t i = 8; i < kOeMaxSegments; ++i) EXPECT_EQ(w.g[i], 0.0f) << i;
  EXPECT_EQ(b->graymax, 0);
  EXPECT_EQ(b->alignscale, 0.0);
  EXPECT_EQ(b->startalign, 0.0);
}

TEST(OeTableGenerator, The6853DataPhasesSelectTheBaseCurrentFactor) {
  struct Case {
    int32_t phase[3];
    bool asDefault;
  };
  auto run = [](const int32_t* phase, OeEngineBlock6853& b) {
    // Descriptor and work are built anew on each call, so two runs differ only in their phases.
    OeModeDesc6853 d = OeModeTable6853[0];
    OeTableWork w = Work(30, 25, 20, 2.0f);
    for (int c = 0; c < 3; ++c) w.dataphase[c] = phase[c];
    BuildOeTable6853(&d, &w, &b, FindOeBitPlan(d), 2.2);
  };
  auto reference = NewBlock<OeEngineBlock6853>();
  // A phase outside 0..2 falls back to its colour's own default: 2 for red, 1 for green, 0 for
  // blue. So {3, -1, 7} must match this reference, while {0, 0, 2} is taken as given.
  const int32_t defaults[3] = {2, 1, 0};
  run(defaults, *reference);
  for (const Case& c : {Case{{3, -1, 7}, true}, Case{{-5, 3, -1}, true}, Case{{0, 0, 2}, false}}) {
    auto b = NewBlock<OeEngineBlock6853>();
    run(c.phase, *b);
    if (c.asDefault) {
      EXPECT_EQ(std::vector<uint32_t>(b->basecur, b->basecur + 3),
                std::vector<uint32_t>(reference->basecur, reference->basecur + 3));
      EXPECT_EQ(b->graymax, reference->graymax);
    } else {
      // Selector 0 for red: the bottom level itself; 2 for blue: raised by (S + 6) / (S + 2).
      EXPECT_EQ(b->basecur[0], b->levelcur[0][0]);
      EXPECT_GT(b->basecur[2], b->levelcur[2][0]);
    }
  }
}

TEST(OeTableGenerator, The6853StepsWalkTheSubFramesOfOneRepeat) {
  struct Case {
    int32_t mode;
    int32_t repeat;  // written into the copy; 0 is corrected to 1
    int32_t subfrgs;
    int32_t steps;
  };
  // The step count is subfrgs / repeat: 160 / 2 = 80. A repeat of 0 counts as 1, giving 80 / 1.
  // One sub-frame with repeat 2 divides to 0, and 8 steps are expected instead.
  const Case cases[] = {
      {16, 2, 160, 80}, {17, 2, 160, 80}, {18, 2, 160, 80},
      {10, 1, 80, 80},  {10, 0, 80, 80},  {10, 2, 1, 8},
  };
  for (const Case& c : cases) {
    OeModeDesc6853 d{};
    for (size_t i = 0; i < kOeModeRows6853; ++i) {
      if (OeModeTable6853[i].mode == c.mode) d = OeModeTable6853[i];
    }
    d.repeat = c.repeat;
    d.subfrgs = c.subfrgs;
    auto b = NewBlock<OeEngineBlock6853>();
    OeTableWork w = Work(30, 25, 20, 2.0f);
    BuildOeTable6853(&d, &w, b.get(), FindOeBitPlan(d), 2.2);
    for (int32_t i = 4; i < 15; ++i) EXPECT_EQ(w.h[i], c.steps) << "mode " << c.mode;
    // The corrected repeat is written back to the descriptor, not just used inside the build.
    EXPECT_GE(d.repeat, 1);
  }
}

TEST(OeGammaCurve, StartsWithTheFirstStepAndNeverStaysBelowTheIdeal) {
  float ideal[256];
  uint32_t curve[256];
  BuildGammaCurve(1.0f, 2, 1, 255, ideal, curve);
  EXPECT_EQ(curve[0], 0u);
  // With gamma 1 each ideal step is 1, so the first step of 2 lifts the whole curve by one:
  // curve[1] is 2 and curve[255] is 256.
  for (uint32_t i = 1; i < 256; ++i) EXPECT_EQ(curve[i], i + 1) << i;

  BuildGammaCurve(2.2f, 3, 2, 5394, ideal, curve);
  EXPECT_EQ(curve[1], 3u);
  EXPECT_EQ(curve[2], 5u) << "small ideal steps take the minimum step";
  EXPECT_EQ(curve[255], 5394u);
  for (int i = 1; i < 256; ++i) {
    EXPECT_GE(curve[i], curve[i - 1] + 2) << i;
    // The ideal is truncated before comparing, so the curve may lie below it by less than one.
    EXPECT_GE(static_cast<int32_t>(curve[i]), TruncI32(ideal[i])) << i;
  }
}

}  // namespace
}  // namespace lp
