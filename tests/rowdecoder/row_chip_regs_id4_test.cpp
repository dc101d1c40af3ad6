// Row-decoder words of chip id 4: the shared string in forward groups and, at IP version 4,
// as one reversed block, the 9930's colour strings, the slot streams with every slot word
// in two slices high half first (single- and triple-slice groups), the mode-7 and mode-10
// rules with the record order, and the silent modes and the image's end.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/timing_state.h"
#include "ledparam.h"
#include "rowdecoder/row_setup.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::kRowZq;
using test::RowSetup;
using test::RowWords;

using Slots = std::array<int32_t, 4>;

constexpr uint16_t kPcbForward = 0x0080;  // word 1017 bit 7: a non-zero PCB version

// Chip 4 at IP version 5 with zero row settings, start colours 0, start scans 1, 32 scans,
// row mode 0.
RowSetup SetupId4() {
  RowSetup s;
  s.chip = 4;
  s.version = 5;
  s.scans = 32;
  s.startScan = {1, 1, 1, 1};
  return s;
}

// Words 0..count-1 with the given fillers at word 4p + filled (for filled in fillerWords),
// 0 elsewhere, then the listed words.
std::vector<uint16_t> Words(uint32_t count, std::vector<std::pair<uint32_t, uint16_t>> set,
                            std::vector<uint32_t> fillerWords = {}) {
  std::vector<uint16_t> w(count, 0);
  for (uint32_t at = 0; at < count; ++at) {
    for (uint32_t f : fillerWords) {
      if (at % 4 == f) w[at] = 0xFFFF;
    }
  }
  for (const auto& [at, v] : set) w[at] = v;
  return w;
}

enum class Kind { kSingle, kTriple };

// The stream of groups given as slots (0..3) in output order: passes of slots 0, 1, 2, 3 and
// 3 again; each slot word as its high byte, then its low byte, with every bit doubled, each
// half in a group of four words behind 0xFFFF fillers.
std::vector<uint16_t> Stream(const std::vector<Slots>& groups, Kind kind) {
  const auto doubled = [](uint32_t byte) {
    uint32_t out = 0;
    for (uint32_t b = 0; b < 8; ++b) {
      if ((byte >> b) & 1u) out |= 3u << (2 * b);
    }
    return static_cast<uint16_t>(out);
  };
  std::vector<uint16_t> words;
  const auto group = [&](uint16_t slice) {
    if (kind == Kind::kSingle) {
      words.insert(words.end(), {0xFFFF, 0xFFFF, 0xFFFF, slice});
    } else {
      words.insert(words.end(), {0xFFFF, slice, slice, slice});
    }
  };
  for (uint32_t p = 0; p < 5; ++p) {
    const uint32_t c = p < 4 ? p : 3;
    for (const Slots& g : groups) {
      const uint32_t w = (0x1880u | c << 8 | static_cast<uint32_t>(g[c])) & 0xFFFFu;
      group(doubled(w >> 8));
      group(doubled(w & 0xFFu));
    }
  }
  return words;
}

struct WordsCase {
  const char* name;
  void (*change)(RowSetup&);
  std::vector<uint16_t> expected;  // words from ZQ9737ADDR
};

class RowWordsId4Test : public ::testing::TestWithParam<WordsCase> {};

TEST_P(RowWordsId4Test, WritesTheRowWords) {
  RowSetup s = SetupId4();
  GetParam().change(s);
  s.Build();
  const std::vector<uint16_t>& want = GetParam().expected;
  EXPECT_EQ(RowWords(kRowZq, static_cast<uint32_t>(want.size())), want);
  EXPECT_TRUE(test::OnlyWordsChanged(kRowZq, static_cast<uint32_t>(want.size())));
}

// Rows 0..5, 6..12, 13..19 ascending (slot 3 - c = last row - 2c) or 31..26, 25..19, 18..12
// descending (slot 3 - c = fourth row from the end + 2c): row mode 1 with 20 lines gives
// groups of 6, 7 and 7 rows in every variant.
const std::vector<Slots> kAscending = {{31, 1, 3, 5}, {6, 8, 10, 12}, {13, 15, 17, 19}};
const std::vector<Slots> kDescending = {{3, 1, 31, 29}, {28, 26, 24, 22}, {21, 19, 17, 15}};
const std::vector<Slots> kExchanged = {{1, 3, 31, 29}, {26, 28, 24, 22}, {19, 21, 17, 15}};
const std::vector<Slots> kAscendingReversed = {{13, 15, 17, 19}, {6, 8, 10, 12}, {31, 1, 3, 5}};

void ByRowMode(RowSetup& s, uint32_t mode) {
  s.mode = mode;
  s.rowMode = 1;
  s.totalLine = 20;
  s.startScan[3] = 2;
  s.pcbWord = kPcbForward;
}

// clang-format off
const WordsCase kWordsCases[] = {
    {"SharedPlain", [](RowSetup& s) { s.mode = 9; }, Words(64, {{7, 0x0030}, {27, 0x39F8}})},
    {"SharedDoubled", [](RowSetup& s) { s.mode = 9; s.sclk = 1; },
     Words(64, {{15, 0x0F00}, {51, 0x0FC3}, {55, 0xFFC0}}, {0, 1, 2})},
    {"SharedVersion4Plain", [](RowSetup& s) { s.mode = 0; s.version = 4; },
     Words(9, {{1, 0xFC00}, {2, 0x001C}, {7, 0x6000}})},
    // The plain slices 1, 6 and 7 doubled are slices 2, 13 and 14, the last at word 0.
    {"SharedVersion4Doubled", [](RowSetup& s) { s.mode = 9; s.version = 4; s.sclk = 1; },
     Words(17, {{14, 0x3C00}, {3, 0x03F0}, {2, 0xFFF0}})},
    // With equal settings every colour string is the 9930's: blue, green, red in words 1..3.
    {"Mode2Plain", [](RowSetup& s) { s.mode = 2; s.version = 0; },
     Words(64, {{5, 0x0030}, {6, 0x0030}, {7, 0x0030}, {25, 0x39F8}, {26, 0x39F8}, {27, 0x39F8}})},
    {"Mode2Doubled", [](RowSetup& s) { s.mode = 2; s.version = 4; s.sclk = 1; },
     Words(64, {{13, 0x0F00}, {14, 0x0F00}, {15, 0x0F00}, {49, 0x0FC3}, {50, 0x0FC3},
                {51, 0x0FC3}, {53, 0xFFC0}, {54, 0xFFC0}, {55, 0xFFC0}}, {0})},
    {"Mode8", [](RowSetup& s) { s.mode = 8; s.scans = 16; },
     Stream({{7, 5, 3, 1}, {7, 5, 3, 1}}, Kind::kSingle)},
    {"Mode8Scan4", [](RowSetup& s) { s.mode = 8; s.scans = 4; s.totalLine = 8; },
     Stream({{1, 3, 1, 3}}, Kind::kSingle)},
    {"Mode11FlagClear", [](RowSetup& s) { s.mode = 11; s.scans = 16; s.totalLine = 32; },
     Stream({{5, 7, 3, 1}, {13, 15, 11, 9}, {5, 7, 3, 1}, {13, 15, 11, 9}}, Kind::kTriple)},
    {"Mode6FlagSet",
     [](RowSetup& s) { s.mode = 6; s.scans = 16; s.totalLine = 32; s.startColour[3] = 1; },
     Stream({{11, 9, 13, 15}, {3, 1, 5, 7}, {11, 9, 13, 15}, {3, 1, 5, 7}}, Kind::kSingle)},
    // The pad-mode walk and the last-groups shift of other decoders play no part here.
    {"Mode6NoWalkNoShift",
     [](RowSetup& s) {
       s.mode = 6; s.scans = 16; s.totalLine = 32; s.padWord = 0x0002; s.startColour = {0, 0, 1, 1};
     },
     Stream({{11, 9, 13, 15}, {3, 1, 5, 7}, {11, 9, 13, 15}, {3, 1, 5, 7}}, Kind::kSingle)},
    {"Mode6QuartersInOrder",
     [](RowSetup& s) { s.mode = 6; s.scans = 16; s.startScan[2] = s.startScan[3] = 23; },
     Stream({{1, 3, 5, 7}, {9, 11, 13, 15}}, Kind::kSingle)},
    {"Mode7Ascending", [](RowSetup& s) { ByRowMode(s, 7); }, Stream(kAscending, Kind::kSingle)},
    {"Mode7FlagSet", [](RowSetup& s) { ByRowMode(s, 7); s.startColour[3] = 1; },
     Stream(kDescending, Kind::kSingle)},
    {"Mode7StartScan3One", [](RowSetup& s) { ByRowMode(s, 7); s.startScan[3] = 1; },
     Stream(kExchanged, Kind::kSingle)},
    {"Mode7FlagAnd9739", [](RowSetup& s) { ByRowMode(s, 7); s.startColour[3] = 1; s.flag9739 = 1; },
     Stream(kExchanged, Kind::kSingle)},
    // The 9739 flag exchanges slots only while the rows descend.
    {"Mode7Only9739", [](RowSetup& s) { ByRowMode(s, 7); s.flag9739 = 1; },
     Stream(kAscending, Kind::kSingle)},
    {"Mode7PcbZeroLastGroupFirst", [](RowSetup& s) { ByRowMode(s, 7); s.pcbWord = 0; },
     Stream(kAscendingReversed, Kind::kSingle)},
    {"Mode10Ascending", [](RowSetup& s) { ByRowMode(s, 10); }, Stream(kAscending, Kind::kTriple)},
    // Mode 10 tests neither the start scan nor the 9739 flag.
    {"Mode10StartScan3One", [](RowSetup& s) { ByRowMode(s, 10); s.startScan[3] = 1; s.flag9739 = 1; },
     Stream(kAscending, Kind::kTriple)},
    {"Mode10FlagSet", [](RowSetup& s) { ByRowMode(s, 10); s.startColour[3] = 1; s.flag9739 = 1; },
     Stream(kDescending, Kind::kTriple)},
    {"Mode10PcbZeroLastGroupFirst", [](RowSetup& s) { ByRowMode(s, 10); s.pcbWord = 0; },
     Stream(kAscendingReversed, Kind::kTriple)},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Modes, RowWordsId4Test, ::testing::ValuesIn(kWordsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The stream's own words: slot word 0x1887 first (high half 0x03C0, low 0xC03F), slot word
// 0x1B81 four times at the end; mode 11's triple groups of 0x1885.
TEST(RowStreamId4, FirstAndLastWordsOfTheStreams) {
  RowSetup s = SetupId4();
  s.mode = 8;
  s.scans = 16;
  s.Build();
  EXPECT_EQ(RowWords(kRowZq, 8), (std::vector<uint16_t>{0xFFFF, 0xFFFF, 0xFFFF, 0x03C0, 0xFFFF,
                                                        0xFFFF, 0xFFFF, 0xC03F}));
  const std::vector<uint16_t> last = {0xFFFF, 0xFFFF, 0xFFFF, 0x03CF,
                                      0xFFFF, 0xFFFF, 0xFFFF, 0xC003};
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(RowWords(kRowZq + 48 + 8 * i, 8), last) << i;
  EXPECT_TRUE(test::OnlyWordsChanged(kRowZq, 80));

  s.mode = 11;
  s.Build();
  EXPECT_EQ(RowWords(kRowZq, 8), (std::vector<uint16_t>{0xFFFF, 0x03C0, 0x03C0, 0x03C0, 0xFFFF,
                                                        0xC033, 0xC033, 0xC033}));
}

// Mode 2: blue in word 1, red in word 3; IP version 0 repeats each colour's own start scan,
// version 5 takes the four start scans in slot order.
TEST(RowStringsId4, ColourOrderAndStartScansByVersion) {
  RowSetup s = SetupId4();
  s.mode = 2;
  s.version = 0;
  s.startScan = {2, 3, 4, 5};
  s.Build();
  // Slot 3's start scan field lies in characters 66..71 of slice 4 (bits 13..8).
  EXPECT_EQ(RowWords(kRowZq + 16 + 1, 3), (std::vector<uint16_t>{3u << 8, 2u << 8, 1u << 8}));

  s.version = 5;
  s.Build();
  const uint16_t slot3 = 4u << 8;  // m_nStartScan3 - 1 in every colour
  EXPECT_EQ(RowWords(kRowZq + 16 + 1, 3), (std::vector<uint16_t>{slot3, slot3, slot3}));
}

// ---------------------------------------------------------------- silent modes and bounds

TEST(RowBoundsId4, WritesNothingWithoutRowsOrForSilentModes) {
  struct Case {
    uint32_t mode;
    uint32_t totalLine;
  };
  for (const Case& c : {Case{6, 0}, Case{7, 0}, Case{8, 0}, Case{10, 0}, Case{11, 0}, Case{21, 32},
                        Case{22, 32}, Case{24, 32}, Case{25, 32}}) {
    RowSetup s = SetupId4();
    s.mode = c.mode;
    s.totalLine = c.totalLine;
    s.sclk = 1;
    s.Build();
    EXPECT_TRUE(test::OnlyWordsChanged(0, 0)) << c.mode;
  }
}

// Row mode 3 with the rows descending: groups of two rows take their first row as the fourth
// from the end (sanitizers watch the reads).
TEST(RowBoundsId4, ShortGroupsReadInsideTheGroup) {
  RowSetup s = SetupId4();
  ByRowMode(s, 10);
  s.rowMode = 3;
  s.totalLine = 4;
  s.startColour[3] = 1;
  s.Build();
  // Rows 31, 30 and 29, 28; slots 3 - c take row 0 plus h(c) = 0, 0, 1, 1.
  EXPECT_EQ(RowWords(kRowZq, 80), Stream({{0, 0, 31, 31}, {30, 30, 29, 29}}, Kind::kTriple));
  EXPECT_TRUE(test::OnlyWordsChanged(kRowZq, 80));
}

TEST(RowBoundsId4, WritesStopAtTheImage) {
  RowSetup s = SetupId4();
  s.mode = 8;
  s.totalLine = 0xFFFF;
  s.zq = 32600;
  s.Build();
  // 168 words left: four groups of forty words each.
  EXPECT_EQ(RowWords(32600, 160), Stream(std::vector<Slots>(4, Slots{7, 5, 3, 1}), Kind::kSingle));
  EXPECT_TRUE(test::OnlyWordsChanged(32600, 160));

  s.zq = 32760;  // no room for one group
  s.Build();
  EXPECT_TRUE(test::OnlyWordsChanged(0, 0));

  // The shared string's groups are cut at the end of the image.
  s.mode = 9;
  s.Build();
  EXPECT_EQ(RowWords(32760, 8), (std::vector<uint16_t>{0, 0, 0, 0, 0, 0, 0, 0x0030}));
}

// A loaded chip-4 image of row-decoder type 8 with 16 rows: the generated image carries the
// stream of slot words 0x1887, 0x1985, 0x1A83, 0x1B81 (the check-bit pass owns bits 12..15 of
// each group's last word: the doubled pairs of its codewords).
class RowGenerationId4 : public test::SandboxTest {};

TEST_F(RowGenerationId4, GeneratedImageCarriesTheSlotStream) {
  iniDLL6619(4);
  test::ImageBuilder b = test::OlderImage(4, 0);
  b.RowDecoderType(8).Word(982, 16);
  ASSERT_EQ(test::Load(b), 0u);
  ASSERT_GT(m_nRefreshRateNum, 0u);
  ASSERT_EQ(m_nScanNum, 16u);
  uint32_t status = 1;
  test::Generate(8192, &status);
  ASSERT_EQ(status, 0u);
  const std::vector<uint16_t> want = Stream({{7, 5, 3, 1}, {7, 5, 3, 1}}, Kind::kSingle);
  for (uint32_t i = 0; i < want.size(); ++i) {
    const uint16_t mask = i % 4 == 3 ? 0x0FFF : 0xFFFF;
    EXPECT_EQ(usMain[ZQ9737ADDR + i] & mask, want[i] & mask) << i;
  }
}

}  // namespace
}  // namespace lp
