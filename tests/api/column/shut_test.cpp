// The Shut setting: the code table, the driver-block word groups by chip, row-decoder type and
// control card, chip 20's level word and the refusals.
#include <gtest/gtest.h>

#include <string>

#include "api/column/column_setting_support.h"
#include "ledparam.h"
#include "regfields/blank_code_table.h"

namespace lp {
namespace {

using test::DriverBits;
using test::SelectChip;
using test::Triple;

TEST(ShutCodeTable, FollowsTheShiftRegisterAndEndsWith31) {
  uint32_t code = 0;
  for (uint32_t level = 0; level < 31; ++level) {
    EXPECT_EQ(m_nBlankCodeTable[level], code) << "level " << level;
    code = (code >> 1) + 16 * (1 - ((code & 1) ^ ((code >> 3) & 1)));
  }
  EXPECT_EQ(m_nBlankCodeTable[31], 31u);
}

struct ShutCase {
  const char* name;
  uint32_t chip, version, rowType, card;
  Triple set;
  int32_t firstWord;      // offset of the first code word written
  uint32_t written[3];    // codes in that word and the two after it
  int32_t untouchedWord;  // offset of a word group that must stay 0 (-1: none)
  Triple readBack;
};

class SetShutTest : public ::testing::TestWithParam<ShutCase> {};

TEST_P(SetShutTest, WritesCodesAndReadsLevelsBack) {
  const ShutCase& c = GetParam();
  SelectChip(c.chip, c.version, c.rowType);
  m_nControlCardID = c.card;
  // Stale codes in the words a single-value row clears.
  for (int32_t k = 1; k < 3; ++k) SetMainWord(int64_t{ICREGADDR} + c.firstWord + k, 0x1F);
  EXPECT_EQ(SetShut(c.set.r, c.set.g, c.set.b), LP_OK);
  for (int32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(DriverBits(c.firstWord + k, 0, 4), c.written[k]) << "offset " << c.firstWord + k;
  }
  if (c.untouchedWord >= 0) {
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(DriverBits(c.untouchedWord + k, 0, 15), 0u);
  }
  Triple t;
  EXPECT_EQ(GetShut(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, c.readBack);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

const ShutCase kShutCases[] = {
    {"Generic", 4, 0, 0, 0, {1, 2, 31}, 68, {16, 24, 31}, 64, {1, 2, 31}},
    {"GenericOnCard3", 4, 0, 0, 3, {1, 2, 31}, 64, {16, 24, 31}, 68, {1, 2, 31}},
    {"GenericType2", 4, 0, 2, 0, {5, 9, 9}, 68, {19, 0, 0}, -1, {5, 5, 5}},
    {"Chip8Version9Type10", 8, 9, 10, 0, {1, 2, 3}, 108, {16, 0x1F, 0x1F}, -1, {1, 1, 1}},
    {"Chip12", 12, 0, 0, 0, {1, 2, 3}, 100, {16, 24, 12}, -1, {1, 2, 3}},
};

INSTANTIATE_TEST_SUITE_P(Groups, SetShutTest, ::testing::ValuesIn(kShutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetShut, WideGroupKeepsRedTwiceForTheSecondRowGroup) {
  SelectChip(6, 0, 10);
  EXPECT_EQ(SetShut(5, 9, 9), LP_OK);
  EXPECT_EQ(DriverBits(136, 0, 4), 19u);
  // Word +140 lies in the window this chip keeps some words later: read it as the chip does.
  EXPECT_EQ(test::FieldOf(int64_t{ICREGADDR} + 140, 0, 4), 19u);
  EXPECT_EQ(DriverBits(137, 0, 15) | DriverBits(68, 0, 15), 0u);
  Triple t;
  EXPECT_EQ(GetShut(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{5, 5, 5}));

  // Other row-decoder types on control card 3 use the words four lower.
  SelectChip(6);
  m_nControlCardID = 3;
  EXPECT_EQ(SetShut(1, 2, 31), LP_OK);
  EXPECT_EQ(DriverBits(64, 0, 4) * 10000 + DriverBits(65, 0, 4) * 100 + DriverBits(66, 0, 4),
            162431u);
  EXPECT_EQ(GetShut(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{1, 2, 31}));
}

TEST(SetShut, Chip20StoresTheLevelsAndTheirCopies) {
  SelectChip(20);
  EXPECT_EQ(SetShut(3, 4, 5), LP_OK);
  EXPECT_EQ(test::FieldOf(958, 0, 14), 5251u);
  EXPECT_EQ(m_nShutR + m_nShutG + m_nShutB, 12u);
  m_nShutR = m_nShutG = m_nShutB = 0;
  Triple t;
  EXPECT_EQ(GetShut(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{3, 4, 5}));
  EXPECT_EQ(m_nShutB, 5u);
}

TEST(SetShut, AnUnchangedLevelKeepsTheFlag) {
  SelectChip(4);
  ASSERT_EQ(SetShut(7, 8, 9), LP_OK);
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetShut(7, 8, 9), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST(SetShut, RefusesLevelsOutside0To31AndNeedsAnImage) {
  SelectChip(4);
  for (uint32_t bad : {32u, 0xFFFFFFFFu}) {
    EXPECT_EQ(SetShut(0, 0, bad), LP_OUT_OF_RANGE);
    EXPECT_EQ(SetShut(bad, 0, 0), LP_OUT_OF_RANGE);
  }
  EXPECT_EQ(DriverBits(68, 0, 15), 0u);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  Triple t;
  EXPECT_EQ(GetShut(&t.r, nullptr, &t.b), LP_OUT_OF_RANGE);
  bLoad = 0;
  EXPECT_EQ(SetShut(1, 1, 1), LP_NOT_LOADED);
  EXPECT_EQ(GetShut(&t.r, &t.g, &t.b), LP_NOT_LOADED);
  EXPECT_EQ(t, Triple{});
}

TEST(SetShut, Chips7To11KeepNoShut) {
  for (uint32_t chip : {7u, 9u, 11u}) {
    SelectChip(chip);
    EXPECT_EQ(SetShut(1, 2, 3), LP_OK);
    EXPECT_EQ(SetShut(1, 2, 32), LP_OUT_OF_RANGE);
    EXPECT_EQ(bUnchangedSinceLoad, 1u);
    for (int32_t k = 60; k < 150; ++k) EXPECT_EQ(DriverBits(k, 0, 15), 0u);
    Triple t;
    EXPECT_EQ(GetShut(&t.r, &t.g, &t.b), LP_OK);
    EXPECT_EQ(t, Triple{});
  }
}

}  // namespace
}  // namespace lp
