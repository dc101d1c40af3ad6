// The chip-15 grey engine: frame split, gamma levels, level counts, image words; clock bounds.
#include "family990x/engine_15.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "family990x/fields_by_name.h"
#include "family990x/state.h"
#include "platform/math.h"

namespace lp {
namespace {

constexpr int32_t kBase = 100;

// The engine leaves its results in the globals m_OePara990X and m_OeTables990X and in the image
// usMain0x, which the tests read after Run. SetUp has to set the register field target first, so
// that fields written and read by name meet at the same place.
class Engine15 : public ::testing::Test {
 protected:
  void SetUp() override { SetRegFieldTarget(usMain0x, kBase); }
  static void Run(int32_t frameLen, int32_t frames, double brightness = 100.0,
                  int32_t gammaStart = 0, int32_t gammaStep = 0) {
    // A failed ASSERT here only returns from Run; the calling test goes on with whatever the
    // globals hold.
    ASSERT_EQ(GenParamBuf15(usMain0x, frameLen, frames, 2.2, brightness, gammaStart, gammaStep), 0);
  }
};

// In the cases below n2Ini is the final segment's full table length less 1, and n1IniMax is the
// clocks it really gets less 1. At 100 clocks the table offers 14 but only 2 are left, which gives
// 13 and 1; on an exact sum both are equal.
struct SplitCase {
  const char* name;
  int32_t frameLen;
  int32_t nt;
  uint32_t n2Ini;
  uint32_t n1IniMax;
};

class Split15 : public Engine15, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(Split15, WritesSegmentCountAndLastLength) {
  const SplitCase& c = GetParam();
  Run(c.frameLen, 8);
  EXPECT_EQ(m_OePara990X.nt, c.nt);
  EXPECT_EQ(GetRegField15("N2_INI"), c.n2Ini);
  EXPECT_EQ(GetRegField15("N1_INI_MAX"), c.n1IniMax);
  // The lengths of each frame start 64 entries after those of the frame before, so L is frame 0
  // and L + 7 * 64 is the last of the eight.
  const int32_t* L = m_OePara990X.segmentLengths;
  EXPECT_EQ(std::accumulate(L, L + c.nt, 0), std::min(c.frameLen, 1603));
  // Every frame holds the same list.
  EXPECT_TRUE(std::equal(L, L + 64, L + 7 * 64));
}

// An exact sum, or a frame past the table, ends on a full segment: its length - 1.
INSTANTIATE_TEST_SUITE_P(Lengths, Split15,
                         ::testing::Values(SplitCase{"Twelve", 12, 10, 2, 1},
                                           SplitCase{"Hundred", 100, 21, 13, 1},
                                           SplitCase{"ExactSum62", 1547, 62, 54, 54},
                                           SplitCase{"ExactSum63", 1603, 63, 55, 55},
                                           SplitCase{"PastTable", 5000, 63, 55, 55}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Engine15, SplitOf100EndsWithAPartialSegment) {
  Run(100, 8);
  const int32_t* L = m_OePara990X.segmentLengths;
  const std::vector<int32_t> got(L, L + 21);
  // Eight ones and the lengths 2 to 13 add up to 98, so the next segment is cut to the 2 clocks
  // that remain.
  const std::vector<int32_t> want{1, 1, 1, 1, 1, 1,  1,  1,  2,  3, 4,
                                  5, 6, 7, 8, 9, 10, 11, 12, 13, 2};
  EXPECT_EQ(got, want);
}

TEST_F(Engine15, LevelMapFollowsTheFrameCount) {
  Run(100, 8);
  // Eight frames are spread over 64 places, 64 / 8 = 8 apart; with 64 frames the map becomes the
  // identity.
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(m_OeTables990X.levelMap[i], 8 * i) << i;
  Run(100, 64);
  for (int32_t i = 0; i < 64; ++i) EXPECT_EQ(m_OeTables990X.levelMap[i], i) << i;
}

TEST_F(Engine15, GammaLevelsScaleWithBrightness) {
  Run(500, 64, 100.0);
  EXPECT_EQ(m_OeTables990X.gammaLevels[0], 0);
  EXPECT_EQ(m_OeTables990X.gammaLevels[255], 65535);
  EXPECT_EQ(usMain0x[5120 + 255], 65535);
  Run(500, 64, 50.0);
  // Half of 65535 is 32767.5, so 32768 shows that the level is rounded and not cut off.
  EXPECT_EQ(m_OeTables990X.gammaLevels[255], 32768);
  EXPECT_EQ(usMain0x[5120 + 255], 32768);
  for (int32_t k = 1; k < 256; ++k) {
    // Equal neighbours are allowed, because the curve rises by less than one count at its dark
    // end.
    ASSERT_GE(m_OeTables990X.gammaLevels[k], m_OeTables990X.gammaLevels[k - 1]) << k;
  }
}

TEST_F(Engine15, GammaStartZeroFollowsThePlainCurve) {
  Run(500, 64, 100.0, 0, 0);
  for (int32_t k : {1, 100, 255}) {
    // The targets are compared as doubles, before rounding: at k = 1 the curve is only about 0.33,
    // which an integer level could not show.
    EXPECT_DOUBLE_EQ(m_OePara990X.targetLevels[k], 65535.0 * platform::Pow(k / 255.0, 2.2)) << k;
  }
}

TEST_F(Engine15, DefaultGammaStartAndStepUseTheSplitTotal) {
  Run(100, 8, 100.0, 40, 20);
  // The total is 100 clocks x 8 frames = 800, so the start is 3276.8 cut to 3276, plus 1 = 3277.
  EXPECT_EQ(m_OeTables990X.defaultGammaStart, 40 * 65536 / 800 + 1);
  EXPECT_EQ(m_OeTables990X.defaultGammaStep, 20 * 65536 / 800 + 1);
  // Past the table, the total covers only the table's 1603 clocks per frame.
  Run(2000, 8, 100.0, 40, 20);
  // This gives 205; a total taken from the full 2000 clocks would give 164.
  EXPECT_EQ(m_OeTables990X.defaultGammaStart, 40 * 65536 / (8 * 1603) + 1);
}

TEST_F(Engine15, LevelCountsAddUpTo512) {
  // Lengths 1 to 10 make at most nine segments, yet the first nine counts must stay 0, so there
  // the 512 levels are counted on later entries. The other lengths cover partial segments, both
  // exact sums and a frame past the table.
  for (int32_t len : {1, 5, 9, 10, 12, 13, 100, 777, 1547, 1603, 3000}) {
    Run(len, 16);
    const int32_t* c = m_OePara990X.levelCounts;
    EXPECT_EQ(std::accumulate(c, c + 64, 0), 512) << len;
    for (int32_t s = 0; s < 9; ++s) EXPECT_EQ(c[s], 0) << len << " " << s;
  }
}

TEST_F(Engine15, ImageWordsHoldTheTables) {
  // A nonzero word is planted just behind the three copies of the step codes, so that the zero
  // check below proves the run clears this range.
  usMain0x[3264] = 0x5555;
  Run(300, 32, 80.0, 100, 10);
  const OeTables990X& t = m_OeTables990X;
  for (int32_t j = 0; j < 64; ++j) {
    for (int32_t copy = 0; copy < 3; ++copy) {
      ASSERT_EQ(usMain0x[3072 + 64 * copy + j], static_cast<uint16_t>(t.stepCodes[j])) << j;
    }
  }
  for (int32_t w = 3264; w < 4096; ++w) ASSERT_EQ(usMain0x[w], 0) << w;
  for (int32_t i = 0; i < 512; ++i) {
    // A level code has 18 bits: the low 16 go into the even word and the top two into the odd word
    // after it.
    ASSERT_EQ(usMain0x[4096 + 2 * i], t.levelCodes[i] & 0xFFFFu) << i;
    ASSERT_EQ(usMain0x[4097 + 2 * i], (t.levelCodes[i] >> 16) & 3u) << i;
    ASSERT_EQ(usMain0x[2048 + 2 * i] & 0xFFFu, t.positions[i] & 0xFFFu) << i;
  }
  for (int32_t k = 0; k < 256; ++k) {
    ASSERT_EQ(usMain0x[5376 + k], static_cast<uint16_t>(t.timeCodes[k])) << k;
  }
  // Positions are filled without gaps and rise through the segments of the first ten.
  for (int32_t i = 1; i < 1024; ++i) {
    ASSERT_NE(t.positions[i], kEmptyPosition990X);
    // The low six bits are dropped, so the order is only required between segments and not inside
    // one.
    ASSERT_GE(t.positions[i] >> 6, t.positions[i - 1] >> 6) << i;
  }
  EXPECT_EQ(t.timeCodes[0], 0);
}

TEST_F(Engine15, FrameCountsPastTheMapStayInside) {
  // The largest count times 400 clocks does not fit in 32 bits, so a total built from the raw
  // count would overflow; the time codes must still not turn negative.
  for (int32_t frames : {65, 128, 1000, 0x7FFFFFFF}) {
    Run(400, frames);
    for (int32_t k = 0; k < 256; ++k) {
      const int32_t tc = m_OeTables990X.timeCodes[k];
      ASSERT_GE(tc, 0);
      ASSERT_LT(tc & 63, 64);
    }
  }
}

TEST_F(Engine15, NoFramesOrNoLengthWritesNothing) {
  Run(100, 8);
  const std::vector<uint16_t> before(usMain0x, usMain0x + kImageWords0x);
  const int32_t nt = m_OePara990X.nt;
  for (auto [len, frames] : {std::pair{0, 8}, {100, 0}, {-5, 8}, {100, -1}}) {
    // The result is 0 here as well, so a caller cannot tell from it that nothing was generated.
    EXPECT_EQ(GenParamBuf15(usMain0x, len, frames, 2.2, 100.0, 0, 0), 0);
    EXPECT_EQ(std::vector<uint16_t>(usMain0x, usMain0x + kImageWords0x), before);
    EXPECT_EQ(m_OePara990X.nt, nt);
  }
}

struct ClockCase {
  const char* name;
  uint32_t icId;
  int32_t want15;
};

class ClockCount15Ids : public Engine15, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockCount15Ids, DividesTheFieldClocksByTheShiftCost) {
  // ClockCount15 takes no id argument; it reads the IC_ID register field, which must therefore be
  // set before the call.
  SetRegField15("IC_ID", GetParam().icId);
  EXPECT_EQ(ClockCount15(16, 125, 60.0), GetParam().want15);  // 2083333 clocks
}

// Ids 2 and 3 have the lower shift cost, about 876 clocks against 2774, and so reach a higher
// count. The ids 0 and 7 get the same cost as id 1.
INSTANTIATE_TEST_SUITE_P(Ids, ClockCount15Ids,
                         ::testing::Values(ClockCase{"Id1", 1, 751}, ClockCase{"Id2", 2, 2378},
                                           ClockCase{"Id3", 3, 2378}, ClockCase{"Id0", 0, 751},
                                           ClockCase{"Id7", 7, 751}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Engine15, ClockCountsOfChip16) {
  // Both chip-16 formulas agree for these arguments: the one below gives 347222 / 462 = 751 too.
  EXPECT_EQ(ClockCount16(16, 125, 60.0), 751);
  // 173611 x 2 / trunc(6 x 6 + 213 x 2)
  EXPECT_EQ(ClockCount16New(16, 125, 60.0, 5, 1), 173611 * 2 / 462);
  // A field rate of 0 would be a division by zero; all three functions answer it with a count of
  // 0.
  EXPECT_EQ(ClockCount15(16, 125, 0.0), 0);
  EXPECT_EQ(ClockCount16(16, 125, 0.0), 0);
  EXPECT_EQ(ClockCount16New(16, 125, 0.0, 5, 1), 0);
}

}  // namespace
}  // namespace lp
