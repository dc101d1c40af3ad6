// Section bases per chip: the first matching row, cells that keep their base, and bases
// taken from the image that would leave it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "core/image.h"
#include "core/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "readback/section_bases.h"

namespace lp {
namespace {

// Checks how SetSectionBases turns the selected chip, IP version, row-decoder type and control
// card into the section base and block length globals. Inputs and results are all globals that
// outlive a call, so each test sets the inputs it depends on, makes the call and reads the results
// back. The table covers layouts fixed by the selection, while the single tests cover values taken
// from image words, bases that must stay untouched and layouts that are refused.
struct BaseCase {
  const char* name;
  uint32_t chip, version, rowType, card;
  uint32_t icreg, black, zq, flexoe, len1, len5;
};

class SectionBaseTest : public ::testing::TestWithParam<BaseCase> {};

TEST_P(SectionBaseTest, FirstMatchingRowGivesTheBases) {
  const BaseCase& c = GetParam();
  nchipID = c.chip;
  m_nVersionID = c.version;
  m_n9739Mode = c.rowType;
  m_nControlCardID = c.card;
  m_nICNum9961 = 8;
  // A refused layout leaves the bases of the previous call in place, so the comparisons below mean
  // something only after a true result.
  ASSERT_TRUE(SetSectionBases());
  EXPECT_EQ(ICREGADDR, c.icreg);
  EXPECT_EQ(BLACKADDR, c.black);
  EXPECT_EQ(ZQ9737ADDR, c.zq);
  EXPECT_EQ(FLEXOEADDR, c.flexoe);
  EXPECT_EQ(m_nBlockLen1, c.len1);
  EXPECT_EQ(m_nBlockLen5, c.len5);
}

// Several rows differ in one input to pin down which one decides. Chip 6 at version 1 and row type
// 6 gets 135 with card 3 but 152 with card 1, so the card is matched ahead of the row type.
const BaseCase kBaseCases[] = {
    {"Chip5v6", 5, 6, 0, 1, 155, 239, 272, 272 + 27, 4, 0},
    {"Chip5", 5, 2, 0, 1, 130, 214, 247, 247 + 36, 4, 0},
    {"Chip20", 20, 0, 0, 1, 264, 496, 580, 1024, 13, 0},
    {"Chip8v7", 8, 7, 2, 1, 239, 355, 862, 0, 11, 64},
    {"Chip8Type2", 8, 3, 2, 1, 139, 275, 211, 342, 11, 64},
    {"Chip6v5Type10", 6, 5, 10, 1, 165, 397, 470, 530, 12, 0},
    {"Chip6Card3BeforeRowType", 6, 1, 6, 3, 135, 271, 207, 323, 10, 5},
    {"Chip6Grouped", 6, 1, 6, 1, 152, 320, 361, 431, 12, 0},
    {"Chip9Grouped", 9, 0, 21, 1, 166, 238, 346, 356, 13, 6},
    {"Chip11Other", 11, 0, 0, 1, 166, 310, 418, 450, 13, 3},
    {"Chip4v3Other", 4, 3, 0, 3, 127, 267, 215, 307, 11, 0},
    {"Chip10Card3", 10, 1, 10, 3, 135, 271, 207, 323, 10, 5},
    {"Chip4Type11", 4, 1, 11, 1, 152, 384, 475, 515, 4, 5},
    {"Chip4v4Other", 4, 4, 0, 1, 126, 262, 198, 308, 4, 0},
    {"Chip10v2Other", 10, 2, 0, 1, 126, 262, 198, 308, 4, 5},
};

INSTANTIATE_TEST_SUITE_P(Chips, SectionBaseTest, ::testing::ValuesIn(kBaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SectionBases, Chips7And11TakeTheirFifthLengthFromWord11) {
  nchipID = 7;
  m_n9739Mode = 0;
  // Bit 12 of word 11 is the only input that changes between the two calls: set it gives 6, clear
  // it gives 3.
  usMain[11] = 1 << 12;
  ASSERT_TRUE(SetSectionBases());
  EXPECT_EQ(m_nBlockLen5, 6u);
  usMain[11] = 0;
  ASSERT_TRUE(SetSectionBases());
  EXPECT_EQ(m_nBlockLen5, 3u);
}

TEST(SectionBases, ExtraBlockLengthsOfChips20And8) {
  nchipID = 8;
  m_nVersionID = 3;
  m_n9739Mode = 0;
  ASSERT_TRUE(SetSectionBases());
  EXPECT_EQ(m_nBlockLen6, 9u);
  EXPECT_EQ(m_nBlockLen9, 64u);
  nchipID = 12;
  ASSERT_TRUE(SetSectionBases());
  EXPECT_EQ(m_nBlockLen9, 116u);
}

TEST(SectionBases, EmptyCellsKeepTheirBase) {
  nchipID = 22;
  // 777 and 55 are marker values; finding them again after the call proves that chip 22 writes
  // neither base.
  FLEXOEADDR = 777;
  SCANPRGADDR = 55;
  ASSERT_TRUE(SetSectionBases());
  EXPECT_EQ(IPREGADDR, 0u);
  EXPECT_EQ(ICREGADDR, 39u);
  EXPECT_EQ(FLEXOEADDR, 777u);
  EXPECT_EQ(SCANPRGADDR, 55u);
  // A 9958-family image with word 0 = 0 sets no base at all.
  nchipID = 30;
  usMain[0] = 0;
  ASSERT_TRUE(SetSectionBases());
  EXPECT_EQ(ICREGADDR, 39u);
  usMain[0] = 1;
  ASSERT_TRUE(SetSectionBases());
  EXPECT_EQ(ICREGADDR, 385u);
  EXPECT_EQ(SCANADDR, 225u);
  EXPECT_EQ(CURTABADDR, 2045u);
}

TEST(SectionBases, Chip24TakesItsBasesFromTheImageAndRefusesBasesOutsideIt) {
  std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
  nchipID = 24;
  // Version 14 adds 6 to word 123, so 1300 becomes 1306. Words 125 and 124 are each raised by 3
  // (382 to 385, 2042 to 2045), while words 118 and 122 are taken as they are.
  m_nVersionID = 14;
  usMain[0] = 1;
  usMain[118] = 128;
  usMain[122] = 226;
  usMain[123] = 1300;
  usMain[124] = 2042;
  usMain[125] = 382;
  usMain[126] = 1024;
  usMain[127] = 1056;
  ASSERT_TRUE(SetSectionBases());
  EXPECT_EQ(SCANPRGADDR, 128u);
  EXPECT_EQ(ICREGADDR, 385u);
  EXPECT_EQ(FLEXOEADDR, 1306u);
  EXPECT_EQ(SCANADDR, 226u);
  EXPECT_EQ(CURTABADDR, 2045u);
  // A driver block that would end past the image: nothing changes.
  usMain[125] = 32500;
  // A new value for BLACKADDR goes in along with the bad block. That base staying at 1024 shows
  // that a refusal stores none of the new bases, not even some of them.
  usMain[126] = 9;
  EXPECT_FALSE(SetSectionBases());
  EXPECT_EQ(ICREGADDR, 385u);
  EXPECT_EQ(BLACKADDR, 1024u);
  usMain[125] = 382;
  usMain[123] = 2;  // 2 - 6 lies before the image
  m_nVersionID = 15;
  EXPECT_FALSE(SetSectionBases());
  // The fixed layout takes the flexible block from the low byte of word 6.
  usMain[0] = 0;
  // The high byte 0x12 is there to be ignored; only 0x32 = 50 may count. Word 123 still holds the
  // value just refused, so success also shows that this layout does not depend on it.
  usMain[6] = 0x1232;
  ASSERT_TRUE(SetSectionBases());
  EXPECT_EQ(IPREGADDR, 0u);
  EXPECT_EQ(FLEXOEADDR, 249u);
}

}  // namespace
}  // namespace lp
