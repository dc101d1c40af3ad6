// VC registers of chips 14 and 32.
#include <gtest/gtest.h>

#include <string>

#include "family990x/engine_9001.h"
#include "family990x/state.h"
#include "ledparam/family990x.h"
#include "support/image990x.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::Bits0x;
using test::SelectAndLoad990X;

// Drives the setter and getter pair Set9832VC900x and Get9832VC900x through the register image
// usMain0x. Nearly every test selects and loads a chip, sets an index, checks the raw words and
// then reads the value back, so the load has to come first. What an index means depends on the
// chip: plain bit fields on 32 and 38, two bits and a mode with its code on 14, a divider with a
// level on 34 and 35. The mode tests also share the timing globals and m_TimingPara9001 with the
// engine.
TEST(VC900x, NeedsALoadAndChip14Or32) {
  uint32_t o1 = 9, o2 = 9, o3 = 9;
  iniDLL990X(32);
  EXPECT_EQ(Set9832VC900x(0, 1, 0, 0), LP_NOT_LOADED);
  EXPECT_EQ(Get9832VC900x(0, &o1, &o2, &o3), LP_NOT_LOADED);
  // These chips load without error, so the refusal comes from the chip check and not from a
  // missing load.
  for (uint32_t chip : {16u, 26u}) {
    ASSERT_EQ(SelectAndLoad990X(chip), LP_OK);
    EXPECT_EQ(Set9832VC900x(0, 1, 0, 0), LP_NOT_FOR_CHIP);
    EXPECT_EQ(Get9832VC900x(0, &o1, &o2, &o3), LP_NOT_FOR_CHIP);
  }
  // Still the starting 9: neither kind of refusal writes to the outputs.
  EXPECT_EQ(o1, 9u);
  ASSERT_EQ(SelectAndLoad990X(32), LP_OK);
  EXPECT_EQ(Get9832VC900x(0, &o1, nullptr, &o3), LP_OUT_OF_RANGE);
}

struct Field32Case {
  const char* name;
  // Picks chip 38 instead of 32; indices 6 and 7 have a field only there.
  bool is9026;
  int32_t index;
  int32_t x;
  int32_t word;
  uint16_t stored;  // the word afterwards, from 0
};

class VCFields9001H : public ::testing::TestWithParam<Field32Case> {};

TEST_P(VCFields9001H, WritesTheValueBitReversedAndReadsItBack) {
  const Field32Case& c = GetParam();
  ASSERT_EQ(SelectAndLoad990X(c.is9026 ? 38 : 32), LP_OK);
  // The two 5s must have no effect: these fields take x alone, and the getter gives 0 for the
  // other two outputs.
  ASSERT_EQ(Set9832VC900x(c.index, c.x, 5, 5), LP_OK);
  EXPECT_EQ(usMain0x[c.word], c.stored);
  uint32_t o1 = 9, o2 = 9, o3 = 9;
  ASSERT_EQ(Get9832VC900x(c.index, &o1, &o2, &o3), LP_OK);
  EXPECT_EQ(o1, static_cast<uint32_t>(c.x));
  EXPECT_EQ(o2, 0u);
  EXPECT_EQ(o3, 0u);
}

// The reversal is within the field's own width. For i5, 6 is 110 in three bits, reversed 011, and
// 3 << 7 is 0x0180. For i7, 1 moves to the top of ten bits, 0x0200.
INSTANTIATE_TEST_SUITE_P(
    Table, VCFields9001H,
    ::testing::Values(Field32Case{"i0_word68_bit0", false, 0, 1, 68, 0x0001},
                      Field32Case{"i1_word70_bits1_3", false, 1, 1, 70, 0x0008},
                      Field32Case{"i2_word72_bit2", false, 2, 1, 72, 0x0004},
                      Field32Case{"i3_word73_bit0", false, 3, 1, 73, 0x0001},
                      Field32Case{"i4_word77_bit0", false, 4, 1, 77, 0x0001},
                      Field32Case{"i5_word78_bits7_9", false, 5, 6, 78, 0x0180},
                      Field32Case{"i6_9026_word70_bit0", true, 6, 1, 70, 0x0001},
                      Field32Case{"i7_9026_word79_bits0_9", true, 7, 1, 79, 0x0200},
                      Field32Case{"i7_9026_all_ten_bits", true, 7, 1023, 79, 0x03FF}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VC9001H, The9026FieldsAndOtherIndicesDoNothingElsewhere) {
  ASSERT_EQ(SelectAndLoad990X(32), LP_OK);
  // An index without a field still returns LP_OK, so only the untouched outputs tell a caller that
  // nothing was read.
  for (int32_t index : {6, 7, 8, -1}) {
    EXPECT_EQ(Set9832VC900x(index, 1, 0, 0), LP_OK) << index;
    uint32_t o1 = 9, o2 = 9, o3 = 9;
    EXPECT_EQ(Get9832VC900x(index, &o1, &o2, &o3), LP_OK);
    EXPECT_EQ(o1, 9u);
  }
  // Words 70 and 79 are where indices 6 and 7 would land on chip 38.
  EXPECT_EQ(usMain0x[70], 0);
  EXPECT_EQ(usMain0x[79], 0);
}

TEST(VC9001H, AValueItsFieldCannotHoldIsRefused) {
  ASSERT_EQ(SelectAndLoad990X(38), LP_OK);
  // All ones except bits 7 to 9, the field of index 5, so both a stray write there and a cleared
  // neighbour would show.
  usMain0x[78] = 0xFC7F;
  // 8 is the first value too wide for three bits, as 2 is for one bit and 1024 for ten.
  EXPECT_EQ(Set9832VC900x(5, 8, 0, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(Set9832VC900x(5, -1, 0, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(Set9832VC900x(0, 2, 0, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(Set9832VC900x(7, 1024, 0, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(usMain0x[78], 0xFC7F);
  EXPECT_EQ(usMain0x[68], 0);
  EXPECT_EQ(usMain0x[79], 0);
}

TEST(VC9001, BitsZeroAndOneInWords71And72) {
  ASSERT_EQ(SelectAndLoad990X(14), LP_OK);
  ASSERT_EQ(Set9832VC900x(0, 1, 0, 0), LP_OK);
  ASSERT_EQ(Set9832VC900x(1, 1, 0, 0), LP_OK);
  // On chip 14 both indices use bit 9, each in a word of its own, so clearing index 1 below leaves
  // index 0 at 1.
  EXPECT_EQ(usMain0x[71], 0x0200);
  EXPECT_EQ(usMain0x[72], 0x0200);
  EXPECT_EQ(Set9832VC900x(1, 2, 0, 0), LP_OUT_OF_RANGE);
  ASSERT_EQ(Set9832VC900x(1, 0, 0, 0), LP_OK);
  uint32_t o1 = 9, o2 = 9, o3 = 9;
  ASSERT_EQ(Get9832VC900x(0, &o1, &o2, &o3), LP_OK);
  EXPECT_EQ(o1, 1u);
  EXPECT_EQ(o2, 0u);
  EXPECT_EQ(o3, 0u);
  ASSERT_EQ(Get9832VC900x(1, &o1, &o2, &o3), LP_OK);
  EXPECT_EQ(o1, 0u);
  o1 = 9;
  EXPECT_EQ(Get9832VC900x(4, &o1, &o2, &o3), LP_OK);
  EXPECT_EQ(o1, 9u);
}

class VCMode9001 : public test::SandboxTest {
 protected:
  void SetUp() override {
    test::SandboxTest::SetUp();
    ASSERT_EQ(SelectAndLoad990X(14), LP_OK);
    // 125 MHz / 4 at 60 Hz: 1017.25 units per frame times deltaK 1 + 10 x 0.01, in splits of
    // 121 units: VC code 9 (an increment of 0.02 would give 10).
    Tsclk0x = 125;
    frequence0x = 4;
    m_nFieldFrequence0x = 60;
    m_nMinPulse0x = 1;
    m_dDeltaK0x = 1.0;
    m_nHighBitsNum0x = 11;
    m_nBrightBF0x = 100;
    m_dGammaPara0x = 2.2;
  }
};

TEST_F(VCMode9001, ModeOffWritesTheEngineCode) {
  // Bits 2 to 5, the code's place, start clear and all others set, so the check below also proves
  // that the neighbours survive.
  usMain0x[73] = 0xFFC3;
  ASSERT_EQ(Set9832VC900x(2, 2, 15, 0), LP_OK) << "x AND 1 is the flag: 0, y unused";
  EXPECT_EQ(m_nVCMode0x, 0u);
  EXPECT_EQ(usMain0x[1067], 0);
  EXPECT_EQ(usMain0x[73], 0xFFC3 | (9 << 2));
  EXPECT_EQ(m_TimingPara9001.splitCount, 9);
  uint32_t o1 = 9, o2 = 0, o3 = 0;
  ASSERT_EQ(Get9832VC900x(2, &o1, &o2, &o3), LP_OK);
  EXPECT_EQ(o1, 0u);
  // o2 is the code in the word and o3 the engine's own result; they agree because mode 0 stores
  // that result.
  EXPECT_EQ(o2, 9u);
  EXPECT_EQ(o3, 9u);
}

TEST_F(VCMode9001, ModeOnWritesTheGivenCode) {
  ASSERT_EQ(Set9832VC900x(2, 1, 10, 0), LP_OK);
  EXPECT_EQ(m_nVCMode0x, 1u);
  EXPECT_EQ(usMain0x[1067], 1);
  EXPECT_EQ(Bits0x(73, 2, 5), 10u);
  uint32_t o1 = 0, o2 = 0, o3 = 0;
  ASSERT_EQ(Get9832VC900x(2, &o1, &o2, &o3), LP_OK);
  EXPECT_EQ(o1, 1u);
  EXPECT_EQ(o2, 10u) << "read before the engine runs";
  // With the mode on the two differ: 10 was given, 9 is what the engine works out.
  EXPECT_EQ(o3, 9u);
  // A code wider than its four bits is refused, the mode untouched.
  EXPECT_EQ(Set9832VC900x(2, 1, 16, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(Set9832VC900x(2, 1, -1, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(Bits0x(73, 2, 5), 10u);
}

TEST_F(VCMode9001, NoEngineRunWithoutADividerOrFieldRate) {
  // A marker for an earlier result: a run with the fixture's values would replace it with 9.
  m_TimingPara9001.splitCount = 5;
  usMain0x[2048] = 0xBEEF;
  // One input is zero in each round, so either alone must stop the run.
  for (bool zeroDivider : {true, false}) {
    frequence0x = zeroDivider ? 0 : 4;
    m_nFieldFrequence0x = zeroDivider ? 60 : 0;
    ASSERT_EQ(Set9832VC900x(2, 0, 0, 0), LP_OK);
    EXPECT_EQ(Bits0x(73, 2, 5), 5u) << "the last run's code";
    EXPECT_EQ(usMain0x[2048], 0xBEEF) << "no engine output";
    uint32_t o1 = 0, o2 = 0, o3 = 0;
    ASSERT_EQ(Get9832VC900x(2, &o1, &o2, &o3), LP_OK);
    EXPECT_EQ(o3, 5u);
  }
}

TEST(VCLevel9001B, DividerAndLevelCodeIntoAllThreeColumns) {
  ASSERT_EQ(SelectAndLoad990X(35), LP_OK);
  usMain0x[6] = 0x1000;  // k = 1: words 90..92
  usMain0x[2] = 0x00FF;
  ASSERT_EQ(Set9832VC900x(3, 256, 100, 0), LP_OK);
  EXPECT_EQ(usMain0x[2], 0x00FF) << "256 is written as 0";
  EXPECT_EQ(usMain0x[90], 0x003F);
  EXPECT_EQ(usMain0x[91], 0x003F);
  EXPECT_EQ(usMain0x[92], 0x003F);
  EXPECT_EQ(usMain0x[68], 0) << "the current bits stay";
  uint32_t o1 = 9, o2 = 9, o3 = 9;
  ASSERT_EQ(Get9832VC900x(3, &o1, &o2, &o3), LP_OK);
  // The divider does not survive the round trip: 256 reads back as 0.
  EXPECT_EQ(o1, 0u);
  EXPECT_EQ(o2, 100u);
  EXPECT_EQ(o3, 0u);
  // 50 % is code 32, read back as 51 %.
  ASSERT_EQ(Set9832VC900x(3, 8, 50, 0), LP_OK);
  // Full level is code 63, so 50 % is 31.5, stored as 32, and 32 of 63 is 50.8 %.
  ASSERT_EQ(Get9832VC900x(3, &o1, &o2, &o3), LP_OK);
  EXPECT_EQ(o1, 8u);
  EXPECT_EQ(o2, 51u);
}

struct LevelRangeCase {
  const char* name;
  uint32_t chip;
  int32_t x;
  int32_t y;
};

class VCLevelRange : public ::testing::TestWithParam<LevelRangeCase> {};

TEST_P(VCLevelRange, OutOfRangeGives7AndChangesNothing) {
  const LevelRangeCase& c = GetParam();
  ASSERT_EQ(SelectAndLoad990X(c.chip), LP_OK);
  EXPECT_EQ(Set9832VC900x(3, c.x, c.y, 0), LP_CANNOT_COMPUTE);
  // Covers word 2 as well: a good divider with a bad level must not be half written.
  for (int32_t w = 0; w < 128; ++w) EXPECT_EQ(usMain0x[w], 0) << w;
}

// Each case breaks one limit: x below 8 or above 256, y above 255 on chip 34, y outside 0 to 100
// on chip 35.
INSTANTIATE_TEST_SUITE_P(Cases, VCLevelRange,
                         ::testing::Values(LevelRangeCase{"b9025_x_7", 34, 7, 0},
                                           LevelRangeCase{"b9025_x_257", 34, 257, 0},
                                           LevelRangeCase{"b9025_y_256", 34, 8, 256},
                                           LevelRangeCase{"b9001B_y_101", 35, 8, 101},
                                           LevelRangeCase{"b9001B_y_negative", 35, 8, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VCLevel9025, TheLevelItselfByTableB) {
  ASSERT_EQ(SelectAndLoad990X(34), LP_OK);
  // k = 0: words 88, 89, 90 and 95 stand for 68, 69, 70 and 75. 200 has bits 3, 6 and 7.
  ASSERT_EQ(Set9832VC900x(3, 100, 200, 0), LP_OK);
  EXPECT_EQ(Bits0x(2, 8, 15), 100u);
  // Bits 6 and 7 of 200 make 0x00C0 here; bit 3 lies in another word and is covered by the
  // read-back.
  EXPECT_EQ(usMain0x[95], 0x00C0);
  EXPECT_EQ(usMain0x[75], 0);
  uint32_t o1 = 0, o2 = 0, o3 = 9;
  ASSERT_EQ(Get9832VC900x(3, &o1, &o2, &o3), LP_OK);
  EXPECT_EQ(o1, 100u);
  EXPECT_EQ(o2, 200u);
  EXPECT_EQ(o3, 0u);
  ASSERT_EQ(Set9832VC900x(3, 8, 255, 0), LP_OK);
  ASSERT_EQ(Get9832VC900x(3, &o1, &o2, &o3), LP_OK);
  EXPECT_EQ(o2, 255u);
}

TEST(VCLevel9001, ThePlain9001HasNoLevel) {
  ASSERT_EQ(SelectAndLoad990X(14), LP_OK);
  // Both values are beyond the limits of chips 34 and 35, yet the result is LP_OK, as index 3 is
  // ignored here.
  EXPECT_EQ(Set9832VC900x(3, 7, 500, 0), LP_OK);
  EXPECT_EQ(Set9832VC900x(3, 100, 50, 0), LP_OK);
  EXPECT_EQ(usMain0x[2], 0);
  uint32_t o1 = 9, o2 = 9, o3 = 9;
  EXPECT_EQ(Get9832VC900x(3, &o1, &o2, &o3), LP_OK);
  EXPECT_EQ(o1, 9u);
  EXPECT_EQ(o2, 9u);
}

}  // namespace
}  // namespace lp
