// Reading the fix value and fix mode back from the image, and the globals it refreshes.
#include <gtest/gtest.h>

#include <string>

#include "api/column/fix_value.h"
#include "api/column/state.h"
#include "core/image.h"
#include "core/state.h"

namespace lp {
namespace {

struct FixCase {
  const char* name;
  uint32_t chip;
  uint16_t word1015;
  uint16_t word1019;
  uint16_t word1026;
  uint32_t mode;   // output; 555 when not written
  double value;    // output
  uint32_t fixMode;    // m_nFixMode afterwards (starts at 11)
  uint32_t fixMode12;  // m_nFixMode12 afterwards (starts at 22)
  double r0Scale;      // m_dR0Scale afterwards (starts at 3.5)
};

class GetFixValueTest : public ::testing::TestWithParam<FixCase> {};

TEST_P(GetFixValueTest, ReadsAndRefreshesByChip) {
  const FixCase& c = GetParam();
  nchipID = c.chip;
  bLoad = 1;
  usMain[1015] = c.word1015;
  usMain[1019] = c.word1019;
  usMain[1026] = c.word1026;
  m_nFixMode = 11;
  m_nFixMode12 = 22;
  m_dR0Scale = 3.5;
  uint32_t mode = 555;
  double value = -1.0;
  EXPECT_EQ(GetFixValue(&mode, &value), LP_OK);
  EXPECT_EQ(mode, c.mode);
  EXPECT_EQ(value, c.value);
  EXPECT_EQ(m_nFixMode, c.fixMode);
  EXPECT_EQ(m_nFixMode12, c.fixMode12);
  EXPECT_EQ(m_dR0Scale, c.r0Scale);
}

const FixCase kFixCases[] = {
    {"Chip12NotScaled", 12, 9, 1, 0, 1, 9.0, 11, 1, 9.0},
    {"Chip17NotScaled", 17, 7, 2, 0, 2, 7.0, 11, 22, 7.0},
    {"Chip8KeepsNoMode", 8, 6, 2, 0, 555, 6.0, 11, 22, 6.0},
    {"Chip24", 24, 250, 3, 0, 3, 2.5, 3, 22, 2.5},
    {"Chip36", 36, 50, 0, 0, 0, 0.5, 0, 22, 0.5},
    {"Chip20ModeFromWord1026", 20, 450, 9, 0x0042, 8, 4.5, 8, 22, 4.5},
    {"Chip22ModeFromWord1026", 22, 100, 9, 0xFFF8, 0x1FFF, 1.0, 0x1FFF, 22, 1.0},
    {"GenericRaisedTo1", 6, 50, 4, 0, 4, 1.0, 4, 22, 1.0},
    {"GenericNothingSetKeepsGlobals", 4, 50, 0, 0, 0, 1.0, 11, 22, 3.5},
    {"GenericModeZeroOtherValue", 7, 125, 0, 0, 0, 1.25, 0, 22, 1.25},
};

INSTANTIATE_TEST_SUITE_P(Chips, GetFixValueTest, ::testing::ValuesIn(kFixCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GetFixValue, StatusBeforeAnyRead) {
  usMain[1015] = 400;
  usMain[1019] = 3;
  uint32_t mode = 555;
  double value = -1.0;

  // 990X chips forward before the load test; without a 990X image the family answers 5.
  nchipID = 16;
  bLoad = 0;
  EXPECT_EQ(GetFixValue(&mode, &value), LP_NOT_LOADED);
  EXPECT_EQ(mode, 555u);

  nchipID = 6;
  EXPECT_EQ(GetFixValue(&mode, &value), LP_NOT_LOADED);
  bLoad = 1;
  EXPECT_EQ(GetFixValue(nullptr, &value), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetFixValue(&mode, nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(mode, 555u);
  EXPECT_EQ(value, -1.0);
  EXPECT_EQ(m_dR0Scale, 0.0);
  EXPECT_EQ(GetFixValue(&mode, &value), LP_OK);
  EXPECT_EQ(value, 4.0);
}

}  // namespace
}  // namespace lp
