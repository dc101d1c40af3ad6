// Row-decoder words of the 9936: the slot tables of modes 8, 6/11 and 7/10 with their
// golden values, the colour strings of mode 2 at both version rules, plain and doubled, the
// shared string of every other mode, the silent modes and the end of the image.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rowdecoder/row_setup.h"

namespace lp {
namespace {

using test::kRowUntouched;
using test::kRowZq;
using test::RowSetup;
using test::RowWords;
using test::SlotMajor;

using Slots = std::array<int32_t, 4>;

struct TableCase {
  const char* name;
  void (*change)(RowSetup&);
  std::vector<uint16_t> expected;  // words from ZQ9737ADDR
};

class RowTable9936Test : public ::testing::TestWithParam<TableCase> {};

TEST_P(RowTable9936Test, WritesTheSlotTable) {
  RowSetup s;
  GetParam().change(s);
  s.Build();
  const std::vector<uint16_t>& want = GetParam().expected;
  EXPECT_EQ(RowWords(kRowZq, static_cast<uint32_t>(want.size())), want);
  EXPECT_TRUE(test::OnlyWordsChanged(kRowZq, static_cast<uint32_t>(want.size())));
}

constexpr uint16_t kEightRowWalkPad = 0x0002;  // bit 1 of the first pad-mode value

// clang-format off
const TableCase kTableCases[] = {
    // Mode 8: fixed slot values, at S 16 and below 8 scans.
    {"Mode8Scan16", [](RowSetup&) {},
     {0x1887, 0x1887, 0x1985, 0x1985, 0x1A83, 0x1A83, 0x1B81, 0x1B81}},
    {"Mode8Scan4", [](RowSetup& s) { s.scans = 4; }, SlotMajor({{1, 3, 1, 3}, {1, 3, 1, 3}})},
    {"Mode8PartGroup", [](RowSetup& s) { s.totalLine = 17; },
     SlotMajor({{7, 5, 3, 1}, {7, 5, 3, 1}, {7, 5, 3, 1}})},
    // Modes 6 and 11: 8-row groups at S 16, 32 lines.
    {"Mode6QuarterTags", [](RowSetup& s) { s.mode = 6; s.totalLine = 32; },
     SlotMajor({{11, 9, 13, 15}, {3, 1, 5, 7}, {11, 9, 13, 15}, {3, 1, 5, 7}})},
    {"Mode11QuarterTags", [](RowSetup& s) { s.mode = 11; s.totalLine = 32; },
     SlotMajor({{11, 9, 13, 15}, {3, 1, 5, 7}, {11, 9, 13, 15}, {3, 1, 5, 7}})},
    {"Mode6QuartersInOrder",
     [](RowSetup& s) { s.mode = 6; s.totalLine = 32; s.startScan[2] = s.startScan[3] = 23; },
     SlotMajor({{15, 13, 11, 9}, {7, 5, 3, 1}, {15, 13, 11, 9}, {7, 5, 3, 1}})},
    {"Mode6Walk", [](RowSetup& s) { s.mode = 6; s.totalLine = 32; s.padWord = kEightRowWalkPad; },
     SlotMajor({{11, 15, 7, 3}, {5, 1, 9, 13}, {11, 15, 7, 3}, {5, 1, 9, 13}})},
    {"Mode11WalkInOrder",
     [](RowSetup& s) {
       s.mode = 11;
       s.totalLine = 32;
       s.padWord = kEightRowWalkPad;
       s.startScan[2] = s.startScan[3] = 23;
     },
     SlotMajor({{3, 7, 11, 15}, {13, 9, 5, 1}, {3, 7, 11, 15}, {13, 9, 5, 1}})},
    {"Mode6WalkKeepsFallingAtScan2",
     [](RowSetup& s) { s.mode = 6; s.scans = 2; s.totalLine = 8; s.padWord = kEightRowWalkPad; },
     {0xFFF9, 0xFFF5, 0xFFFD, 0x1B81}},  // slots -7, -11, -3, 1 through their low 16 bits
    {"Mode6AscendingLastGroupsShiftBack",
     [](RowSetup& s) {
       s.mode = 6;
       s.totalLine = 32;
       s.startColour[3] = 1;
       s.startColour[2] = 1;
     },
     SlotMajor({{5, 7, 3, 1}, {12, 14, 10, 8}, {3, 5, 1, 15}, {10, 12, 8, 6}})},
    {"Mode6AscendingWithoutBlueBit",
     [](RowSetup& s) { s.mode = 6; s.totalLine = 32; s.startColour[3] = 1; s.startColour[2] = 2; },
     SlotMajor({{5, 7, 3, 1}, {13, 15, 11, 9}, {5, 7, 3, 1}, {13, 15, 11, 9}})},
    // Modes 7 and 10: groups by row mode at S 32.
    {"Mode7VariantA",
     [](RowSetup& s) { s.mode = 7; s.scans = 32; s.totalLine = 32; s.pcbWord = 0x0080; },
     {0x189F, 0x188F, 0x199B, 0x198B, 0x1A97, 0x1A87, 0x1B93, 0x1B83}},
    {"Mode10VariantAShortGroupsWrap",
     [](RowSetup& s) { s.mode = 10; s.scans = 32; s.totalLine = 30; s.pcbWord = 0x0080; },
     SlotMajor({{0, 28, 24, 20}, {17, 13, 9, 5}})},
    {"Mode7VariantAReversedWithoutPcbVersion",
     [](RowSetup& s) { s.mode = 7; s.scans = 32; s.totalLine = 32; },
     SlotMajor({{15, 11, 7, 3}, {31, 27, 23, 19}})},
    {"Mode7VariantBByStartScan3",
     [](RowSetup& s) { s.mode = 7; s.scans = 32; s.totalLine = 30; s.startScan[3] = 1; },
     {0x1895, 0x1885, 0x1991, 0x1981, 0x1A99, 0x1A89, 0x1B9D, 0x1B8D}},
    {"Mode10VariantBBy9739Flag",
     [](RowSetup& s) { s.mode = 10; s.scans = 32; s.totalLine = 30; s.flag9739 = 1; },
     SlotMajor({{21, 17, 25, 29}, {5, 1, 9, 13}})},
    {"Mode7VariantBByFlagBitIsBalanced",
     [](RowSetup& s) {
       s.mode = 7;
       s.scans = 32;
       s.totalLine = 30;
       s.startColour[3] = 1;
       s.pcbWord = 0x0080;
     },
     SlotMajor({{2, 6, 10, 14}, {17, 21, 25, 29}})},
    // Row mode 3: groups of 2 rows; the base four rows from the end is the first row.
    {"Mode7RowMode3BaseIsTheFirstRow",
     [](RowSetup& s) {
       s.mode = 7;
       s.scans = 32;
       s.totalLine = 4;
       s.rowMode = 3;
       s.pcbWord = 0x0080;
     },
     SlotMajor({{0, 0, 31, 31}, {30, 30, 29, 29}})},
    {"Mode7RowMode1",
     [](RowSetup& s) {
       s.mode = 7;
       s.scans = 16;
       s.totalLine = 16;
       s.rowMode = 1;
       s.pcbWord = 0x0080;
     },
     SlotMajor({{1, 15, 13, 11}, {9, 7, 5, 3}})},  // Q = 0, 2, 4, 6 over groups of 8
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Modes, RowTable9936Test, ::testing::ValuesIn(kTableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- strings

// Field `width` at character `at` of a string of '0' and '1'.
int32_t Field(const std::string& bits, size_t at, size_t width) {
  return std::stoi(bits.substr(at, width), nullptr, 2);
}

// The string of one colour (word 1, 2 or 3 of every group) read back from the reversed groups.
std::string ColourStringInImage(uint32_t groups, uint32_t word) {
  std::vector<uint16_t> slices;
  for (uint32_t i = 0; i < groups; ++i)
    slices.push_back(usMain[kRowZq + 4 * (groups - 1 - i) + word]);
  return test::WordBits(slices);
}

// Every other character of a doubled string, after checking that each pair agrees.
std::string Undoubled(const std::string& doubled) {
  std::string s;
  for (size_t j = 0; j + 1 < doubled.size(); j += 2) {
    EXPECT_EQ(doubled[j], doubled[j + 1]) << j;
    s.push_back(doubled[j]);
  }
  return s;
}

RowSetup ColourSetup(uint32_t version, uint32_t sclk) {
  RowSetup s;
  s.mode = 2;
  s.version = version;
  s.sclk = sclk;
  s.startColour = {1, 2, 3, 0};
  s.startScan = {5, 6, 7, 8};
  s.banking = {1, 2, 3};
  s.pull = {3, 2, 1};
  s.pullCut = {4, 5, 6};
  return s;
}

struct ColourCase {
  const char* name;
  uint32_t version, sclk;
  uint32_t groups;
  uint16_t filler;
  // Start scans of slots 0..3 of red, green and blue.
  std::array<std::array<int32_t, 4>, 3> scans;
};

class RowColourStrings9936Test : public ::testing::TestWithParam<ColourCase> {};

TEST_P(RowColourStrings9936Test, EachColourWithItsOwnSettings) {
  const ColourCase& c = GetParam();
  ColourSetup(c.version, c.sclk).Build();
  const uint32_t words = 4 * c.groups;
  EXPECT_TRUE(test::OnlyWordsChanged(kRowZq, words));
  EXPECT_EQ(usMain[kRowZq + words], kRowUntouched);
  for (uint32_t p = 0; p < c.groups; ++p) EXPECT_EQ(usMain[kRowZq + 4 * p], c.filler) << p;

  for (uint32_t x = 0; x < 3; ++x) {
    std::string bits = ColourStringInImage(c.groups, 1 + x);
    if (c.sclk != 0) bits = Undoubled(bits);
    ASSERT_EQ(bits.size(), 144u);
    EXPECT_EQ(Field(bits, 20, 2), static_cast<int32_t>(x + 1)) << x;  // banking mode
    EXPECT_EQ(Field(bits, 22, 2), static_cast<int32_t>(3 - x)) << x;  // pull voltage
    EXPECT_EQ(Field(bits, 24, 3), static_cast<int32_t>(4 + x)) << x;  // pull-voltage cut
    for (size_t slot = 0; slot < 4; ++slot) {
      EXPECT_EQ(Field(bits, 27 + 9 * slot, 1), 0) << x << slot;  // separator
      EXPECT_EQ(Field(bits, 28 + 9 * slot, 2), static_cast<int32_t>(x + 1)) << x << slot;  // colour
      EXPECT_EQ(Field(bits, 30 + 9 * slot, 6), c.scans[x][slot] - 1) << x << slot;
    }
    EXPECT_EQ(Field(bits, 111, 6), 15) << x;  // 16 scans
  }
}

// clang-format off
const ColourCase kColourCases[] = {
    {"Version0Plain", 0, 0, 9, 0x0000, {{{5, 5, 5, 5}, {6, 6, 6, 6}, {7, 7, 7, 7}}}},
    {"Version1Plain", 1, 0, 9, 0x0000, {{{5, 6, 7, 8}, {5, 6, 7, 8}, {5, 6, 7, 8}}}},
    {"Version0Doubled", 0, 1, 18, 0xFFFF, {{{5, 5, 5, 5}, {6, 6, 6, 6}, {7, 7, 7, 7}}}},
    {"Version1Doubled", 1, 1, 18, 0xFFFF, {{{5, 6, 7, 8}, {5, 6, 7, 8}, {5, 6, 7, 8}}}},
    // The version is compared as a signed value.
    {"NegativeVersionTakesOwnScans", 0xFFFFFFFFu, 0, 9, 0x0000,
     {{{5, 5, 5, 5}, {6, 6, 6, 6}, {7, 7, 7, 7}}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Versions, RowColourStrings9936Test, ::testing::ValuesIn(kColourCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Zero settings, start colours 0, start scans 1, 32 scans: word 3 of the group at 8 - i holds
// slice i of the string, words 0..2 stay 0, in high-frequency mode too.
TEST(RowSharedString9936, WordThreeOfNineReversedGroups) {
  for (uint32_t sclk : {0u, 1u}) {
    RowSetup s;
    s.mode = 0;
    s.scans = 32;
    s.sclk = sclk;
    s.startScan = {1, 1, 1, 1};
    s.Build();
    const std::vector<uint16_t> slices = {0, 0x6000, 0, 0, 0, 0, 0x001C, 0xFC00, 0};
    for (uint32_t i = 0; i < 9; ++i) {
      const uint32_t at = kRowZq + 4 * (8 - i);
      EXPECT_EQ(RowWords(at, 4), (std::vector<uint16_t>{0, 0, 0, slices[i]})) << sclk << i;
    }
    EXPECT_TRUE(test::OnlyWordsChanged(kRowZq, 36)) << sclk;
  }
}

// Slots of red, green, blue and red again, whatever the version.
TEST(RowSharedString9936, SlotsTakeRedGreenBlueRed) {
  for (uint32_t version : {0u, 1u}) {
    RowSetup s = ColourSetup(version, 0);
    s.mode = 9;
    s.Build();
    const std::string bits = ColourStringInImage(9, 3);
    EXPECT_EQ(Field(bits, 20, 2), 1);  // red banking mode
    EXPECT_EQ(Field(bits, 24, 3), 4);  // red pull-voltage cut
    const int32_t colours[4] = {1, 2, 3, 1};
    for (size_t slot = 0; slot < 4; ++slot) {
      EXPECT_EQ(Field(bits, 28 + 9 * slot, 2), colours[slot]) << slot;
      EXPECT_EQ(Field(bits, 30 + 9 * slot, 6), static_cast<int32_t>(4 + slot)) << slot;
    }
  }
}

TEST(RowChipRegs9936, SilentModesLeaveTheImage) {
  for (uint32_t mode : {21u, 22u, 24u, 25u}) {
    RowSetup s;
    s.mode = mode;
    s.Build();
    EXPECT_TRUE(test::OnlyWordsChanged(0, 0)) << mode;
  }
}

// Chip id 12 and chip id 8 at versions 9 and 10 take the same words.
TEST(RowChipRegs9936, SharedByChipIds12And8) {
  for (const auto& [chip, version] : {std::pair{12u, 0u}, std::pair{8u, 9u}, std::pair{8u, 10u}}) {
    RowSetup s;
    s.chip = chip;
    s.version = version;
    s.Build();
    EXPECT_EQ(RowWords(kRowZq, 8), (std::vector<uint16_t>{0x1887, 0x1887, 0x1985, 0x1985, 0x1A83,
                                                          0x1A83, 0x1B81, 0x1B81}))
        << chip << "/" << version;
  }
}

// A section base near the end with 65535 lines: only the groups whose words fit are built.
TEST(RowChipRegs9936, TablesStopAtTheEndOfTheImage) {
  for (uint32_t mode : {6u, 7u, 8u, 10u, 11u}) {
    RowSetup s;
    s.mode = mode;
    s.totalLine = 0xFFFF;
    s.zq = kMainWords - 8;
    s.Build();
    EXPECT_TRUE(test::OnlyWordsChanged(kMainWords - 8, 8)) << mode;
    EXPECT_EQ(usMain[kMainWords - 8] & 0xFF80u, 0x1880u) << mode;
    EXPECT_EQ(usMain[kMainWords - 1] & 0xFF80u, 0x1B80u) << mode;
  }
}

}  // namespace
}  // namespace lp
