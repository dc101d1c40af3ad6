// The 990X shift-clock list and setter: divider ranges per chip, the divider lowered to the
// slowest listed clock, the divider fields of every chip and the chip-32 clock modes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/state.h"
#include "family990x/clock_modes_9001h.h"
#include "family990x/fields_by_name.h"
#include "family990x/state.h"
#include "ledparam/family990x.h"
#include "ledparam/timing.h"
#include "support/image990x.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::Bits0x;
using test::SelectAndLoad990X;

// The longest list, chip 15 with dividers 511 down to 8, has 511 - 8 + 1 = 504 entries.
constexpr size_t kListEntries = 504;

// A loaded chip at 125 MHz and 60 Hz; chip 15 with its bases at 200 (P) and 300 (R).
void Load(uint32_t chip) {
  if (chip == 15) {
    ASSERT_EQ(SelectAndLoad990X(15, test::Chip15Image()), LP_OK);
  } else {
    ASSERT_EQ(SelectAndLoad990X(chip), LP_OK);
  }
  // The clock and field rate are set after the load, so every expected divider below rests on 125
  // MHz. Divider 8 is the value that the refusal tests expect to find unchanged.
  Tsclk0x = 125;
  m_nFieldFrequence0x = 60;
  frequence0x = 8;
}

// Fills the list with -1, which no clock can be, so that a caller can see where the export stopped
// writing.
std::vector<double> List(uint32_t* count) {
  std::vector<double> list(kListEntries, -1.0);
  EXPECT_EQ(GetShiftClockList990X(list.data(), count), LP_OK);
  return list;
}

TEST(ShiftClock990X, NeedsALoadAndBothPointers) {
  iniDLL990X(14);
  std::vector<double> list(kListEntries, -1.0);
  uint32_t count = 77;
  EXPECT_EQ(GetShiftClockList990X(list.data(), &count), LP_NOT_LOADED);
  EXPECT_EQ(SetShiftClock990X(4.0), LP_NOT_LOADED);
  // A refused call touches neither the count nor the list.
  EXPECT_EQ(count, 77u);
  EXPECT_EQ(list[0], -1.0);
  Load(14);
  EXPECT_EQ(GetShiftClockList990X(nullptr, &count), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetShiftClockList990X(list.data(), nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(count, 77u);
}

// One list request. setup runs after the load and after the shift length is set, so its change is
// the last one before the list is built.
struct ListCase {
  const char* name;
  uint32_t chip;
  uint32_t shiftLen;
  void (*setup)();
  int32_t maxn;    // the first listed divider
  int32_t lowest;  // the last listed divider
};

// Each of these puts one global or register field into the state its rows need. They capture
// nothing, so they fit the plain function pointer in ListCase.
void NoSetup() {}
void Set9025() { m_n9025_0x = 1; }
void DmMode9() { DmMode9001H = 9; }
void New9904() { m_n9904New0x = 1; }
void PrePull3() { m_nPrePullValue0x = 3; }
void IcId1() { SetRegField15("IC_ID", 1); }
void IcId2() { SetRegField15("IC_ID", 2); }
void IcId7() { SetRegField15("IC_ID", 7); }

class DividerRange : public ::testing::TestWithParam<ListCase> {};

// Entries are clocks, not dividers: entry k is 125 / (maxn - k), so the list runs from the slowest
// clock to the fastest. It is checked at both ends, at the second entry and just past the end.
TEST_P(DividerRange, ListsFromTheCappedBoundDownToTheLowestDivider) {
  const ListCase& c = GetParam();
  Load(c.chip);
  m_nShiftLen0x = c.shiftLen;
  c.setup();
  uint32_t count = 0;
  const std::vector<double> list = List(&count);
  // Both ends count: 207 down to 8 gives 200 entries and 25 down to 25 gives one. A bound below
  // the lowest divider, 24 against 25, gives an empty list, not a negative count.
  const int32_t expected = c.maxn >= c.lowest ? c.maxn - c.lowest + 1 : 0;
  ASSERT_EQ(count, static_cast<uint32_t>(expected));
  if (count == 0) return;
  EXPECT_EQ(list[0], 125.0 / c.maxn);
  EXPECT_EQ(list[count - 1], 125.0 / c.lowest);
  if (count > 1) {
    EXPECT_EQ(list[1], 125.0 / (c.maxn - 1));
  }
  // The entry after the last must still be -1. A full list of 504 has no such entry, and reading
  // it would run past the vector.
  if (count < kListEntries) {
    EXPECT_EQ(list[count], -1.0);
  }
}

// Chip 14: 125 / 60 x 1e6 / 12 clocks over 3.15 x 256 + 30 per shift is 207. Chip 26: 53 with
// pre-pull 0 and 3. Chip 16: 2083333 / (12 x (13 x 256 + 23)) = 51; in 9904-new mode
// 173611 / (6 + 3213) = 53. Chip 15 with IC_ID 1 and shift length 16: 751, capped at 511.
INSTANTIATE_TEST_SUITE_P(Chips, DividerRange,
                         ::testing::Values(ListCase{"Chip14", 14, 256, NoSetup, 207, 8},
                                           ListCase{"Chip14Capped", 14, 16, NoSetup, 214, 8},
                                           ListCase{"Chip9025Capped", 14, 16, Set9025, 256, 8},
                                           ListCase{"Chip32Down25", 32, 2826, DmMode9, 25, 25},
                                           ListCase{"Chip32Empty", 32, 3000, DmMode9, 24, 25},
                                           ListCase{"Chip26", 26, 256, NoSetup, 53, 8},
                                           ListCase{"Chip26PrePull3", 26, 256, PrePull3, 53, 8},
                                           ListCase{"Chip16", 16, 256, NoSetup, 51, 8},
                                           ListCase{"Chip16Capped", 16, 16, NoSetup, 256, 8},
                                           ListCase{"Chip16New", 16, 256, New9904, 53, 8},
                                           ListCase{"Chip15FullList", 15, 16, IcId1, 511, 8},
                                           ListCase{"Chip15IcId2", 15, 256, IcId2, 168, 8},
                                           ListCase{"Chip15OtherIcIdAsId1", 15, 256, IcId7,
                                                    2083333 / 40212, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

class NoFieldFrequency : public ::testing::TestWithParam<uint32_t> {};

// The number of clocks in a field is found by dividing by the field rate, so 0 allows no bound at
// all. Without a slowest entry the large divider 250 has nothing to be lowered to and must stay.
TEST_P(NoFieldFrequency, ListsNothingAndKeepsTheDivider) {
  Load(GetParam());
  m_nShiftLen0x = 256;
  m_nFieldFrequence0x = 0;
  // Takes chip 16 through its 9904-new formula, which divides by the field rate as well.
  m_n9904New0x = GetParam() == 16 ? 1 : 0;
  frequence0x = 250;
  uint32_t count = 9;
  List(&count);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(frequence0x, 250u);
}

INSTANTIATE_TEST_SUITE_P(Chips, NoFieldFrequency, ::testing::Values(14u, 15u, 16u, 26u, 32u),
                         [](const auto& info) { return "Chip" + std::to_string(info.param); });

// A divider before the list is read and the one expected afterwards.
struct LoweringCase {
  const char* name;
  uint32_t divider;
  uint32_t after;
};

class DividerLowering : public ::testing::TestWithParam<LoweringCase> {};

// Reading the list can change the chip's setting. A divider of 250 is past the bound 214, so it
// becomes 214 and 213 goes into word 3. Dividers at or below the bound stay, and the register is
// compared only when the divider moved.
TEST_P(DividerLowering, ADividerPastTheListMovesToItsSlowestClock) {
  Load(14);
  m_nShiftLen0x = 16;  // maxn 214
  frequence0x = GetParam().divider;
  uint32_t count = 0;
  List(&count);
  EXPECT_EQ(frequence0x, GetParam().after);
  if (GetParam().divider != GetParam().after) {
    EXPECT_EQ(Bits0x(3, 0, 7), GetParam().after - 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Dividers, DividerLowering,
                         ::testing::Values(LoweringCase{"Above", 250, 214},
                                           LoweringCase{"AtTheBound", 214, 214},
                                           LoweringCase{"Below", 31, 31}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShiftClock990X, AnEmptyListLeavesALargeDivider) {
  Load(32);
  DmMode9001H = 9;
  // This length puts the bound at 24, below the lowest divider 25. With nothing listed there is no
  // slowest clock to move to, so 200 stays.
  m_nShiftLen0x = 3000;
  frequence0x = 200;
  uint32_t count = 9;
  List(&count);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(frequence0x, 200u);
}

TEST(ShiftClock990X, The6619TwinHandsOverItsCount) {
  Load(14);
  m_nShiftLen0x = 256;
  nchipID = 14;
  std::vector<double> list(kListEntries, -1.0);
  int32_t count = -1;
  ASSERT_EQ(GetShiftClockList6619(list.data(), &count), LP_OK);
  // 207 - 8 + 1 entries, the same list as the 990X export gives, handed out through a signed
  // count.
  EXPECT_EQ(count, 200);
  EXPECT_EQ(SetShiftClock6619(50.0), LP_OK);
  // 125 / 50 = 2.5, rounded up to 3.
  EXPECT_EQ(frequence0x, 3u);
}

// A requested clock in MHz and the divider it must lead to.
struct DividerCase {
  const char* name;
  double mhz;
  uint32_t divider;
};

class Divider9001 : public ::testing::TestWithParam<DividerCase> {};

// 125 / 4 = 31.25 gives divider 31, stored as 30. The stored value is one less so that divider 256
// still fits the eight bits as 255. A clock far above the system clock would round to divider 0,
// and zero, negative, infinite or NaN clocks have no usable divider; all of them end at 1.
TEST_P(Divider9001, TheNearestDividerLessOneGoesToWord3) {
  Load(14);
  const DividerCase& c = GetParam();
  ASSERT_EQ(SetShiftClock990X(c.mhz), LP_OK);
  EXPECT_EQ(frequence0x, c.divider);
  EXPECT_EQ(Bits0x(3, 0, 7), c.divider - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, Divider9001,
    ::testing::Values(DividerCase{"Four", 4.0, 31}, DividerCase{"Fifty", 50.0, 3},
                      DividerCase{"SlowestField", 125.0 / 256, 256},
                      DividerCase{"AboveTwiceTheSystemClock", 300.0, 1},
                      DividerCase{"Zero", 0.0, 1}, DividerCase{"Negative", -4.0, 1},
                      DividerCase{"NaN", std::numeric_limits<double>::quiet_NaN(), 1},
                      DividerCase{"Infinite", std::numeric_limits<double>::infinity(), 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShiftClock990X, Chip26WritesTheDividerOverPrePullOrThe9646Divisor) {
  Load(26);
  // A pre-pull of 1 halves the divider field, but the full divider 31 still goes to word 1052.
  m_nPrePullValue0x = 1;
  ASSERT_EQ(SetShiftClock990X(4.0), LP_OK);
  EXPECT_EQ(Bits0x(3, 0, 7), 15u);  // 31 / 2
  EXPECT_EQ(Bits0x(3, 8, 13), 1u);
  EXPECT_EQ(Bits0x(1024 + 28, 0, 15), 31u);
  m_n9646Mode0x = 1;
  m_n9646Div0x = 12;
  // In 9646 mode the divisor replaces the pre-pull one: 31 / 12 = 2.
  ASSERT_EQ(SetShiftClock990X(4.0), LP_OK);
  EXPECT_EQ(Bits0x(3, 0, 7), 2u);
  // Before a generation has set the divisor: 4 x (max(p - 3, 8) / 4) = 8.
  m_n9646Div0x = 0;
  ASSERT_EQ(SetShiftClock990X(4.0), LP_OK);
  // 31 / 8 = 3 with the fallback divisor, so a divisor still at 0 is never divided by.
  EXPECT_EQ(Bits0x(3, 0, 7), 3u);
}

TEST(ShiftClock990X, Chip16DividesByPrePullAndFrameSplit) {
  Load(16);
  // Pre-pull 1 and frame split 2 together divide by 4. Bits 8 to 13 hold that number less one, 3
  // here and 1 once the split counts as 1. The undivided 31 stays in word 1052.
  m_nPrePullValue0x = 1;
  m_nFrameSplit0x = 2;
  ASSERT_EQ(SetShiftClock990X(4.0), LP_OK);
  EXPECT_EQ(GetRegField16("CLK_DIV"), 7u);  // (31 / 2) / 2
  EXPECT_EQ(Bits0x(3, 8, 13), 3u);
  EXPECT_EQ(Bits0x(1024 + 28, 0, 15), 31u);
  m_nFrameSplit0x = 0;  // counts as 1
  ASSERT_EQ(SetShiftClock990X(4.0), LP_OK);
  EXPECT_EQ(GetRegField16("CLK_DIV"), 15u);
  EXPECT_EQ(Bits0x(3, 8, 13), 1u);
}

TEST(ShiftClock990X, Chip15WritesClkDivAndHalfTheDivider) {
  Load(15);
  ASSERT_EQ(SetShiftClock990X(4.0), LP_OK);
  EXPECT_EQ(GetRegField15("CLK_DIV"), 31u);
  // Half of 31, with the fraction dropped.
  EXPECT_EQ(Bits0x(300 + 9, 8, 15), 15u);
  // The list's slowest dividers pass 255: CLK_DIV keeps the low eight bits.
  ASSERT_EQ(SetShiftClock990X(125.0 / 300), LP_OK);
  EXPECT_EQ(frequence0x, 300u);
  EXPECT_EQ(GetRegField15("CLK_DIV"), 300u & 0xFF);
  // Half of the full 300, not of the 44 left in CLK_DIV, which would give 22.
  EXPECT_EQ(Bits0x(300 + 9, 8, 15), 150u);
}

// A clock whose divider is just too large for the chip, and one so slow that its divider exceeds
// any integer type.
struct TooSlowCase {
  const char* name;
  uint32_t chip;
  double mhz;  // one divider past what the chip's field holds
};

class DividerTooLarge : public ::testing::TestWithParam<TooSlowCase> {};

// The limits are 256 on chips 14 and 32, 511 on chip 15 and 65535 on chips 16 and 26. A divider
// past them must be refused before anything is stored, so the old divider and the whole image are
// compared.
TEST_P(DividerTooLarge, IsRefusedAndChangesNothing) {
  const TooSlowCase& c = GetParam();
  Load(c.chip);
  m_nFieldFrequence0x = 60;
  const std::vector<uint16_t> before(usMain0x, usMain0x + kImageWords0x);
  EXPECT_EQ(SetShiftClock990X(c.mhz), LP_OUT_OF_RANGE);
  // The divider that Load left.
  EXPECT_EQ(frequence0x, 8u);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), usMain0x));
}

INSTANTIATE_TEST_SUITE_P(Chips, DividerTooLarge,
                         ::testing::Values(TooSlowCase{"Chip14", 14, 125.0 / 257},
                                           TooSlowCase{"Chip32", 32, 125.0 / 257},
                                           TooSlowCase{"Chip15", 15, 125.0 / 512},
                                           TooSlowCase{"Chip16", 16, 125.0 / 65536},
                                           TooSlowCase{"Chip26", 26, 125.0 / 65536},
                                           TooSlowCase{"Tiny", 14, 1e-300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShiftClock990X, Chip32WithoutAClockModeKeepsItsDivider) {
  Load(32);
  m_nFieldFrequence0x = 0;  // no mode suits any clock
  EXPECT_EQ(SetShiftClock990X(4.0), LP_OUT_OF_RANGE);
  EXPECT_EQ(frequence0x, 8u);
  // Word 3 must stay untouched too, or the register would run at a clock that the globals do not
  // show.
  EXPECT_EQ(Bits0x(3, 0, 7), 0u);
}

// Chip 32 at 4 MHz and 60 Hz, then (or not) the 6619 twin refused a clock no mode suits; the
// next buffer it generates.
std::vector<uint16_t> Chip32BufferAfter(bool refusedClock) {
  Load(32);
  nchipID = 32;
  EXPECT_EQ(SetShiftClock990X(4.0), LP_OK);
  if (refusedClock) {
    // No mode suits 10 MHz. The four modes found for 4 MHz must survive the search: the count
    // stays 4 and row 2 still splits into 12.
    EXPECT_EQ(SetShiftClock6619(10.0), LP_OUT_OF_RANGE);
    EXPECT_EQ(m_nClockModeCount9001H, 4);
    EXPECT_EQ(ClockModeList9001H[2].mode.frameSplit, 12u);
  }
  std::vector<uint16_t> out(kImageWords0x, 0);
  // The length is given in bytes, two for each 16-bit word.
  EXPECT_EQ(GetGenParamToBuf990X(out.data(), static_cast<int32_t>(2 * out.size())), LP_OK);
  return out;
}

// A refused clock must leave no trace in what is generated later. Both runs start from a fresh
// load and differ only in the refused call, so their buffers have to agree word for word.
TEST(ShiftClock990X, Chip32RefusedClockKeepsTheModesOfTheOldClock) {
  // Lives until the end of the test, so both generations run inside the same sandbox.
  test::Sandbox sandbox;
  const std::vector<uint16_t> without = Chip32BufferAfter(false);
  const std::vector<uint16_t> after = Chip32BufferAfter(true);
  for (size_t n = 0; n < without.size(); ++n) ASSERT_EQ(after[n], without[n]) << "word " << n;
}

TEST(ShiftClock990X, Chip32TakesTheMiddleModeUnlessItsFramesStillFit) {
  Load(32);
  // 4 MHz at 60 Hz suits 2048 frames split 10, 11, 12 and 13.
  m_nFrameNum = 64;
  // 64 frames with split 1 match none of the four modes, so the setter chooses the middle one:
  // index 4 / 2 = 2, which is split 12. It then overwrites the frame count and the split with that
  // row.
  m_nFrameSplit0x = 1;
  ASSERT_EQ(SetShiftClock990X(4.0), LP_OK);
  EXPECT_EQ(m_nClockModeCount9001H, 4);
  EXPECT_EQ(m_nClockModeIndex9001H, 2);
  EXPECT_EQ(m_nFrameNum, 2048u);
  EXPECT_EQ(m_nFrameSplit0x, 12u);
  EXPECT_EQ(frequence0x, 31u);
  EXPECT_EQ(Bits0x(3, 0, 7), 30u);
  // The selected row still matches: the mode stays.
  m_nClockModeIndex9001H = 0;
  // The frame count is still 2048 from the call above, so row 0 with split 10 matches in both
  // values. The setter must keep it and not go back to the middle row, or setting the same clock
  // again would undo the chosen mode.
  m_nFrameSplit0x = 10;
  ASSERT_EQ(SetShiftClock990X(4.0), LP_OK);
  EXPECT_EQ(m_nClockModeIndex9001H, 0);
  EXPECT_EQ(m_nFrameSplit0x, 10u);
}

}  // namespace
}  // namespace lp
