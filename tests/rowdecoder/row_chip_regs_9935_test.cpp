// Row-decoder words of the 9935: the shared string with separators as nine single words
// (modes 10 and 11 among the modes that take it), mode 6 without the walk or the shift of the
// last groups, and modes 7, 8 and 2 as the 9936 writes them.
#include <gtest/gtest.h>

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

RowSetup Setup9935() {
  RowSetup s;
  s.chip = 8;
  s.version = 0;
  return s;
}

// Zero settings, start colours 0, start scans 1, 32 scans, row mode 0: the separators are the
// 1-bits at characters 27, 36, 45 and 54.
TEST(RowSharedString9935, NineWordsEndOfTheStringFirst) {
  for (uint32_t mode : {0u, 3u, 9u, 10u, 11u}) {
    for (uint32_t sclk : {0u, 1u}) {
      RowSetup s = Setup9935();
      s.mode = mode;
      s.sclk = sclk;
      s.scans = 32;
      s.startScan = {1, 1, 1, 1};
      s.Build();
      EXPECT_EQ(RowWords(kRowZq, 9), (std::vector<uint16_t>{0x0000, 0xFC00, 0x001C, 0x0000, 0x0000,
                                                            0x0200, 0x0804, 0x6010, 0x0000}))
          << mode << "/" << sclk;
      EXPECT_TRUE(test::OnlyWordsChanged(kRowZq, 9)) << mode << "/" << sclk;
    }
  }
}

// Slot colours red, green, blue, red; the red settings; separators 1.
TEST(RowSharedString9935, SlotsAndSettings) {
  RowSetup s = Setup9935();
  s.mode = 0;
  s.startColour = {1, 2, 3, 0};
  s.startScan = {5, 6, 7, 8};
  s.banking = {2, 0, 0};
  s.Build();
  std::vector<uint16_t> slices;
  for (uint32_t i = 0; i < 9; ++i) slices.push_back(usMain[kRowZq + 8 - i]);
  const std::string bits = test::WordBits(slices);
  EXPECT_EQ(bits.substr(20, 2), "10");
  EXPECT_EQ(bits.substr(27, 36),
            "101000100"
            "110000101"
            "111000110"
            "101000111");
}

struct TableCase {
  const char* name;
  void (*change)(RowSetup&);
  std::vector<uint16_t> expected;
};

class RowTable9935Test : public ::testing::TestWithParam<TableCase> {};

TEST_P(RowTable9935Test, WritesTheSlotTable) {
  RowSetup s = Setup9935();
  s.mode = 6;
  s.totalLine = 32;
  GetParam().change(s);
  s.Build();
  const std::vector<uint16_t>& want = GetParam().expected;
  EXPECT_EQ(RowWords(kRowZq, static_cast<uint32_t>(want.size())), want);
  EXPECT_TRUE(test::OnlyWordsChanged(kRowZq, static_cast<uint32_t>(want.size())));
}

const std::vector<uint16_t> kMode6Descending = {0x188B, 0x1883, 0x188B, 0x1883, 0x1989, 0x1981,
                                                0x1989, 0x1981, 0x1A8D, 0x1A85, 0x1A8D, 0x1A85,
                                                0x1B8F, 0x1B87, 0x1B8F, 0x1B87};

// clang-format off
const TableCase kTableCases[] = {
    {"Mode6Descending", [](RowSetup&) {}, kMode6Descending},
    // No walk: the pad-mode bit changes nothing.
    {"Mode6PadBitIgnored", [](RowSetup& s) { s.padWord = 0x0002; }, kMode6Descending},
    {"Mode6Ascending", [](RowSetup& s) { s.startColour[3] = 1; },
     SlotMajor({{5, 7, 3, 1}, {13, 15, 11, 9}, {5, 7, 3, 1}, {13, 15, 11, 9}})},
    // No shift of the last groups: the blue bit changes nothing.
    {"Mode6AscendingBlueBitIgnored", [](RowSetup& s) { s.startColour[3] = 1; s.startColour[2] = 1; },
     SlotMajor({{5, 7, 3, 1}, {13, 15, 11, 9}, {5, 7, 3, 1}, {13, 15, 11, 9}})},
    {"Mode6QuartersInOrder", [](RowSetup& s) { s.startScan[2] = s.startScan[3] = 23; },
     SlotMajor({{15, 13, 11, 9}, {7, 5, 3, 1}, {15, 13, 11, 9}, {7, 5, 3, 1}})},
    {"Mode8", [](RowSetup& s) { s.mode = 8; s.totalLine = 16; },
     {0x1887, 0x1887, 0x1985, 0x1985, 0x1A83, 0x1A83, 0x1B81, 0x1B81}},
    {"Mode7VariantB",
     [](RowSetup& s) { s.mode = 7; s.scans = 32; s.totalLine = 30; s.startScan[3] = 1; },
     {0x1895, 0x1885, 0x1991, 0x1981, 0x1A99, 0x1A89, 0x1B9D, 0x1B8D}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Modes, RowTable9935Test, ::testing::ValuesIn(kTableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Modes 7 and 2 give the 9936's words for the same settings.
TEST(RowChipRegs9935, Modes7And2AsThe9936) {
  struct Variant {
    uint32_t mode, totalLine, rowMode, flag, startScan3, sclk, pcbWord;
  };
  const Variant variants[] = {
      {7, 32, 0, 0, 14, 0, 0x0080}, {7, 30, 0, 0, 14, 0, 0}, {7, 30, 0, 1, 14, 0, 0x0080},
      {7, 30, 0, 0, 1, 0, 0},       {7, 13, 2, 0, 14, 0, 0}, {7, 7, 3, 1, 1, 0, 0x0080},
      {2, 0, 0, 0, 14, 0, 0},       {2, 0, 0, 0, 14, 1, 0},
  };
  for (const Variant& v : variants) {
    RowSetup s = Setup9935();
    s.mode = v.mode;
    s.scans = 32;
    s.totalLine = v.totalLine;
    s.rowMode = v.rowMode;
    s.startColour = {1, 2, 3, v.flag};
    s.startScan = {5, 6, 7, v.startScan3};
    s.sclk = v.sclk;
    s.version = 1;
    s.pcbWord = v.pcbWord;
    s.Build();
    const std::vector<uint16_t> of9935 = RowWords(kRowZq, 80);
    RowSetup t = s;
    t.chip = 17;
    t.Build();
    EXPECT_EQ(RowWords(kRowZq, 80), of9935) << v.mode << "/" << v.totalLine << "/" << v.rowMode;
    EXPECT_NE(of9935[0], kRowUntouched);
  }
}

TEST(RowChipRegs9935, SilentModesLeaveTheImage) {
  for (uint32_t mode : {21u, 22u, 24u, 25u}) {
    RowSetup s = Setup9935();
    s.mode = mode;
    s.Build();
    EXPECT_TRUE(test::OnlyWordsChanged(0, 0)) << mode;
  }
}

}  // namespace
}  // namespace lp
