// The OE engine of the 9958: its entry through the row's operation, the two timing passes,
// the source tables, the stretch walks and the grey-scale constants.
#include "drivers/oe/oe_engine_9958.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/oe/oe_engine_fixture.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::NewBlock;

// Feeds hand-filled blocks to the 9958 engine, either through CallModeOp, which goes by the row's
// calcoe pointer, or through CalcOe9958 directly, and checks what is left in the block. A run
// derives hiplus in two passes, fills oetbl and oetblsrc from the row's tabb and taba, and turns
// them into oetblout and oetblout2, from which the dm tables are filled. The step, flicker,
// grey-scale and resampling helpers are also called on their own. Tests that run the engine use
// the sandbox, because a run writes its listing into the current folder.
class OeEngine9958 : public test::SandboxTest {};

const OeModeDesc9958& Row(int32_t mode) {
  for (const auto& row : OeModeTable9958) {
    if (row.mode == mode) return row;
  }
  // A mode that is not in the table silently gives the first row. The result refers into the table
  // itself, so its address stays valid after the call.
  return OeModeTable9958[0];
}

// An ordinary 9958 display on the given row: about 8 clocks of base pulse.
std::unique_ptr<OeEngineBlock9958> Block(const OeModeDesc9958* desc, double r0scale) {
  auto b = NewBlock<OeEngineBlock9958>();
  b->desc = desc;
  b->framerate = 60;
  b->scannum = 16;
  b->deltak = 1.0;
  // A line of a sub-frame gets 2 x 8 clocks per shift bit plus 120, which is where the 8 clocks of
  // base pulse come from. The second pass reserves 360 clocks per base-pulse clock and edge, so
  // 360 x 2 x 8 = 8 x 720 more are added per frame.
  b->sysclk = 60 * (5000 + 16 * desc->subfrgs * (desc->shiftbits * 16 + 120)) + 8 * 720 * 60;
  for (int32_t i = 0; i < 8; ++i) b->xiaoyin[i] = 3 + i;
  b->r0scale = r0scale;
  return b;
}

// Both arrays must hold kOeCodeCount entries, as neither length is checked.
bool Same(const uint32_t* a, const uint32_t* b) { return std::equal(a, a + kOeCodeCount, b); }

TEST_F(OeEngine9958, CallModeOpRunsTheRowsOperation) {
  EXPECT_EQ(CallModeOp(nullptr), -1);
  auto b = NewBlock<OeEngineBlock9958>();
  EXPECT_EQ(CallModeOp(b.get()), -1);
  // Clearing calcoe in a copy leaves the shared table intact for the other tests.
  OeModeDesc9958 noOp = Row(2);
  noOp.calcoe = nullptr;
  b = Block(&noOp, 1.0);
  EXPECT_EQ(CallModeOp(b.get()), -1);
  EXPECT_EQ(b->hiplus, 0);
  b = Block(&Row(2), 1.0);
  EXPECT_EQ(CallModeOp(b.get()), 0);
  EXPECT_GT(b->hiplus, 0);
  EXPECT_EQ(b->plan, FindOeBitPlan(Row(2)));
}

TEST_F(OeEngine9958, BlocksThatCannotBeComputedAreLeftAsTheyAre) {
  struct Case {
    const char* what;
    void (*spoil)(OeEngineBlock9958&, OeModeDesc9958&);
  };
  const Case cases[] = {
      {"frame rate 0", [](OeEngineBlock9958& b, OeModeDesc9958&) { b.framerate = 0; }},
      {"scan count 0", [](OeEngineBlock9958& b, OeModeDesc9958&) { b.scannum = 0; }},
      {"sub-frames 0", [](OeEngineBlock9958&, OeModeDesc9958& d) { d.subfrgs = 0; }},
      {"shift bits 0", [](OeEngineBlock9958&, OeModeDesc9958& d) { d.shiftbits = 0; }},
      {"no bit plan", [](OeEngineBlock9958&, OeModeDesc9958& d) { d.planidx = -1; }},
  };
  for (const Case& c : cases) {
    // Each case spoils its own copy of the row. The block points to that copy, so a change made
    // after Block() still reaches the engine.
    OeModeDesc9958 d = Row(2);
    auto b = Block(&d, 2.0);
    // 77 and 5 are markers: a run that got past the entry checks would overwrite them.
    b->hiplus = 77;
    b->graymax = 5;
    c.spoil(*b, d);
    // The 0 only says that the row had an operation to call, not that anything was computed.
    EXPECT_EQ(CallModeOp(b.get()), 0) << c.what;
    EXPECT_EQ(b->hiplus, 77) << c.what;
    EXPECT_EQ(b->graymax, 5) << c.what;
  }
  EXPECT_EQ(CalcOe9958(nullptr), nullptr);
}

TEST(OeEngine9958Tables, CodeStepsAndFlickerClocks) {
  // The pairs sit on both sides of the block edges. From 768 to 2816 there are eight blocks of 256
  // codes and the step goes from 4 to 1024, which is eight doublings. A negative code gets the
  // same step as one past the end.
  const std::pair<int32_t, int32_t> steps[] = {
      {0, 1},      {511, 1},     {512, 2},     {767, 2},     {768, 4},  {1023, 4},
      {2815, 512}, {2816, 1024}, {3071, 1024}, {3072, 2048}, {-1, 2048}};
  for (const auto& [x, step] : steps) EXPECT_EQ(CodeStep9958(x), step) << x;
  // Levels of 0 and below cost nothing, and levels above 8 cost the same 64 clocks as 8.
  const std::pair<int32_t, int32_t> flicker[] = {{-3, 0}, {0, 0},  {1, 4},  {2, 32},
                                                 {3, 40}, {4, 50}, {5, 52}, {6, 56},
                                                 {7, 60}, {8, 64}, {12, 64}};
  for (const auto& [f, clocks] : flicker) EXPECT_EQ(FlickerClocks9958(f), clocks) << f;
}

TEST_F(OeEngine9958, FlickerClocksComeOffTheSecondPass) {
  auto quiet = Block(&Row(2), 1.0);
  auto flicker = Block(&Row(2), 1.0);
  flicker->flicker = 12;
  // Both blocks get the same clock, so flicker is their only difference; its 12 lies past the last
  // level and counts as 64 clocks.
  quiet->sysclk = flicker->sysclk = 60 * (5000 + 16 * 32 * 200);
  CalcOe9958(quiet.get());
  CalcOe9958(flicker.get());
  // 64 clocks of every scan line and sub-frame: 64 fewer per line, 1 less base pulse clock
  // per 2 x 26 shift clocks.
  EXPECT_EQ(quiet->hiplus - flicker->hiplus, 1);
}

TEST_F(OeEngine9958, BelowOneR0TheTablesAreCopiedAndTheRowsConstantsKept) {
  // 0.99 is the edge case: rounding it to 1 would start the stretch.
  for (double r0scale : {0.0, 0.5, 0.99}) {
    auto b = Block(&Row(2), r0scale);
    CalcOe9958(b.get());
    EXPECT_TRUE(Same(b->oetblout, b->oetbl));
    EXPECT_TRUE(Same(b->oetblout2, b->oetblsrc));
    EXPECT_EQ(b->graymax, 1013);
    EXPECT_EQ(b->graystart, 1);
    EXPECT_EQ(b->startalign, 64.65);
    EXPECT_EQ(b->alignscale, 64.65);
  }
}

TEST_F(OeEngine9958, AnR0AboveFifteenCorrectsAsFifteenButStretchesByItsOwnValue) {
  auto b = Block(&Row(2), 20.0);
  CalcOe9958(b.get());
  // The ratio below divides by hiplus, so a zero has to end the test here.
  ASSERT_GT(b->hiplus, 0);
  const double f = (20.0 + b->hiplus) / b->hiplus;
  // The cast drops the fraction. With a hiplus of 8, f is 28 / 8 = 3.5 and 1013 / 3.5 = 289.4
  // becomes 289.
  EXPECT_EQ(b->graymax, static_cast<int32_t>(1013 / f));
  EXPECT_DOUBLE_EQ(b->startalign, 64.65 * f);
  EXPECT_FALSE(Same(b->oetblout, b->oetbl));
  EXPECT_NE(sandbox_.ReadFile("9958dbg.txt").find("R0fix = 45\r\n"), std::string::npos);
}

TEST_F(OeEngine9958, ShortRowTablesRepeatTheirLastEntry) {
  const std::vector<uint16_t> a = {1, 2, 3};
  const std::vector<uint16_t> bb = {9, 8};
  const std::vector<uint16_t> grey(256, 0xBFF);
  struct Case {
    int32_t oemode;
    const uint16_t* taba;
    int32_t tabanum;
    const uint16_t* tabb;
    int32_t tabbnum;
    uint32_t lastA, lastB;  // entries from the end of each table on
    uint16_t grey;
  };
  const std::vector<uint16_t> high = {0xBFF, 0x5FF};
  const Case cases[] = {
      {0, a.data(), 3, bb.data(), 2, 3, 8, 0xBFF},
      {0, a.data(), 0, nullptr, 2, 0, 0, 0xBFF},  // an empty or missing table reads 0
      {2, high.data(), 2, high.data(), 1, 0x5FF, 0x7FF, 0x7FF},  // oemode 2: 0xBFF is 0x7FF
      {3, high.data(), 2, high.data(), 1, 0x3FF, 0xBFF, 0xBFF},  // oemode 3: 0x5FF is 0x3FF
  };
  for (const Case& c : cases) {
    // Modes 0, 2 and 4 are rows with oemode 0, 2 and 3, so the copy brings the wanted oemode and
    // only its tables are replaced.
    OeModeDesc9958 d = Row(c.oemode == 0 ? 0 : (c.oemode == 2 ? 2 : 4));
    d.taba = c.taba;
    d.tabanum = c.tabanum;
    d.tabb = c.tabb;
    d.tabbnum = c.tabbnum;
    d.graytab256 = grey.data();
    auto b = Block(&d, 0.0);
    CalcOe9958(b.get());
    // The longest table here has three entries, so from index 3 on every entry must be a repeat:
    // {9, 8} gives 8 up to the end.
    for (uint32_t i = 3; i < kOeCodeCount; ++i) {
      ASSERT_EQ(b->oetblsrc[i], c.lastA) << c.oemode << " " << i;
      ASSERT_EQ(b->oetbl[i], c.lastB) << c.oemode << " " << i;
    }
    // All 256 grey entries are 0xBFF, so one index is enough to show that the grey table goes
    // through the same code change.
    EXPECT_EQ(b->graytab[100], c.grey) << c.oemode;
  }
}

TEST_F(OeEngine9958, OemodesZeroAndOneNeverStretch) {
  for (int32_t mode : {0, 1, 9, 12, 34}) {
    // An R0 of 5 is well above the limit of 1, so only the oemode can be what keeps the tables
    // unstretched.
    auto b = Block(&Row(mode), 5.0);
    CalcOe9958(b.get());
    EXPECT_TRUE(Same(b->oetblout, b->oetbl)) << mode;
    EXPECT_TRUE(Same(b->oetblout2, b->oetblsrc)) << mode;
    EXPECT_EQ(b->graymax, Row(mode).graymax) << mode;
    EXPECT_EQ(b->alignscale, Row(mode).alignscale) << mode;
  }
}

TEST(OeEngine9958Tables, GreyConstantsScaleByTheR0RatioInOemodesTwoAndThree) {
  struct Case {
    int32_t mode;  // row
    int32_t r0, hiplus;
    int32_t graymax;
    double factor;  // on startalign and alignscale
  };
  // With R0 2 and hiplus 10, 5394 / 1.2 = 4495, while startalign goes from 12 to 14.4 and
  // alignscale from 10 to 12. A zero R0 or hiplus leaves all three alone, which also avoids a
  // division by zero.
  const Case cases[] = {
      {2, 2, 10, 4495, 1.2},  // f = 12 / 10
      {4, 2, 10, 4495, 1.2},  // oemode 3
      {0, 2, 10, 5394, 1.0},  // oemode 0 keeps the row's values
      {2, 2, 0, 5394, 1.0},   // no base pulse: kept
      {2, 0, 10, 5394, 1.0},
  };
  for (const Case& c : cases) {
    auto b = NewBlock<OeEngineBlock9958>();
    b->desc = &Row(c.mode);
    b->graymax = 5394;
    b->startalign = 12.0;
    b->alignscale = 10.0;
    ScaleGrayAlign9958(b.get(), c.r0, c.hiplus);
    EXPECT_EQ(b->graymax, c.graymax) << c.mode;
    EXPECT_DOUBLE_EQ(b->startalign, 12.0 * c.factor) << c.mode;
    EXPECT_DOUBLE_EQ(b->alignscale, 10.0 * c.factor) << c.mode;
  }
}

TEST(OeEngine9958Tables, StretchWalksShrinkHighCodesAndGrowLowOnes) {
  auto b = NewBlock<OeEngineBlock9958>();
  b->desc = &Row(2);  // oemode 2: bits 13..15 mark a high-segment code
  std::vector<uint32_t> allHigh(kOeCodeCount), allLow(kOeCodeCount), out(kOeCodeCount),
      out2(kOeCodeCount);
  for (uint32_t i = 0; i < kOeCodeCount; ++i) {
    // Indexes stay below 0x2000, so the mark in bit 13 never overlaps them and each entry still
    // tells its place: 5 becomes 0x2005.
    allHigh[i] = 0x2000 | i;
    allLow[i] = i;
  }
  // f = (4 + 4) / 4 = 2.
  ResampleOe9958(b.get(), 4, 4, allHigh.data(), allLow.data(), out.data(), out2.data());
  // At f = 2 the walk takes every second source entry. Up to i = 255 the source index 2 x i stays
  // below 512, where the code step is 1.
  for (uint32_t i = 0; i < 256; ++i) ASSERT_EQ(out[i], allHigh[2 * i]) << i;
  EXPECT_EQ(out[3000], allHigh[3071]) << "the source runs out: its last entry repeats";
  EXPECT_EQ(out[3071], allHigh[3071]);
  // Low codes grow instead: the source index moves by a half per entry and rounds up, so 1 / 2
  // gives 1, 2 / 2 gives 1 and 3 / 2 gives 2.
  const uint32_t grown[] = {0, 1, 1, 2, 2, 3, 3};
  for (uint32_t i = 0; i < 7; ++i) EXPECT_EQ(out2[i], grown[i]) << i;

  // Codes the taba walk does not weight take their own step; it never reads entry 3071.
  ResampleOe9958(b.get(), 4, 4, allLow.data(), allHigh.data(), out.data(), out2.data());
  // With the sources swapped, neither walk meets the kind of code it stretches, so both outputs
  // follow their sources one to one, apart from the last entry of out2.
  for (uint32_t i = 0; i < 3071; ++i) ASSERT_EQ(out2[i], allHigh[i]) << i;
  EXPECT_EQ(out2[3071], allHigh[3070]);
  for (uint32_t i = 0; i < kOeCodeCount; ++i)
    ASSERT_EQ(out[i], allLow[i]) << "tabb walk, low codes";
}

TEST_F(OeEngine9958, EveryModeRowRunsWithEveryR0) {
  for (size_t row = 0; row < kOeModeRows9958; ++row) {
    const OeModeDesc9958& d = OeModeTable9958[row];
    for (int32_t r0 = 1; r0 <= 20; ++r0) {
      auto b = Block(&d, r0);
      // R0 from 1 to 20 takes flicker through 0 to 9 twice, which includes no flicker and a level
      // above 8.
      b->flicker = r0 % 10;
      ASSERT_EQ(CallModeOp(b.get()), 0);
      const std::string name = "mode " + std::to_string(d.mode) + " r0 " + std::to_string(r0);
      EXPECT_GT(b->hiplus, 0) << name;
      EXPECT_EQ(b->oehinum, d.oehinum) << name;
      EXPECT_EQ(b->r0num, d.r0num) << name;
      EXPECT_GT(b->graymax, 0) << name;
      // The grey maximum is divided by a ratio of at least 1, so it can shrink but never pass the
      // row's value.
      EXPECT_LE(b->graymax, d.graymax) << name;
      for (uint32_t i = 0; i < 512; ++i) {
        // dm0 and dm0s interleave the first 1024 codes, with code i at 2 x i and code i + 512
        // right after it: dm0[1] is oetblout[512] and dm0s[2] is oetblout2[1].
        ASSERT_EQ(b->dm0[2 * i + 1], b->oetblout[i + 512]) << name;
        ASSERT_EQ(b->dm0s[2 * i], b->oetblout2[i]) << name;
      }
      for (uint32_t i = 0; i < kOeDmCount; ++i) {
        ASSERT_EQ(b->dm1[i], b->oetblout[1024 + i]) << name;
        ASSERT_EQ(b->dm2s[i], b->oetblout2[2048 + i]) << name;
      }
    }
  }
}

}  // namespace
}  // namespace lp
