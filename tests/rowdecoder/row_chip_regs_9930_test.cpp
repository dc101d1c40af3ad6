// Row-decoder words of the 9930: the colour strings of mode 2 plain and doubled, the shared
// string in the driver-IC block, the doubled slot streams of modes 8, 6 and 7 with the
// Parts' golden values, the group sizes by row mode, the silent modes and the image's end.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "rowdecoder/row_chip_regs_9930.h"
#include "rowdecoder/row_setup.h"

namespace lp {
namespace {

using test::kRowUntouched;
using test::kRowZq;
using test::RowSetup;
using test::RowWords;

using Slots = std::array<int32_t, 4>;

constexpr uint16_t kPcbForward = 0x0080;  // word 1017 bit 7: a non-zero PCB version

// The 9930 with the settings of the string examples: zero row settings, start colours 0,
// start scans 1, 32 scans, row mode 0.
RowSetup Setup9930() {
  RowSetup s;
  s.chip = 6;
  s.scans = 32;
  s.startScan = {1, 1, 1, 1};
  return s;
}

std::vector<uint16_t> Stream(const std::vector<Slots>& groups) {
  return test::DoubledStream(groups);
}

// ---------------------------------------------------------------- configuration strings

struct StringCase {
  const char* name;
  uint32_t sclk;
  std::vector<std::pair<uint32_t, uint16_t>> nonZero;  // words 1..3 of a group that are not 0
};

class RowStrings9930Test : public ::testing::TestWithParam<StringCase> {};

TEST_P(RowStrings9930Test, WritesSixteenForwardGroupsBlueGreenRed) {
  RowSetup s = Setup9930();
  s.mode = 2;
  s.sclk = GetParam().sclk;
  s.Build();
  std::vector<uint16_t> want(64, 0);
  for (uint32_t p = 0; p < 16; ++p) want[4 * p] = GetParam().sclk != 0 ? 0xFFFF : 0x0000;
  for (const auto& [word, value] : GetParam().nonZero) want[word] = value;
  EXPECT_EQ(RowWords(kRowZq, 64), want);
  EXPECT_TRUE(test::OnlyWordsChanged(kRowZq, 64));
}

// clang-format off
const StringCase kStringCases[] = {
    {"Plain", 0, {{5, 0x0030}, {6, 0x0030}, {7, 0x0030}, {25, 0x39F8}, {26, 0x39F8}, {27, 0x39F8}}},
    {"Doubled", 1,
     {{13, 0x0F00}, {14, 0x0F00}, {15, 0x0F00}, {49, 0x0FC3}, {50, 0x0FC3}, {51, 0x0FC3},
      {53, 0xFFC0}, {54, 0xFFC0}, {55, 0xFFC0}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Modes, RowStrings9930Test, ::testing::ValuesIn(kStringCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Blue in word 1, red in word 3; version 0 repeats each colour's own start scan, version 1
// takes the four start scans in slot order.
TEST(RowStrings9930, ColourOrderAndStartScansByVersion) {
  RowSetup s = Setup9930();
  s.mode = 2;
  s.startScan = {2, 3, 4, 5};
  s.Build();
  // Slot 0's start scan field lies in characters 39..44, slice 2 (bits 8..3).
  EXPECT_EQ(RowWords(kRowZq + 8, 4), (std::vector<uint16_t>{0, 3u << 3, 2u << 3, 1u << 3}));
  // Slot 3's field in characters 66..71 of slice 4 (bits 13..8).
  EXPECT_EQ(RowWords(kRowZq + 16 + 1, 3), (std::vector<uint16_t>{3u << 8, 2u << 8, 1u << 8}));

  s.version = 1;
  s.Build();
  const uint16_t slot3 = 4u << 8;  // m_nStartScan3 - 1 in every colour
  EXPECT_EQ(RowWords(kRowZq + 16 + 1, 3), (std::vector<uint16_t>{slot3, slot3, slot3}));
  EXPECT_EQ(RowWords(kRowZq + 8 + 1, 3), (std::vector<uint16_t>{1u << 3, 1u << 3, 1u << 3}));
}

TEST(RowShared9930, DoubledIntoTheDriverBlockOnlyInHighFrequencyMode) {
  for (uint32_t mode : {9u, 10u, 11u, 0u}) {
    RowSetup s = Setup9930();
    s.mode = mode;
    s.sclk = 1;
    s.Apply();
    ICREGADDR = 2000;
    BuildRowChipRegs6619();
    std::vector<uint16_t> want(22, 0);
    want[2] = 0xF000;
    want[3] = 0xF0FF;
    want[4] = 0x0003;
    want[11] = 0xF000;
    for (uint32_t p = 0; p < 22; ++p) {
      EXPECT_EQ(usMain[2000 + 4 * p + 3], want[p]) << "mode " << mode << " group " << p;
      for (uint32_t w = 0; w < 3; ++w) EXPECT_EQ(usMain[2000 + 4 * p + w], kRowUntouched);
    }
    EXPECT_EQ(RowWords(kRowZq, 64), std::vector<uint16_t>(64, kRowUntouched)) << mode;
  }

  // Without high-frequency mode the old words remain.
  RowSetup s = Setup9930();
  s.mode = 9;
  s.Apply();
  ICREGADDR = 2000;
  BuildRowChipRegs6619();
  EXPECT_TRUE(test::OnlyWordsChanged(0, 0));
}

// ---------------------------------------------------------------- doubled slot streams

struct StreamCase {
  const char* name;
  void (*change)(RowSetup&);
  std::vector<uint16_t> expected;  // words from ZQ9737ADDR
};

class RowStream9930Test : public ::testing::TestWithParam<StreamCase> {};

TEST_P(RowStream9930Test, WritesTheDoubledStream) {
  RowSetup s = Setup9930();
  s.startScan[3] = 2;  // a start scan 3 of 1 would exchange the slots of mode 7
  GetParam().change(s);
  s.Build();
  const std::vector<uint16_t>& want = GetParam().expected;
  EXPECT_EQ(RowWords(kRowZq, static_cast<uint32_t>(want.size())), want);
  EXPECT_TRUE(test::OnlyWordsChanged(kRowZq, static_cast<uint32_t>(want.size())));
}

// clang-format off
const StreamCase kStreamCases[] = {
    {"Mode8", [](RowSetup& s) { s.mode = 8; s.scans = 16; s.totalLine = 16; },
     {0xC03F, 0x03C0, 0xC03F, 0x03C0, 0xC033, 0x03C3, 0xC033, 0x03C3, 0xC00F, 0x03CC, 0xC00F,
      0x03CC, 0xC003, 0x03CF, 0xC003, 0x03CF, 0xC003, 0x03CF, 0xC003, 0x03CF}},
    {"Mode8Doubled", [](RowSetup& s) { s.mode = 8; s.scans = 16; s.sclk = 1; },
     Stream({{7, 5, 3, 1}, {7, 5, 3, 1}})},
    {"Mode8Scan4", [](RowSetup& s) { s.mode = 8; s.scans = 4; s.totalLine = 8; },
     Stream({{1, 3, 1, 3}})},
    {"Mode6FlagClear", [](RowSetup& s) { s.mode = 6; s.scans = 16; s.totalLine = 32; },
     Stream({{5, 7, 3, 1}, {13, 15, 11, 9}, {5, 7, 3, 1}, {13, 15, 11, 9}})},
    {"Mode6FlagSet",
     [](RowSetup& s) { s.mode = 6; s.scans = 16; s.totalLine = 32; s.startColour[3] = 1; },
     Stream({{11, 9, 13, 15}, {3, 1, 5, 7}, {11, 9, 13, 15}, {3, 1, 5, 7}})},
    // The walk and the last-groups shift of other decoders play no part here.
    {"Mode6NoWalkNoShift",
     [](RowSetup& s) {
       s.mode = 6; s.scans = 16; s.totalLine = 32; s.padWord = 0x0002; s.startColour[2] = 1;
     },
     Stream({{5, 7, 3, 1}, {13, 15, 11, 9}, {5, 7, 3, 1}, {13, 15, 11, 9}})},
    {"Mode6QuartersInOrder",
     [](RowSetup& s) {
       s.mode = 6; s.scans = 16; s.totalLine = 16; s.startScan[2] = s.startScan[3] = 23;
     },
     Stream({{1, 3, 5, 7}, {9, 11, 13, 15}})},
    {"Mode7AscendingSlots",
     [](RowSetup& s) { s.mode = 7; s.totalLine = 32; s.pcbWord = kPcbForward; },
     Stream({{3, 7, 11, 15}, {19, 23, 27, 31}})},
    {"Mode7PcbZeroReverses", [](RowSetup& s) { s.mode = 7; s.totalLine = 32; },
     Stream({{19, 23, 27, 31}, {3, 7, 11, 15}})},
    {"Mode7ExchangedFirstShort",
     [](RowSetup& s) { s.mode = 7; s.totalLine = 30; s.startScan[3] = 1; s.pcbWord = kPcbForward; },
     Stream({{29, 1, 25, 21}, {13, 17, 9, 5}})},
    {"Mode7By9739Flag",
     [](RowSetup& s) { s.mode = 7; s.totalLine = 30; s.startScan[3] = 2; s.flag9739 = 1;
                       s.pcbWord = kPcbForward; },
     Stream({{29, 1, 25, 21}, {13, 17, 9, 5}})},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Modes, RowStream9930Test, ::testing::ValuesIn(kStreamCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first slot words of the stream: 0x1883, 0x1893 (pass 0), then 0x1987, 0x1997.
TEST(RowStream9930, Mode7StreamBeginsWithTheLowHalves) {
  RowSetup s = Setup9930();
  s.startScan[3] = 2;
  s.mode = 7;
  s.totalLine = 32;
  s.pcbWord = kPcbForward;
  s.Build();
  EXPECT_EQ(RowWords(kRowZq, 8), (std::vector<uint16_t>{0xC00F, 0x03C0, 0xC30F, 0x03C0, 0xC03F,
                                                        0x03C3, 0xC33F, 0x03C3}));
  EXPECT_TRUE(test::OnlyWordsChanged(kRowZq, 20));
}

TEST(RowGroups9930, ByRowModeSizesSpreadOrFirstShort) {
  struct Case {
    uint32_t startScan3;
    std::vector<int32_t> sizes;
  };
  for (const Case& c : {Case{2, {6, 7, 7}}, Case{1, {4, 8, 8}}}) {
    RowSetup s = Setup9930();
    s.mode = 7;
    s.rowMode = 1;
    s.totalLine = 20;
    s.startScan[3] = c.startScan3;
    s.Apply();
    std::vector<int32_t> sizes;
    for (const RowGroupRecord& r : BuildByRowModeGroups(RowGroupInputsOfState(), kByRowMode9930)) {
      sizes.push_back(r.rowCount);
    }
    EXPECT_EQ(sizes, c.sizes) << c.startScan3;
  }
}

// ---------------------------------------------------------------- silent modes and bounds

TEST(RowBounds9930, WritesNothingWithoutRowsOrForSilentModes) {
  struct Case {
    uint32_t mode;
    uint32_t totalLine;
  };
  for (const Case& c : {Case{8, 0}, Case{6, 0}, Case{7, 0}, Case{21, 32}, Case{22, 32},
                        Case{24, 32}, Case{25, 32}}) {
    RowSetup s = Setup9930();
    s.mode = c.mode;
    s.totalLine = c.totalLine;
    s.sclk = 1;
    s.Build();
    EXPECT_TRUE(test::OnlyWordsChanged(0, 0)) << c.mode;
  }
}

// Row mode 3 with the rows descending: groups of two rows take their first row as the fourth
// from the end (sanitizers watch the reads).
TEST(RowBounds9930, ShortGroupsReadInsideTheGroup) {
  RowSetup s = Setup9930();
  s.mode = 7;
  s.rowMode = 3;
  s.totalLine = 4;
  s.startColour[3] = 1;
  s.pcbWord = kPcbForward;
  s.Build();
  // Rows 31, 30 and 29, 28; slots 3 - c take row 0 plus h(c) = 0, 0, 1, 1.
  EXPECT_EQ(RowWords(kRowZq, 20), Stream({{0, 0, 31, 31}, {30, 30, 29, 29}}));
}

TEST(RowBounds9930, StreamEndsAtTheImage) {
  RowSetup s = Setup9930();
  s.mode = 8;
  s.totalLine = 0xFFFF;
  s.zq = 32700;
  s.Build();
  // 68 words left: six groups of ten words each.
  EXPECT_EQ(RowWords(32700, 60), Stream(std::vector<Slots>(6, Slots{7, 5, 3, 1})));
  EXPECT_TRUE(test::OnlyWordsChanged(32700, 60));

  s.zq = 32760;  // no room for one group
  s.Build();
  EXPECT_TRUE(test::OnlyWordsChanged(0, 0));
}

}  // namespace
}  // namespace lp
