// The chip-32 clock modes: the table, the list that suits a clock and its middle row.
#include "family990x/clock_modes_9001h.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "family990x/state.h"

namespace lp {
namespace {

// Chip 32 is set by its id alone, since the list is built from the arguments and needs no image.
// The list, its count and the chosen index are globals that outlast a test, so each test builds
// the list it relies on.
class ClockModes9001H : public ::testing::Test {
 protected:
  void SetUp() override { nchipID0x = 32; }
  // Only the first m_nClockModeCount9001H entries are valid; anything after them may remain from a
  // longer list.
  static std::vector<int32_t> KeptRows() {
    std::vector<int32_t> rows;
    for (int32_t i = 0; i < m_nClockModeCount9001H; ++i)
      rows.push_back(ClockModeList9001H[i].mode.index);
    return rows;
  }
};

// Rows are ordered by frameCount * frameSplit, equal products being allowed, and each row's index
// is its position. The array has one element more than kClockModeRows9001H: the closing row 40
// with a frame count of 0.
TEST_F(ClockModes9001H, TheTableNeverLowersTheProductAndEndsWithRow40) {
  for (int32_t i = 1; i < kClockModeRows9001H; ++i) {
    const ModeRow9001H& a = ModeTable9001H[i - 1];
    const ModeRow9001H& b = ModeTable9001H[i];
    EXPECT_EQ(b.index, i);
    EXPECT_LE(a.frameCount * a.frameSplit, b.frameCount * b.frameSplit) << "row " << i;
  }
  EXPECT_EQ(ModeTable9001H[kClockModeRows9001H].index, 40);
  EXPECT_EQ(ModeTable9001H[kClockModeRows9001H].frameCount, 0u);
}

struct ListCase {
  const char* name;
  double mhz;
  int32_t field;
  double error;
  std::vector<int32_t> rows;
};

class ClockModeList : public ClockModes9001H, public ::testing::WithParamInterface<ListCase> {};

// The error is clamped to 0..3 and raises the lower bound. At 4 MHz and 60 Hz, rows 33 to 36 have
// 2048 frames in 10 to 13 splits, giving about 13.02, 11.84, 10.85 and 10.02. All lie between 10
// and 14, but with error 3 the bound is 13 and only row 33 is left.
TEST_P(ClockModeList, KeepsTheRowsThatSuitTheClock) {
  const ListCase& c = GetParam();
  m_dErrorSet2R0x = c.error;
  EXPECT_EQ(BuildClockModeList9001H(c.mhz, c.field), static_cast<int32_t>(c.rows.size()));
  EXPECT_EQ(KeptRows(), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, ClockModeList,
    ::testing::Values(ListCase{"Clock4MHz", 4, 60, 0, {33, 34, 35, 36}},
                      ListCase{"Error3", 4, 60, 3, {33}},
                      ListCase{"ErrorClampedTo3", 4, 60, 9.7, {33}},
                      ListCase{"NegativeErrorAs0", 4, 60, -5, {33, 34, 35, 36}},
                      ListCase{"Clock25MHzFitsNothing", 25, 60, 0, {}},
                      ListCase{"Clock125MHzAt3840", 125, 3840, 0, {26, 27, 28, 29}},
                      ListCase{"ZeroFieldFrequency", 4, 0, 0, {}},
                      ListCase{"ZeroDivider", std::numeric_limits<double>::infinity(), 60, 0, {}},
                      ListCase{
                          "UndefinedClock", std::numeric_limits<double>::quiet_NaN(), 60, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The start rate is split times field frequency, 10 * 60 = 600 for the first entry; the refresh
// rate is 2048 * 60 for all four. The middle row is entry 4 / 2 = 2, whose split is 12.
TEST_F(ClockModes9001H, ListRowsCarryTheirRatesAndTheMiddleRowIsApplied) {
  BuildClockModeList9001H(4, 60);
  const uint32_t starts[] = {600, 660, 720, 780};
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(ClockModeList9001H[i].refreshRate, 122880u);
    EXPECT_EQ(ClockModeList9001H[i].startRefreshRate, starts[i]);
  }
  // Applying the middle row discards an earlier choice of start rate, so the flag is raised first
  // to see it cleared.
  m_nStartRateChosen9001H = 1;
  ApplyClockMode9001H();
  EXPECT_EQ(m_nClockModeIndex9001H, 2);
  EXPECT_EQ(m_nFrameNum, 2048u);
  EXPECT_EQ(m_nFrameSplit0x, 12u);
  EXPECT_EQ(m_nStartRateChosen9001H, 0u);
}

// A row fits only if v lies strictly between 10 plus the error and 14. For example 1792 * 4 / 512
// is exactly 14 and fails, while 1791 gives 13.99 and passes.
TEST_F(ClockModes9001H, BoundsAreExclusive) {
  const ModeRow9001H& row = ModeTable9001H[0];  // 512 x 1
  // v = Hz x 4 / f / 512 / 1 with f = 1.
  EXPECT_EQ(CheckClockMode9001H(&row, 1792, 1, 0), 0) << "v = 14";
  EXPECT_EQ(CheckClockMode9001H(&row, 1791, 1, 0), 1);
  EXPECT_EQ(CheckClockMode9001H(&row, 1280, 1, 0), 0) << "v = 10";
  EXPECT_EQ(CheckClockMode9001H(&row, 1281, 1, 0), 1);
  EXPECT_EQ(CheckClockMode9001H(&row, 1664, 1, 3), 0) << "v = 13 = e + 10";
  EXPECT_EQ(CheckClockMode9001H(nullptr, 1500, 1, 0), 0);
}

// The list is built while the chip is still 32. On chip 14 a build returns 0 but does not empty
// the list, so a zero result does not mean that the count is zero.
TEST_F(ClockModes9001H, OtherChipsKeepTheListAndApplyNothing) {
  BuildClockModeList9001H(4, 60);
  m_nClockModeIndex9001H = 1;
  nchipID0x = 14;
  EXPECT_EQ(BuildClockModeList9001H(125, 3840), 0);
  EXPECT_EQ(m_nClockModeCount9001H, 4);
  EXPECT_EQ(ClockModeList9001H[0].mode.index, 33);
  m_nFrameNum = 7;
  ApplyClockMode9001H();
  EXPECT_EQ(m_nClockModeIndex9001H, 1);
  EXPECT_EQ(m_nFrameNum, 7u);
}

}  // namespace
}  // namespace lp
