// The row-OE words and the OE limit words of chip ids 12 and 17.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>

#include "core/image.h"
#include "core/timing_state.h"
#include "oe/row_oe_regs.h"
#include "params/column.h"
#include "params/timing.h"

namespace lp {
namespace {

// Checks the register words that SetRowOeRegs and SetOeLimitRegs build from global timing values.
// The tests write globals such as m_nOEHiLevel, call one of the two functions and read the image
// back through MainWord. A count word holds a 13-bit count above three low bits, which Count and
// Low3 split: 0x00B2 gives 22 and 2. The globals outlive a test, so SetRowOeRegsTest resets the
// image and its inputs first, while SetOeLimitRegsTest sets mode, levels and both words in the
// test body.
uint32_t Count(int64_t w) { return MainWord(w) >> 3; }
uint32_t Low3(int64_t w) { return MainWord(w) & 7u; }

class SetRowOeRegsTest : public ::testing::Test {
 protected:
  // Levels 5 and 6 sum to 11, the base of the expected counts: 22 with multiplier 2. Mode 0 yields
  // row-chip code 4, hence low bits 2 in the odd words whatever the start colours hold.
  void SetUp() override {
    std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
    m_nOEHiLevel = 5;
    m_nOELoLevel = 6;
    m_nKbWhole = 0;
    m_nKbRest = 0;
    m_n9739Mode = 0;
    m_nIPCamPara[0] = 0;
    m_DefaultPara.nSubFrames = 32;
  }
};

TEST_F(SetRowOeRegsTest, CountsOfTheLevelsTimesTheMultiplier) {
  SetRowOeRegs(2);
  for (int p = 0; p < 64; ++p) {
    ASSERT_EQ(Count(1921 + 2 * p), 22u) << p;
    ASSERT_EQ(Low3(1921 + 2 * p), 2u) << p;  // row-chip code 4
    ASSERT_EQ(MainWord(1920 + 2 * p), 2u) << p;
  }
  EXPECT_EQ(Count(481), 22u);
  EXPECT_EQ(Count(446), 17u);
  EXPECT_EQ(Count(472), 17u);
  EXPECT_EQ(Count(471), 17u);  // no row-OE width
  EXPECT_EQ(Count(479), 17u);
  for (int w : {438, 439, 440, 441}) EXPECT_EQ(MainWord(w), 88u) << w;
  EXPECT_EQ(MainWord(20), 0x4000u);  // each sub-frame twice
}

TEST_F(SetRowOeRegsTest, TheFirstPairsTakeTheBlankingRest) {
  m_nKbRest = 3;
  m_nKbWhole = 1;
  SetRowOeRegs(1);
  // The base is 11 x 1 plus m_nKbWhole, so 12; the rest of 3 adds one to pairs 0, 1 and 2.
  for (int p = 0; p < 64; ++p) ASSERT_EQ(Count(1921 + 2 * p), p < 3 ? 13u : 12u) << p;
  EXPECT_EQ(MainWord(20), 0u);
}

TEST_F(SetRowOeRegsTest, RowChipCodeSelectsTheLowBitsOfTheOddWords) {
  struct Case {
    uint32_t mode, green, blue;
    uint32_t low;
  };
  // Grouped types: code (green & 1) << 1 | (blue >> 1) & 1; single types 0; others 4. Codes
  // 0, 1 and 3 give 6.
  const Case cases[] = {{6, 0, 0, 6},  {7, 0, 2, 6}, {8, 1, 0, 2},
                        {21, 1, 2, 6}, {2, 1, 2, 6}, {0, 0, 0, 2}};
  for (const Case& c : cases) {
    m_n9739Mode = c.mode;
    m_nStartColor[1] = c.green;
    m_nStartColor[2] = c.blue;
    SetRowOeRegs(1);
    EXPECT_EQ(Low3(1921), c.low) << c.mode;
    EXPECT_EQ(Low3(2047), c.low) << c.mode;
  }
}

TEST_F(SetRowOeRegsTest, BlankingWordsClearedWhenWord38IsSet) {
  // The loop must include word 38, since its nonzero value triggers the clearing; the next test
  // stops at 37.
  for (int w = 20; w <= 38; ++w) SetMainWord(w, 0x1234);
  SetRowOeRegs(2);
  for (int w = 21; w <= 38; ++w) EXPECT_EQ(MainWord(w), 0u) << w;
  EXPECT_EQ(MainWord(20), 0xC000u);  // 0x8000, then bit 14 for two passes
}

TEST_F(SetRowOeRegsTest, BlankingWordsKeptWhenWord38IsClear) {
  for (int w = 20; w < 38; ++w) SetMainWord(w, 0x1234);
  m_DefaultPara.nSubFrames = 64;
  m_nIPCamPara[0] = 1;
  SetRowOeRegs(2);
  for (int w = 21; w < 38; ++w) EXPECT_EQ(MainWord(w), 0x1234u) << w;
  EXPECT_EQ(MainWord(20), 0x1234u);  // bit 14 stays 0 with all 64 sub-frames
  EXPECT_EQ(MainWord(441), 0u);      // left alone with the IP camera on
}

TEST_F(SetRowOeRegsTest, CountsSaturateAtTheFieldMaximum) {
  // The sum 11000 exceeds 13 bits even undoubled, so word 438, which takes no multiplier,
  // saturates too: 8191 << 3 is 0xFFF8.
  m_nOEHiLevel = 5000;
  m_nOELoLevel = 6000;
  SetRowOeRegs(2);
  EXPECT_EQ(Count(481), 8191u);
  EXPECT_EQ(Count(1921), 8191u);
  EXPECT_EQ(Low3(1921), 2u);  // the bits below the count are kept
  EXPECT_EQ(MainWord(438), 0xFFF8u);
}

// Each expected count is the larger of the mode's limit and hi + lo: mode 1 gives 16 and 30 for
// sum 11, but 20 and 30 for sum 20.
struct LimitCase {
  uint32_t mode;
  uint32_t hi, lo;
  uint32_t w480, w481;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
  *os << "mode " << c.mode << " hi+lo " << c.hi + c.lo;
}

class SetOeLimitRegsTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(SetOeLimitRegsTest, LimitsOfTheRowModeAtLeastTheLevels) {
  const LimitCase& c = GetParam();
  m_n481Mode = c.mode;
  m_nOEHiLevel = c.hi;
  m_nOELoLevel = c.lo;
  // Nonzero low bits show that only the count is replaced: count 20 over 5 reads 165.
  SetMainWord(480, 5);
  SetMainWord(481, 3);
  SetOeLimitRegs();
  EXPECT_EQ(MainWord(480), c.w480 * 8 + 5);
  EXPECT_EQ(MainWord(481), c.w481 * 8 + 3);
}

INSTANTIATE_TEST_SUITE_P(Modes, SetOeLimitRegsTest,
                         ::testing::Values(LimitCase{0, 10, 10, 20, 20}, LimitCase{1, 5, 6, 16, 30},
                                           LimitCase{1, 10, 10, 20, 30},
                                           LimitCase{2, 10, 10, 20, 62}, LimitCase{3, 5, 6, 30, 62},
                                           LimitCase{3, 40, 30, 70, 70},
                                           LimitCase{7, 5000, 5000, 8191, 8191}),
                         [](const ::testing::TestParamInfo<LimitCase>& info) {
                           // Mode and sum together must stay unique, as GoogleTest rejects
                           // duplicate parameter names.
                           return "Mode" + std::to_string(info.param.mode) + "Sum" +
                                  std::to_string(info.param.hi + info.param.lo);
                         });

}  // namespace
}  // namespace lp
