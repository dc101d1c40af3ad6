// The sun switch and value of chips 8, 12 and 17: the image words, the blanking re-solve on a
// changed switch, and the chips and row-decoder types without them.
#include <gtest/gtest.h>

#include <string>

#include "api/column/column_setting_support.h"
#include "ledparam.h"

namespace lp {
namespace {

using test::RawBits;
using test::SelectChip;

TEST(SetSunPara, OnlyAChangedSwitchReSolvesTheBlankingTime) {
  SelectChip(8, 0, 3);
  SetMainWord(1013, 0xBEEF);
  EXPECT_EQ(SetSunPara(1, 0.5), LP_OK);
  EXPECT_EQ(MainWord(966), 50u);
  EXPECT_EQ(RawBits(967, 0, 0), 1u);
  EXPECT_NE(MainWord(1013), 0xBEEFu);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);

  SetMainWord(1013, 0xBEEF);
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetSunPara(1, 0.6), LP_OK);
  EXPECT_EQ(MainWord(966), 60u);
  EXPECT_EQ(MainWord(1013), 0xBEEFu);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);

  // The same pair again changes nothing.
  bUnchangedSinceLoad = 1;
  SetMainWord(966, 0);
  EXPECT_EQ(SetSunPara(1, 0.6), LP_OK);
  EXPECT_EQ(MainWord(966), 0u);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST(SetSunPara, TheValueWordTakesTheLow16BitsOfTheTruncatedValue) {
  struct Case {
    double value;
    uint16_t word;
  };
  const Case cases[] = {{1.239, 123}, {660.0, 464}, {-0.5, 0xFFCE}, {1e300, 0xFFFF}};
  SelectChip(12);
  for (const Case& c : cases) {
    EXPECT_EQ(SetSunPara(0, c.value), LP_OK);
    EXPECT_EQ(MainWord(966), c.word) << c.value;
  }
}

TEST(SetSunPara, ASwitchAbove1IsRefused) {
  SelectChip(17);
  EXPECT_EQ(SetSunPara(2, 0.5), LP_OUT_OF_RANGE);
  EXPECT_EQ(MainWord(966), 0u);
  EXPECT_EQ(MainWord(967), 0u);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

struct UnservedCase {
  const char* name;
  uint32_t chip, rowType;
};

class SunParaUnservedTest : public ::testing::TestWithParam<UnservedCase> {};

TEST_P(SunParaUnservedTest, ChangesAndReadsNothing) {
  const UnservedCase& c = GetParam();
  SelectChip(c.chip, 0, c.rowType);
  SetMainWord(966, 125);
  SetMainWord(967, 1);
  EXPECT_EQ(SetSunPara(0, 0.5), LP_OK);
  EXPECT_EQ(SetSunPara(2, 0.5), LP_OK);
  EXPECT_EQ(MainWord(966), 125u);
  EXPECT_EQ(MainWord(967), 1u);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  uint32_t sunSwitch = 7;
  double value = 9.0;
  EXPECT_EQ(GetSunPara(&sunSwitch, &value), LP_OK);
  EXPECT_EQ(sunSwitch, 7u);
  EXPECT_EQ(value, 9.0);
}

const UnservedCase kUnservedCases[] = {
    {"Chip7", 7, 0},          {"Chip20", 20, 0},        {"Chip8Type2", 8, 2},
    {"Chip12Type10", 12, 10}, {"Chip17Type11", 17, 11},
};

INSTANTIATE_TEST_SUITE_P(Chips, SunParaUnservedTest, ::testing::ValuesIn(kUnservedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GetSunPara, ReloadsThePairFromTheImage) {
  SelectChip(8, 0, 3);
  SetMainWord(966, 125);
  SetMainWord(967, 0xFFFF);
  uint32_t sunSwitch = 7;
  double value = 0.0;
  EXPECT_EQ(GetSunPara(&sunSwitch, &value), LP_OK);
  EXPECT_EQ(sunSwitch, 1u);
  EXPECT_EQ(value, 1.25);
  EXPECT_EQ(m_nSunSwitch, 1u);
  EXPECT_EQ(m_dSunValue, 1.25);
  // The reloaded pair is what a setter compares with.
  EXPECT_EQ(SetSunPara(1, 1.25), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST(GetSunPara, NeedsAnImageAndOutputs) {
  SelectChip(8);
  uint32_t sunSwitch = 7;
  double value = 9.0;
  EXPECT_EQ(GetSunPara(nullptr, &value), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetSunPara(&sunSwitch, nullptr), LP_OUT_OF_RANGE);
  bLoad = 0;
  EXPECT_EQ(SetSunPara(1, 0.5), LP_NOT_LOADED);
  EXPECT_EQ(GetSunPara(&sunSwitch, &value), LP_NOT_LOADED);
  EXPECT_EQ(sunSwitch, 7u);
  EXPECT_EQ(value, 9.0);
  EXPECT_EQ(MainWord(966), 0u);
}

}  // namespace
}  // namespace lp
