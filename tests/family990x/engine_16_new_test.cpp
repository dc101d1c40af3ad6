// The chip-16 engine of the 9904-new mode: its two splits, the counted segments, the double-clock
// codes and the caller's gamma start and step.
#include "family990x/engine_16_new.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "family990x/fields_by_name.h"
#include "family990x/state.h"

namespace lp {
namespace {

constexpr int32_t kBase = 100;

class Engine16New : public ::testing::Test {
 protected:
  void SetUp() override { SetRegFieldTarget(usMain0x, kBase); }
  static void Run(int32_t frameLen, bool doubleClock, int32_t gammaStart = 20,
                  int32_t gammaStep = 3) {
    m_nFixMode0x = doubleClock ? 1 : 0;
    ASSERT_EQ(CalcGammaTable990X(usMain0x, frameLen, 64, 2.2, 100.0, gammaStart, gammaStep), 0);
  }
};

TEST(StepTables16New, HoldTheirLengthsAndTotals) {
  EXPECT_EQ(std::accumulate(StepTable16New, StepTable16New + 63, 0), 528);
  EXPECT_EQ(std::accumulate(StepTable16NewDbl, StepTable16NewDbl + 47, 0), 512);
  EXPECT_EQ(StepTable16New[32], 1);
  EXPECT_EQ(StepTable16New[33], 2);
  EXPECT_EQ(StepTable16NewDbl[16], 1);
  EXPECT_EQ(StepTable16NewDbl[17], 2);
  EXPECT_EQ(StepTable16NewDbl[46], 31);
}

struct SplitCase {
  const char* name;
  int32_t frameLen;
  bool doubleClock;
  int32_t nt;
  int32_t lastLength;   // N2_LAST
  int32_t covered;      // clocks of one frame inside segments
  int32_t timeCode255;  // 64 x (counted segments + offset) at full brightness
};

class Split16New : public Engine16New, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(Split16New, WritesSegmentCountLastLengthAndCountedSpan) {
  const SplitCase& c = GetParam();
  Run(c.frameLen, c.doubleClock);
  EXPECT_EQ(m_OePara990X.nt, c.nt);
  EXPECT_EQ(GetRegField16("N2_MAX"), static_cast<uint32_t>(c.nt - 1));
  EXPECT_EQ(m_OePara990X.lastLength, c.lastLength);
  const int32_t* L = m_OePara990X.segmentLengths;
  EXPECT_EQ(std::accumulate(L, L + c.nt, 0), c.covered);
  EXPECT_EQ(m_OeTables990X.gammaLevels[255], 65535);
  EXPECT_EQ(m_OeTables990X.timeCodes[255], c.timeCode255);
  EXPECT_EQ(usMain0x[5376 + 255], c.timeCode255);
}

// 541 without the double clock: the whole table (528) and a tail of 13, E over 62 segments;
// with it: the whole table (512) and a rest of 29 in no segment, E over 46 segments. An exact
// sum ends on the final full segment (31). Twenty one-clock segments end inside the
// interleaved slots (E = 1280 is slot 0 of frame 40).
INSTANTIATE_TEST_SUITE_P(
    Lengths, Split16New,
    ::testing::Values(SplitCase{"TailSegment", 541, false, 64, 12, 541, 64 * 62},
                      SplitCase{"DoubleClockRest", 541, true, 47, 28, 512, 64 * (46 + 16)},
                      SplitCase{"Twenty", 20, false, 20, 0, 20, 1280 / 32},
                      SplitCase{"TwentyDoubleClock", 20, true, 19, 0, 20, 64 * (19 + 16)},
                      SplitCase{"WholeTable", 528, false, 63, 30, 528, 64 * 62},
                      SplitCase{"WholeTableDoubleClock", 512, true, 47, 30, 512, 64 * 62}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimeCode16New, DoubleClockInterleaves16SlotsAndNumbersSearchedSegmentsFrom32) {
  const int32_t* L = StepTable16NewDbl;
  EXPECT_EQ(TimeCode16(17, 16, 64, L, 46, 16), 65);  // slot 1 of frame 1
  EXPECT_EQ(TimeCode16(1023, 16, 64, L, 46, 16), 64 * 15 + 63);
  EXPECT_EQ(TimeCode16(1024, 16, 64, L, 46, 16), 2048);  // segment 16, frame 0
  EXPECT_EQ(TimeCode16(1088, 16, 64, L, 46, 16), 64 * 33);
  EXPECT_EQ(TimeCode16(1088 + 64 * 2 - 1, 16, 64, L, 46, 16), 64 * 33 + 63);  // L[17] = 2
  EXPECT_EQ(TimeCode16(64 * 481, 16, 64, L, 46, 16), 64 * 62);  // the end of 46 segments
}

TEST_F(Engine16New, DoubleClockCodesSkipSegmentNumbers16To31) {
  Run(541, true);
  const int32_t* T = m_OeTables990X.codeTable;
  bool searched = false;
  for (int32_t i = 0; i < 3072; ++i) {
    const int32_t segment = (T[i] - 1) >> 6;
    ASSERT_TRUE(segment < 16 || segment >= 32) << i;
    searched = searched || segment >= 32;
  }
  EXPECT_TRUE(searched);
  EXPECT_EQ(T[0], 1);
  for (int32_t k = 1; k < 256; ++k) {
    const int32_t segment = m_OeTables990X.timeCodes[k] >> 6;
    ASSERT_TRUE(segment < 16 || segment >= 32) << k;
  }
}

TEST_F(Engine16New, TakesTheCallersGammaStartAndUnscaledDefaults) {
  for (const bool doubleClock : {false, true}) {
    Run(541, doubleClock, 300, 40);
    const int32_t total = 64 * (doubleClock ? 512 : 541);  // the segments of all frames
    EXPECT_EQ(m_OePara990X.gammaStart, 300);
    EXPECT_EQ(m_OePara990X.gammaStep, 40);
    EXPECT_EQ(m_OePara990X.steps[1], static_cast<int32_t>(300 * 65536.0 / (64 * 541) + 1));
    EXPECT_EQ(m_OeTables990X.defaultGammaStart, 65536 / total + 1);
    EXPECT_EQ(m_OeTables990X.defaultGammaStep, m_OeTables990X.defaultGammaStart);
  }
}

TEST_F(Engine16New, ChoosesTheVariantAtEveryRun) {
  Run(541, true);
  EXPECT_EQ(m_OePara990X.nt, 47);
  Run(541, false);
  EXPECT_EQ(m_OePara990X.nt, 64);
}

TEST_F(Engine16New, NoFramesOrNoLengthWritesNothing) {
  Run(100, false);
  const uint16_t before = usMain0x[5376 + 255];
  EXPECT_EQ(CalcGammaTable990X(usMain0x, 0, 64, 2.2, 100.0, 8, 1), 0);
  EXPECT_EQ(CalcGammaTable990X(usMain0x, 100, 0, 2.2, 100.0, 8, 1), 0);
  EXPECT_EQ(usMain0x[5376 + 255], before);
}

}  // namespace
}  // namespace lp
