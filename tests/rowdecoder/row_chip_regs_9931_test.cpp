// Row-decoder words of the 9931: the doubled 20-word string blocks, mode 2 only in
// high-frequency mode, the doubled slot streams of modes 8, 11, 6 (raise and walk) and 7/10
// with their record order, and the silent modes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rowdecoder/row_setup.h"

namespace lp {
namespace {

using test::DoubledStream;
using test::kRowZq;
using test::RowSetup;
using test::RowWords;

constexpr uint16_t kPcbForward = 0x0080;  // word 1017 bit 7: a non-zero PCB version

// The 9931 with zero row settings, start colours 0, start scans 1, 32 scans, row mode 0.
RowSetup Setup9931() {
  RowSetup s;
  s.chip = 20;
  s.scans = 32;
  s.startScan = {1, 1, 1, 1};
  return s;
}

struct WordsCase {
  const char* name;
  void (*change)(RowSetup&);
  std::vector<uint16_t> expected;  // words from ZQ9737ADDR
};

std::vector<uint16_t> SharedBlock() {
  std::vector<uint16_t> w(20, 0);
  w[2] = 0xFF00;
  w[3] = 0x3F0F;
  w[12] = 0x3C00;
  return w;
}

std::vector<uint16_t> ThreeBlocks() {
  std::vector<uint16_t> w;
  for (int i = 0; i < 3; ++i) {
    const std::vector<uint16_t> b = SharedBlock();
    w.insert(w.end(), b.begin(), b.end());
  }
  return w;
}

class RowWords9931Test : public ::testing::TestWithParam<WordsCase> {};

TEST_P(RowWords9931Test, WritesTheRowWords) {
  RowSetup s = Setup9931();
  GetParam().change(s);
  s.Build();
  const std::vector<uint16_t>& want = GetParam().expected;
  EXPECT_EQ(RowWords(kRowZq, static_cast<uint32_t>(want.size())), want);
  EXPECT_TRUE(test::OnlyWordsChanged(kRowZq, static_cast<uint32_t>(want.size())));
}

// clang-format off
const WordsCase kWordsCases[] = {
    {"SharedPlainMode", [](RowSetup& s) { s.mode = 9; }, SharedBlock()},
    {"SharedHighFrequency", [](RowSetup& s) { s.mode = 9; s.sclk = 1; }, SharedBlock()},
    {"SharedChip13", [](RowSetup& s) { s.chip = 13; s.mode = 0; }, SharedBlock()},
    // With equal settings the three colour blocks equal the shared block.
    {"Mode2HighFrequency", [](RowSetup& s) { s.mode = 2; s.sclk = 1; }, ThreeBlocks()},
    {"Mode8", [](RowSetup& s) { s.mode = 8; s.scans = 16; },
     {0xC03F, 0x03C0, 0xC03F, 0x03C0, 0xC033, 0x03C3, 0xC033, 0x03C3, 0xC00F, 0x03CC, 0xC00F,
      0x03CC, 0xC003, 0x03CF, 0xC003, 0x03CF, 0xC003, 0x03CF, 0xC003, 0x03CF}},
    {"Mode11FlagClear", [](RowSetup& s) { s.mode = 11; s.scans = 16; s.totalLine = 32; },
     DoubledStream({{5, 7, 3, 1}, {13, 15, 11, 9}, {5, 7, 3, 1}, {13, 15, 11, 9}})},
    {"Mode11FlagSetNoRaise",
     [](RowSetup& s) { s.mode = 11; s.scans = 16; s.totalLine = 32; s.startColour = {0, 0, 1, 1}; },
     DoubledStream({{11, 9, 13, 15}, {3, 1, 5, 7}, {11, 9, 13, 15}, {3, 1, 5, 7}})},
    {"Mode6RaisesTheLastGroups",
     [](RowSetup& s) { s.mode = 6; s.scans = 16; s.totalLine = 32; s.startColour = {0, 0, 1, 1}; },
     DoubledStream({{11, 9, 13, 15}, {4, 2, 6, 8}, {13, 11, 15, 1}, {6, 4, 8, 10}})},
    {"Mode6OneGroupRaisedByThree",
     [](RowSetup& s) { s.mode = 6; s.scans = 16; s.totalLine = 8; s.startColour = {0, 0, 1, 1}; },
     DoubledStream({{14, 12, 0, 2}})},
    {"Mode6Walk",
     [](RowSetup& s) { s.mode = 6; s.scans = 16; s.totalLine = 32; s.padWord = 0x0002; },
     DoubledStream({{11, 15, 7, 3}, {5, 1, 9, 13}, {11, 15, 7, 3}, {5, 1, 9, 13}})},
    {"Mode7Forward",
     [](RowSetup& s) { s.mode = 7; s.totalLine = 32; s.startScan[3] = 2; s.pcbWord = kPcbForward; },
     DoubledStream({{3, 7, 11, 15}, {19, 23, 27, 31}})},
    {"Mode10PcbZeroLastGroupFirst",
     [](RowSetup& s) { s.mode = 10; s.totalLine = 32; s.startScan[3] = 2; },
     DoubledStream({{19, 23, 27, 31}, {3, 7, 11, 15}})},
    {"Mode10Exchanged",
     [](RowSetup& s) { s.mode = 10; s.totalLine = 30; s.pcbWord = kPcbForward; },
     DoubledStream({{29, 1, 25, 21}, {13, 17, 9, 5}})},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Modes, RowWords9931Test, ::testing::ValuesIn(kWordsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RowBounds9931, SilentModesAndEmptyTables) {
  struct Case {
    uint32_t mode;
    uint32_t totalLine;
  };
  for (const Case& c : {Case{2, 32}, Case{21, 32}, Case{22, 32}, Case{24, 32}, Case{25, 32},
                        Case{6, 0}, Case{7, 0}, Case{8, 0}, Case{10, 0}, Case{11, 0}}) {
    RowSetup s = Setup9931();
    s.mode = c.mode;
    s.totalLine = c.totalLine;
    s.Build();  // mode 2 without high-frequency mode writes nothing
    EXPECT_TRUE(test::OnlyWordsChanged(0, 0)) << c.mode;
  }
  // The block stops at the end of the image.
  RowSetup s = Setup9931();
  s.mode = 9;
  s.zq = 32760;
  s.Build();
  EXPECT_EQ(RowWords(32760, 8), (std::vector<uint16_t>{0, 0, 0xFF00, 0x3F0F, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace lp
