// Row-decoder words of the 9937: the slot tables placed by the image's first word (slot-major,
// or one group of slots 3..0 per record from the end), the record order in the grouped form,
// mode 9 and the other silent modes, and the strings that do not depend on word 0.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rowdecoder/row_setup.h"

namespace lp {
namespace {

using test::kRowZq;
using test::RowSetup;
using test::RowWords;
using test::SlotMajor;

RowSetup Setup9937() {
  RowSetup s;
  s.chip = 24;
  return s;
}

struct PlacementCase {
  const char* name;
  void (*change)(RowSetup&);
  std::vector<uint16_t> expected;
};

class RowPlacement9937Test : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(RowPlacement9937Test, WordsFromTheSectionBase) {
  RowSetup s = Setup9937();
  GetParam().change(s);
  s.Build();
  const std::vector<uint16_t>& want = GetParam().expected;
  EXPECT_EQ(RowWords(kRowZq, static_cast<uint32_t>(want.size())), want);
  EXPECT_TRUE(test::OnlyWordsChanged(kRowZq, static_cast<uint32_t>(want.size())));
}

// clang-format off
const PlacementCase kPlacementCases[] = {
    {"Mode8GroupedByRecord", [](RowSetup&) {},
     {0x1B81, 0x1A83, 0x1985, 0x1887, 0x1B81, 0x1A83, 0x1985, 0x1887}},
    {"Mode8SlotMajor", [](RowSetup& s) { s.word0 = 1; },
     {0x1887, 0x1887, 0x1985, 0x1985, 0x1A83, 0x1A83, 0x1B81, 0x1B81}},
    // PCB version 0: the last record is output first and so ends the section; record 0
    // (slots 5, 1, 9, 13) starts it.
    {"Mode7ReversedRecordsGrouped",
     [](RowSetup& s) { s.mode = 7; s.scans = 32; s.totalLine = 30; s.startScan[3] = 1; },
     {0x1B8D, 0x1A89, 0x1981, 0x1885, 0x1B9D, 0x1A99, 0x1991, 0x1895}},
    {"Mode10ForwardRecordsGrouped",
     [](RowSetup& s) { s.mode = 10; s.scans = 32; s.totalLine = 32; s.pcbWord = 0x0080; },
     {0x1B83, 0x1A87, 0x198B, 0x188F, 0x1B93, 0x1A97, 0x199B, 0x189F}},
    {"Mode7SlotMajor",
     [](RowSetup& s) {
       s.mode = 7;
       s.scans = 32;
       s.totalLine = 30;
       s.startScan[3] = 1;
       s.word0 = 0x8000;
     },
     {0x1895, 0x1885, 0x1991, 0x1981, 0x1A99, 0x1A89, 0x1B9D, 0x1B8D}},
    // Modes 6 and 11 keep the pad-mode walk of the 9936.
    {"Mode6WalkSlotMajor",
     [](RowSetup& s) { s.mode = 6; s.totalLine = 32; s.padWord = 0x0002; s.word0 = 1; },
     SlotMajor({{11, 15, 7, 3}, {5, 1, 9, 13}, {11, 15, 7, 3}, {5, 1, 9, 13}})},
    // Forward order: record 0 (slots 11, 9, 13, 15) is output first and so ends the section.
    {"Mode11QuarterTagsGrouped", [](RowSetup& s) { s.mode = 11; s.totalLine = 16; },
     {0x1B87, 0x1A85, 0x1981, 0x1883, 0x1B8F, 0x1A8D, 0x1989, 0x188B}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Modes, RowPlacement9937Test, ::testing::ValuesIn(kPlacementCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RowChipRegs9937, Mode9AndTheSilentModesLeaveTheImage) {
  for (uint32_t mode : {9u, 21u, 22u, 24u, 25u}) {
    RowSetup s = Setup9937();
    s.mode = mode;
    s.Build();
    EXPECT_TRUE(test::OnlyWordsChanged(0, 0)) << mode;
  }
}

// The strings are those of the 9936, whatever word 0 holds.
TEST(RowChipRegs9937, StringsAsThe9936WhateverWordZero) {
  for (uint32_t mode : {0u, 2u, 3u}) {
    for (uint32_t sclk : {0u, 1u}) {
      RowSetup s;
      s.mode = mode;
      s.sclk = sclk;
      s.version = 1;
      s.startColour = {1, 2, 3, 0};
      s.startScan = {5, 6, 7, 8};
      s.banking = {1, 2, 3};
      s.Build();
      const std::vector<uint16_t> of9936 = RowWords(kRowZq, 80);
      for (uint16_t word0 : {uint16_t{0}, uint16_t{1}}) {
        RowSetup t = s;
        t.chip = 24;
        t.word0 = word0;
        t.Build();
        EXPECT_EQ(RowWords(kRowZq, 80), of9936) << mode << "/" << sclk << "/" << word0;
      }
    }
  }
}

// The grouped form past the end of the image: only the groups that fit are built.
TEST(RowChipRegs9937, GroupedTableStopsAtTheEndOfTheImage) {
  for (uint32_t mode : {6u, 7u, 8u}) {
    RowSetup s = Setup9937();
    s.mode = mode;
    s.totalLine = 0xFFFF;
    s.zq = kMainWords - 8;
    s.Build();
    EXPECT_TRUE(test::OnlyWordsChanged(kMainWords - 8, 8)) << mode;
    EXPECT_EQ(usMain[kMainWords - 8] & 0xFF80u, 0x1B80u) << mode;
    EXPECT_EQ(usMain[kMainWords - 1] & 0xFF80u, 0x1880u) << mode;
  }
}

}  // namespace
}  // namespace lp
