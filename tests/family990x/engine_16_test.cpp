// The chip-16 grey engine: split with its tail segment, time codes, code table, gamma table.
#include "family990x/engine_16.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "family990x/fields_by_name.h"
#include "family990x/state.h"

namespace lp {
namespace {

constexpr int32_t kBase = 100;

class Engine16 : public ::testing::Test {
 protected:
  void SetUp() override { SetRegFieldTarget(usMain0x, kBase); }
  // The frame count is fixed at 64 and the gamma at 2.2, so the tests vary only the frame length
  // and the brightness.
  static void Run(int32_t frameLen, double brightness = 100.0) {
    ASSERT_EQ(GenParamBuf16(usMain0x, frameLen, 64, 2.2, brightness), 0);
  }
};

// lastLength is the final length less 1. A frame of 5000 leaves 347 clocks past the table's 4653;
// they become segment 64 and lastLength is 346. A frame of 6000 leaves 1347, too many for a tail
// segment: nt stays 63 and covered stays 4653, but lastLength is still the rest less 1, 1346.
struct SplitCase16 {
  const char* name;
  int32_t frameLen;
  int32_t nt;
  uint32_t n2Max;
  int32_t lastLength;  // N2_LAST (not readable by name)
  int32_t covered;     // clocks of one frame inside segments
};

class Split16 : public Engine16, public ::testing::WithParamInterface<SplitCase16> {};

TEST_P(Split16, WritesSegmentCountAndLastLength) {
  const SplitCase16& c = GetParam();
  Run(c.frameLen);
  EXPECT_EQ(m_OePara990X.nt, c.nt);
  EXPECT_EQ(GetRegField16("N2_MAX"), c.n2Max);
  EXPECT_EQ(m_OePara990X.lastLength, c.lastLength);
  const int32_t* L = m_OePara990X.segmentLengths;
  EXPECT_EQ(std::accumulate(L, L + c.nt, 0), c.covered);
  // The default start is 8 scaled to the clocks inside segments, not to the frame length. For 100
  // clocks it is 524288 / 6400 = 81, plus 1 = 82.
  EXPECT_EQ(m_OeTables990X.defaultGammaStart, 8 * 65536 / (64 * c.covered) + 1);
}

INSTANTIATE_TEST_SUITE_P(Lengths, Split16,
                         ::testing::Values(SplitCase16{"Forty", 40, 36, 35, 1, 40},
                                           SplitCase16{"Hundred", 100, 42, 41, 12, 100},
                                           SplitCase16{"WholeTable", 4653, 63, 62, 764, 4653},
                                           SplitCase16{"TailSegment", 5000, 64, 63, 346, 5000},
                                           SplitCase16{"TailTooLong", 6000, 63, 62, 1346, 4653}),
                         [](const auto& info) { return std::string(info.param.name); });

// A code is 64 x segment + frame. Below 32 x 64 = 2048 the value walks through the 32 segments of
// one frame before the next frame: 33 is segment 1 of frame 1, so 64 + 1 = 65. From 2048 on, one
// segment is filled in all 64 frames before the next one starts.
TEST(TimeCode16, InterleavesTheFirst32SegmentsThenCountsSpans) {
  int32_t L[64] = {};
  // The lengths add up to 33 + 2 + 3 = 38, so 64 * 38 is the first value past the last segment and
  // gives the end code 64 * 35.
  for (int32_t s = 0; s < 33; ++s) L[s] = 1;
  L[33] = 2;
  L[34] = 3;
  EXPECT_EQ(TimeCode16(33, 32, 64, L, 35, 0), 65);
  EXPECT_EQ(TimeCode16(2047, 32, 64, L, 35, 0), 2047);
  EXPECT_EQ(TimeCode16(2048, 32, 64, L, 35, 0), 64 * 32);  // segment 32, frame 0
  // Segment 33 is two clocks long and spans 128 values from 2112, so offset 127 falls into frame
  // 127 / 2 = 63.
  EXPECT_EQ(TimeCode16(2112 + 127, 32, 64, L, 35, 0), 64 * 33 + 63);
  EXPECT_EQ(TimeCode16(2112 + 128, 32, 64, L, 35, 0), 64 * 34);
  EXPECT_EQ(TimeCode16(64 * 38, 32, 64, L, 35, 0), 64 * 35);  // the end of the frame
}

TEST_F(Engine16, FullBrightnessEndsOnTheLastSegment) {
  Run(5000);
  EXPECT_EQ(m_OeTables990X.gammaLevels[255], 65535);
  // Full level gives the end code 64 x nt, one past the last real slot: 4096 for 64 segments and
  // 2688 for 42.
  EXPECT_EQ(m_OeTables990X.timeCodes[255], 4096);
  EXPECT_EQ(usMain0x[5376 + 255], 4096);
  Run(100);
  EXPECT_EQ(m_OeTables990X.timeCodes[255], 64 * 42);
}

TEST_F(Engine16, DmWordsHoldTheCodeTable) {
  Run(1000, 80.0);
  const int32_t* T = m_OeTables990X.codeTable;
  for (int32_t i = 0; i < 512; ++i) {
    // The first 1024 entries are interleaved, entry i beside entry 512 + i, while the other 2048
    // follow in plain order. Entries are time codes plus 1, which is why T[0] is 1.
    ASSERT_EQ(usMain0x[2048 + 2 * i], static_cast<uint16_t>(T[i])) << i;
    ASSERT_EQ(usMain0x[2049 + 2 * i], static_cast<uint16_t>(T[512 + i])) << i;
  }
  for (int32_t j = 0; j < 1024; ++j) {
    ASSERT_EQ(usMain0x[3072 + j], static_cast<uint16_t>(T[1024 + j])) << j;
    ASSERT_EQ(usMain0x[4096 + j], static_cast<uint16_t>(T[2048 + j])) << j;
  }
  EXPECT_EQ(T[0], 1);  // level 0 is slot 0 of frame 0
}

TEST_F(Engine16, NoFramesOrNoLengthWritesNothing) {
  Run(100);
  const uint16_t before = usMain0x[5376 + 255];
  EXPECT_EQ(GenParamBuf16(usMain0x, 0, 64, 2.2, 100.0), 0);
  EXPECT_EQ(GenParamBuf16(usMain0x, 5000, 0, 2.2, 100.0), 0);
  EXPECT_EQ(usMain0x[5376 + 255], before);
  // 42 is the segment count of the 100-clock run, so the refused calls did not touch the
  // parameters either.
  EXPECT_EQ(m_OePara990X.nt, 42);
}

TEST_F(Engine16, GammaTableSqueezesSegmentsPerColour) {
  Run(1000);
  OeTables990X& t = m_OeTables990X;
  // The codes are planted after Run, which would overwrite them; GetGammaTable16 reads them from
  // this global table.
  t.timeCodes[1] = 5;            // segment 0
  t.timeCodes[2] = 64 * 31 + 7;  // segment 31
  t.timeCodes[3] = 64 * 40 + 2;  // past the interleaved part: kept
  t.timeCodes[4] = 64 * 10 + 1;
  uint32_t out[768] = {};
  ASSERT_EQ(GetGammaTable16(out, 0, 0.0, 20.0, 25.0), 0);
  EXPECT_EQ(out[1], 5u);
  EXPECT_EQ(out[256 + 1], 64u * 20 + 5);
  EXPECT_EQ(out[512 + 1], 64u * 20 + 5);  // 25 limited to 20
  EXPECT_EQ(out[256 + 2], 64u * 31 + 7);
  EXPECT_EQ(out[256 + 3], 64u * 40 + 2);
  // With a shift of 20 the 32 segments are squeezed into the 12 that remain: segment 10 goes to 10
  // * 12 / 32 = 3, plus 20 = 23, and the frame number 1 is kept. Segment 31 stays at 31, so codes
  // never run into the part behind.
  EXPECT_EQ(out[256 + 4], 64u * (10 * 12 / 32 + 20) + 1);
  EXPECT_EQ(out[0], 0u);
}

TEST_F(Engine16, LevelCountsMoveOnlyForLowLevels) {
  Run(1000);
  uint32_t out[768] = {};
  // Mode 1 returns level counts instead of time codes, again in three blocks of 256, one per
  // colour.
  ASSERT_EQ(GetGammaTable16(out, 1, 0.0, 5.0, 20.0), 0);
  for (int32_t n = 0; n < 3; ++n) {
    for (int32_t k = 0; k < 256; ++k) {
      const int32_t level = m_OeTables990X.gammaLevels[k];
      const int32_t count = static_cast<int32_t>(out[256 * n + k]);
      // Level 0 must stay dark and levels from 512 up stay as they are; those between may only
      // rise, by at most 256.
      if (level <= 0 || level >= 512) {
        ASSERT_EQ(count, level) << n << " " << k;
      } else {
        ASSERT_GE(count, level);
        ASSERT_LE(count, level + 256);
      }
    }
  }
}

}  // namespace
}  // namespace lp
