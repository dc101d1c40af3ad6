// Row-decoder words of chip ids 7, 9 and 11: the 32-word shared string plain and doubled,
// slot streams written once or doubled, the 9930's colour strings, the untouched driver-IC
// block and the silent modes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/timing_state.h"
#include "rowdecoder/row_setup.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::kRowUntouched;
using test::kRowZq;
using test::RowSetup;
using test::RowWords;

constexpr uint16_t kPcbForward = 0x0080;  // word 1017 bit 7: a non-zero PCB version

// Chip 7 with zero row settings, start colours 0, 32 scans, row mode 0.
RowSetup SetupId7() {
  RowSetup s;
  s.chip = 7;
  s.scans = 32;
  s.startScan = {1, 1, 1, 2};
  return s;
}

struct WordsCase {
  const char* name;
  void (*change)(RowSetup&);
  std::vector<uint16_t> expected;  // words from ZQ9737ADDR
};

// Words 0..count-1 all 0 except the listed ones.
std::vector<uint16_t> Sparse(uint32_t count, std::vector<std::pair<uint32_t, uint16_t>> set) {
  std::vector<uint16_t> w(count, 0);
  for (const auto& [at, v] : set) w[at] = v;
  return w;
}

class RowWordsId7Test : public ::testing::TestWithParam<WordsCase> {};

TEST_P(RowWordsId7Test, WritesTheRowWords) {
  RowSetup s = SetupId7();
  GetParam().change(s);
  s.Build();
  const std::vector<uint16_t>& want = GetParam().expected;
  EXPECT_EQ(RowWords(kRowZq, static_cast<uint32_t>(want.size())), want);
  EXPECT_TRUE(test::OnlyWordsChanged(kRowZq, static_cast<uint32_t>(want.size())));
}

// clang-format off
const WordsCase kWordsCases[] = {
    {"SharedPlain", [](RowSetup& s) { s.mode = 9; s.startScan[3] = 1; },
     Sparse(32, {{1, 0xE7E0}, {3, 0x0200}, {4, 0x0804}, {5, 0x6010}})},
    {"SharedDoubled", [](RowSetup& s) { s.mode = 9; s.startScan[3] = 1; s.sclk = 1; },
     Sparse(32, {{2, 0xFC00}, {3, 0xFC3F}, {7, 0x000C}, {8, 0x0030}, {9, 0x00C0}, {10, 0x0300},
                 {11, 0x3C00}})},
    {"SharedChip11Mode10", [](RowSetup& s) { s.chip = 11; s.mode = 10; s.startScan[3] = 1; },
     Sparse(32, {{1, 0xE7E0}, {3, 0x0200}, {4, 0x0804}, {5, 0x6010}})},
    {"Mode8Single", [](RowSetup& s) { s.mode = 8; s.scans = 16; },
     {0x1887, 0x1887, 0x1985, 0x1985, 0x1A83, 0x1A83, 0x1B81, 0x1B81, 0x1B81, 0x1B81}},
    {"Mode8Doubled", [](RowSetup& s) { s.chip = 9; s.mode = 8; s.scans = 16; s.sclk = 1; },
     {0xC03F, 0x03C0, 0xC03F, 0x03C0, 0xC033, 0x03C3, 0xC033, 0x03C3, 0xC00F, 0x03CC, 0xC00F,
      0x03CC, 0xC003, 0x03CF, 0xC003, 0x03CF, 0xC003, 0x03CF, 0xC003, 0x03CF}},
    {"Mode7Single", [](RowSetup& s) { s.mode = 7; s.totalLine = 32; s.pcbWord = kPcbForward; },
     {0x189F, 0x188F, 0x199B, 0x198B, 0x1A97, 0x1A87, 0x1B93, 0x1B83, 0x1B93, 0x1B83}},
    // Rows ascend from the flag on, slot 3 - c the last row minus h(c).
    {"Mode7FlagSet",
     [](RowSetup& s) { s.mode = 7; s.totalLine = 32; s.pcbWord = kPcbForward; s.startColour[3] = 1; },
     {0x1883, 0x1893, 0x1987, 0x1997, 0x1A8B, 0x1A9B, 0x1B8F, 0x1B9F, 0x1B8F, 0x1B9F}},
    // Mode 6 at S 16, 32 lines, the flag clear: slots (11, 9, 13, 15) and (3, 1, 5, 7).
    {"Mode6", [](RowSetup& s) { s.mode = 6; s.scans = 16; s.totalLine = 32; s.padWord = 0x0002; },
     {0x188B, 0x1883, 0x188B, 0x1883, 0x1989, 0x1981, 0x1989, 0x1981, 0x1A8D, 0x1A85, 0x1A8D,
      0x1A85, 0x1B8F, 0x1B87, 0x1B8F, 0x1B87, 0x1B8F, 0x1B87, 0x1B8F, 0x1B87}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Modes, RowWordsId7Test, ::testing::ValuesIn(kWordsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RowStreamId7, Mode7DoubledBeginsWithTheLowHalf) {
  RowSetup s = SetupId7();
  s.mode = 7;
  s.totalLine = 32;
  s.pcbWord = kPcbForward;
  s.sclk = 1;
  s.Build();
  EXPECT_EQ(RowWords(kRowZq, 4), (std::vector<uint16_t>{0xC3FF, 0x03C0, 0xC0FF, 0x03C0}));
  EXPECT_TRUE(test::OnlyWordsChanged(kRowZq, 20));
}

// Mode 2 is the 9930's: blue, green, red in words 1 to 3 of 16 forward groups.
TEST(RowStringsId7, ColourStringsAsThe9930) {
  RowSetup s = SetupId7();
  s.mode = 2;
  s.startScan[3] = 1;
  s.Build();
  std::vector<uint16_t> want(64, 0);
  for (uint32_t w : {5u, 6u, 7u}) want[w] = 0x0030;
  for (uint32_t w : {25u, 26u, 27u}) want[w] = 0x39F8;
  EXPECT_EQ(RowWords(kRowZq, 64), want);
  EXPECT_TRUE(test::OnlyWordsChanged(kRowZq, 64));
}

TEST(RowBoundsId7, SilentModesEmptyTablesAndTheImageEnd) {
  for (uint32_t mode : {21u, 22u, 24u, 25u, 6u, 7u, 8u}) {
    RowSetup s = SetupId7();
    s.mode = mode;
    s.totalLine = mode < 20 ? 0 : 32;
    s.Build();
    EXPECT_TRUE(test::OnlyWordsChanged(0, 0)) << mode;
  }
  // 68 words left: single words fit 13 groups of five, the shared string its first 8 words.
  RowSetup s = SetupId7();
  s.mode = 8;
  s.totalLine = 0xFFFF;
  s.zq = 32700;
  s.Build();
  EXPECT_EQ(RowWords(32700, 2), (std::vector<uint16_t>{0x1887, 0x1887}));
  EXPECT_TRUE(test::OnlyWordsChanged(32700, 65));
  s.mode = 9;
  s.zq = 32760;
  s.Build();
  EXPECT_TRUE(test::OnlyWordsChanged(32760, 8));
}

// A loaded chip-7 image of row-decoder type 8 with 16 rows: the generated buffer carries the
// single-word slot stream.
class RowGenerationId7 : public test::SandboxTest {};

TEST_F(RowGenerationId7, GeneratedBufferCarriesTheSlotStream) {
  iniDLL6619(7);
  test::ImageBuilder b = test::OlderImage(7, 0);
  b.RowDecoderType(8).Word(982, 16);
  ASSERT_EQ(test::Load(b), 0u);
  ASSERT_GT(m_nRefreshRateNum, 0u);
  uint32_t status = 1;
  const std::vector<uint16_t> out = test::Generate(4096, &status);
  ASSERT_EQ(status, 0u);
  ASSERT_GE(out.size(), 428u);
  EXPECT_EQ(std::vector<uint16_t>(out.begin() + 418, out.begin() + 428),
            (std::vector<uint16_t>{0x1887, 0x1887, 0x1985, 0x1985, 0x1A83, 0x1A83, 0x1B81, 0x1B81,
                                   0x1B81, 0x1B81}));
}

}  // namespace
}  // namespace lp
