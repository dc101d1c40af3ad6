// The IC chain table: codes per position, pair words, odd line lengths, kept bits, bounds.
#include "family990x/ic_chain_table990x.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "family990x/state.h"

namespace lp {
namespace {

// Packs two six-bit codes into bits 0 to 11 of a word, so both must be at most 63. Pair(1, 1) is
// the 65 that fills most of the tables below.
uint16_t Pair(uint16_t hi, uint16_t lo) { return static_cast<uint16_t>(hi * 64 + lo); }

struct ChainCase {
  const char* name;
  uint32_t icsPerLine;
  uint32_t shiftLen;
  uint32_t prePull;
  // When true, the test sets bit 3 of word 1059, and every expected pair is then (1, 1).
  bool m;
  std::vector<uint16_t> words;  // bits 0..11 from word 237 on
};

// N = 80, two lines, no pre-pull: the N - 2 and N - 3 codes capped at 63, then 65 throughout.
std::vector<uint16_t> WideLine() {
  // Word 1 would carry 80 - 2 = 78 and word 2 would carry 77, which do not fit six bits, so both
  // hold 63. The eight-IC cases show the same places uncapped, with 6 and 5.
  std::vector<uint16_t> words(80, 65);
  words[0] = 66;
  words[1] = 63 * 64 + 2;
  words[2] = 63 * 64 + 1;
  return words;
}

class IcChainTable : public ::testing::TestWithParam<ChainCase> {};

TEST_P(IcChainTable, WritesTheCodesFromWord237) {
  const ChainCase& c = GetParam();
  m_nICNumPerLine0x = c.icsPerLine;
  m_nShiftLen0x = c.shiftLen;
  if (c.m) usMain0x[1059] = 8;
  // The filled range must reach past the longest case, which ends at word 316, because the word
  // after the table is checked too.
  for (int32_t w = 237; w < 400; ++w) usMain0x[w] = 0xF000;  // bits 12..15 stay
  BuildIcChainTable990X(c.prePull);
  for (size_t i = 0; i < c.words.size(); ++i) {
    EXPECT_EQ(usMain0x[237 + i], 0xF000 | c.words[i]) << "word " << 237 + i;
  }
  // The first word behind the table must be untouched, which catches a table that runs too long.
  EXPECT_EQ(usMain0x[237 + c.words.size()], 0xF000);
}

// A table takes half the shift length in words, rounded up: 16 gives eight words, 10 gives five
// and 3 gives two. The eight-IC cases expect the same words with and without pre-pull.
INSTANTIATE_TEST_SUITE_P(
    Cases, IcChainTable,
    ::testing::Values(ChainCase{"EightTwoLines",
                                8,
                                16,
                                5,
                                false,
                                {Pair(1, 2), Pair(6, 2), Pair(5, 1), Pair(1, 1), 65, 65, 65, 65}},
                      ChainCase{"EightTwoLinesNoPrePull",
                                8,
                                16,
                                0,
                                false,
                                {66, 6 * 64 + 2, 5 * 64 + 1, 65, 65, 65, 65, 65}},
                      ChainCase{"ThreeOneLine", 3, 3, 5, false, {Pair(1, 1), Pair(1, 1)}},
                      ChainCase{"FiveTwoLines",
                                5,
                                10,
                                5,
                                false,
                                {Pair(1, 2), Pair(3, 1), Pair(1, 1), Pair(1, 1), Pair(1, 0)}},
                      ChainCase{"MSetEight", 8, 16, 5, true, std::vector<uint16_t>(8, 65)},
                      ChainCase{"MSetNoPrePull", 8, 16, 0, true, std::vector<uint16_t>(8, 65)},
                      ChainCase{"WideLineCapsAt63", 80, 160, 0, false, WideLine()}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs both with and without pre-pull. The check covers the whole image, so it counts on usMain0x
// being zero on entry.
TEST(IcChainTableBounds, NoIcsPerLineWritesNothing) {
  m_nICNumPerLine0x = 0;
  m_nShiftLen0x = 16;
  BuildIcChainTable990X(5);
  BuildIcChainTable990X(0);
  for (uint16_t w : usMain0x) ASSERT_EQ(w, 0);
}

TEST(IcChainTableBounds, StopsAtWord1023) {
  for (uint32_t prePull : {0u, 5u}) {
    // Clears what the previous round wrote, so each pre-pull value is judged by itself.
    for (uint16_t& w : usMain0x) w = 0;
    m_nICNumPerLine0x = 7;
    // A shift length near the 32-bit limit asks for far more than the 787 words from 237 to 1023,
    // and adding 16 to it would wrap to zero. The table must fill word 1023 and leave word 1024
    // onward at zero.
    m_nShiftLen0x = 0xFFFFFFF0u;
    BuildIcChainTable990X(prePull);
    EXPECT_NE(usMain0x[1023], 0) << prePull;
    for (int32_t w = 1024; w < kImageWords0x; ++w) ASSERT_EQ(usMain0x[w], 0) << w;
  }
}

}  // namespace
}  // namespace lp
