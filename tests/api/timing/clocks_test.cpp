// The system clock, shift clock and clock phase: ranges per chip group, the tolerance of the
// shift-clock request, the half-divider and third-divider chips, the divider lists with their
// frame limits, and where each value lands in the image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "api/timing/clocks.h"
#include "core/chip_groups.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "params/timing.h"
#include "support/generation_images.h"
#include "support/image_bits.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::Bits;

// A configuration of the chip loaded from its synthetic image (system clock 125 MHz).
class LoadedClockTest : public test::SandboxTest {
 protected:
  // An ASSERT that fails here returns from LoadChip only, not from the test that called it. The
  // checks fix the starting point of the derived numbers below: a system clock of 125 MHz and a
  // candidate table that is not empty.
  void LoadChip(uint32_t chip) {
    ASSERT_EQ(iniDLL6619(chip), LP_OK);
    ASSERT_EQ(test::Load(test::FamilyImage(chip)), LP_OK);
    ASSERT_GT(m_nRefreshRateNum, 0u);
    ASSERT_EQ(m_nSysClock, 125u);
  }
};

// ---- System clock

struct SysClockCase {
  const char* name;
  // The expected status is a plain number; 0 is LP_OK.
  uint32_t chip, clock, status;
};

class SystemClockTest : public ::testing::TestWithParam<SysClockCase> {};

TEST_P(SystemClockTest, RangeByChipGroupAndWhereTheClockIsKept) {
  const SysClockCase& c = GetParam();
  nchipID = c.chip;
  // The state is set by hand and no image is loaded. Setting bLoad to 1 is enough to get past the
  // LP_NOT_LOADED answer, and the zeros expected below need image words that start at zero.
  bLoad = 1;
  bUnchangedSinceLoad = 1;
  m_nSysClock = 100;
  // A timing that fits at every clock the cases accept: a clock no candidate fits is refused.
  m_nFieldFrequence = 60;
  // The lowest accepted clock on a 32-bit-word chip is 1 MHz. At 60 frames a second that gives
  // 16666 clocks a frame, or 4166 for each of 4 scan lines; 16 lines would leave only 1041.
  m_nScanNum = IsWordChip(c.chip) ? 4 : 16;
  m_nShiftLen = 64;
  fre = 1.0;
  m_nShiftClockDiv = 1;
  EXPECT_EQ(SetSystemClock6619(c.clock), c.status);
  const uint32_t stored = c.status == LP_OK ? c.clock : 100;
  EXPECT_EQ(m_nSysClock, stored);
  // An accepted clock equal to the current 100 counts as no change: the setter returns LP_OK but
  // writes no field and leaves the flag at 1. A refused clock must leave the same traces.
  const bool changed = stored != 100;
  EXPECT_EQ(bUnchangedSinceLoad, changed ? 0u : 1u);
  // The 32-bit-word chips keep the clock in the upper half of word 100, the others in the upper
  // byte of word 1000.
  if (IsWordChip(c.chip)) {
    EXPECT_EQ(ulMainWords[100] >> 16, changed ? stored : 0u);
  } else {
    EXPECT_EQ(Bits(1000, 8, 15), changed ? stored : 0u);
  }
  uint32_t out = 0;
  EXPECT_EQ(GetSystemClock6619(&out), LP_OK);
  EXPECT_EQ(out, stored);
}

// The cases sit on both sides of each limit: 20 to 255 on the register chips, 1 to 255 on the
// 32-bit-word chips. EqualValue repeats the preset 100.
INSTANTIATE_TEST_SUITE_P(
    Groups, SystemClockTest,
    ::testing::Values(SysClockCase{"Register19", 4, 19, 6}, SysClockCase{"Register20", 4, 20, 0},
                      SysClockCase{"Chip20At255", 20, 255, 0},
                      SysClockCase{"Chip22At19", 22, 19, 6}, SysClockCase{"Chip24At19", 24, 19, 6},
                      SysClockCase{"Chip36At19", 36, 19, 6}, SysClockCase{"Chip28At60", 28, 60, 0},
                      SysClockCase{"WordChip19", 1, 19, 0}, SysClockCase{"WordChip1", 2, 1, 0},
                      SysClockCase{"WordChip0", 1, 0, 6}, SysClockCase{"Register256", 4, 256, 6},
                      SysClockCase{"WordChip256", 1, 256, 6},
                      SysClockCase{"Chip22At256", 22, 256, 6},
                      SysClockCase{"NegativeAsSigned", 4, 0xFFFFFFFFu, 6},
                      SysClockCase{"EqualValue", 4, 100, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Before bLoad is set, both calls answer LP_NOT_LOADED. Once it is set, a null pointer is a range
// error, and a divider of 0 gives LP_CANNOT_COMPUTE because the shift clock is the system clock
// divided by it.
TEST(SystemClockStatusTest, NotLoadedAndNullPointer) {
  nchipID = 4;
  EXPECT_EQ(SetSystemClock6619(100), LP_NOT_LOADED);
  uint32_t v = 7;
  EXPECT_EQ(GetSystemClock6619(&v), LP_NOT_LOADED);
  bLoad = 1;
  EXPECT_EQ(GetSystemClock6619(nullptr), LP_OUT_OF_RANGE);
  double d = 0;
  EXPECT_EQ(GetShiftClock6619(nullptr), LP_OUT_OF_RANGE);
  m_nShiftClockDiv = 0;
  EXPECT_EQ(GetShiftClock6619(&d), LP_CANNOT_COMPUTE);
}

// ---- Shift clock

TEST_F(LoadedClockTest, RequestsWithinTheToleranceChangeNothing) {
  LoadChip(7);
  ASSERT_EQ(m_nShiftClockDiv, 5u);  // 25 MHz
  bUnchangedSinceLoad = 1;
  // The 3 is a marker: a rebuilt table would replace it with its own count, so finding it again
  // proves that no plan was made.
  m_nRefreshRateNum = 3;  // a re-plan would rebuild the table
  EXPECT_EQ(SetShiftClock6619(25.005), LP_OK);
  EXPECT_EQ(SetShiftClock6619(24.995), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(m_nRefreshRateNum, 3u);

  // 0.02 away: the same divider, but a new plan and a changed image.
  EXPECT_EQ(SetShiftClock6619(25.02), LP_OK);
  // 125 / 25.02 is 4.996, which rounds to divider 5 again. Only the cleared flag and the new
  // candidate count tell this request from one within the tolerance.
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_GT(m_nRefreshRateNum, 3u);
  EXPECT_EQ(m_nShiftClockDiv, 5u);
  EXPECT_EQ(Bits(1011, 0, 7), 5u);
  // This field holds the divider less one, 5 - 1 = 4, while word 1011 holds the divider itself.
  EXPECT_EQ(Bits(IPREGADDR, 4, 8), 4u);
}

TEST_F(LoadedClockTest, HighFrequencyModeHalvesTheDivider) {
  LoadChip(7);
  nSclk_mode = 1;
  // The request works out to divider 14. In this mode fre is half of it, 7, and both fields follow
  // fre: word 1011 gets 7 and the IP block 7 - 1 = 6.
  EXPECT_EQ(SetShiftClock6619(125.0 / 14.0), LP_OK);
  EXPECT_EQ(m_nShiftClockDiv, 14u);
  EXPECT_EQ(fre, 7.0);
  EXPECT_EQ(Bits(1011, 0, 7), 7u);
  EXPECT_EQ(Bits(IPREGADDR, 4, 8), 6u);
  EXPECT_EQ(Bits(IPREGADDR + 13, 1, 1), 0u);
}

TEST_F(LoadedClockTest, Chip24CountsGroupsOfThreeClocks) {
  LoadChip(24);
  double clock = 0;
  ASSERT_EQ(GetShiftClock6619(&clock), LP_OK);
  EXPECT_DOUBLE_EQ(clock, 125.0 / m_nShiftClockDiv / 3.0);
  // Three times the wanted clock is compared with the system clock / divider.
  bUnchangedSinceLoad = 1;
  // Tripled, the offset of 0.002 is 0.006 MHz, still within the tolerance, so the flag stays at 1.
  EXPECT_EQ(SetShiftClock6619(clock + 0.002), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  // Three times 125 / 15 is 25 MHz, and 125 / 25 gives divider 5. Without the factor of three the
  // divider would come out as 15.
  EXPECT_EQ(SetShiftClock6619(125.0 / 15.0), LP_OK);
  EXPECT_EQ(m_nShiftClockDiv, 5u);
  EXPECT_EQ(fre, 5.0);
  ASSERT_EQ(GetShiftClock6619(&clock), LP_OK);
  EXPECT_DOUBLE_EQ(clock, 125.0 / 5.0 / 3.0);
  EXPECT_EQ(Bits(IPREGADDR, 4, 8), 4u);  // F - 1 of the IP block
}

TEST_F(LoadedClockTest, OeDescriptorChipsKeepTheOddDividerBit) {
  LoadChip(28);
  EXPECT_EQ(SetShiftClock6619(125.0 / 7.0), LP_OK);
  EXPECT_EQ(m_nShiftClockDiv, 7u);
  // fre is half the divider, 7 / 2 = 3.5. Bit 15 of word 28 marks the odd divider, while the IP
  // block and word 1011 are filled from the whole divider: 7 - 1 = 6 and 7.
  EXPECT_EQ(fre, 3.5);
  EXPECT_EQ(Bits(28, 15, 15), 1u);
  EXPECT_EQ(Bits(IPREGADDR, 4, 8), 6u);
  EXPECT_EQ(Bits(1011, 0, 7), 7u);
}

struct BadClockCase {
  const char* name;
  uint32_t chip;
  double clock;
};

class BadShiftClockTest : public ::testing::TestWithParam<BadClockCase> {};

// The refusal must come before the first write. The divider, fre and the flag keep their presets,
// and word 3, where chip 22 stores its divider, stays 0.
TEST_P(BadShiftClockTest, RefusedWithNothingChanged) {
  const BadClockCase& c = GetParam();
  nchipID = c.chip;
  bLoad = 1;
  bUnchangedSinceLoad = 1;
  m_nSysClock = 125;
  m_nShiftClockDiv = 5;
  fre = 5.0;
  EXPECT_EQ(SetShiftClock6619(c.clock), LP_OUT_OF_RANGE);
  EXPECT_EQ(m_nShiftClockDiv, 5u);
  EXPECT_EQ(fre, 5.0);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(MainWord(3), 0u);
}

// Some cases fail only through the derived divider: 125 / 0.4 is 312, above 255, and 125 / 300
// rounds to 0. A NaN compares false with every number, so a plain lower or upper limit test does
// not catch it.
INSTANTIATE_TEST_SUITE_P(
    Values, BadShiftClockTest,
    ::testing::Values(BadClockCase{"Zero", 7, 0.0}, BadClockCase{"Negative", 22, -1.0},
                      BadClockCase{"NaN", 24, std::numeric_limits<double>::quiet_NaN()},
                      BadClockCase{"Infinite", 28, std::numeric_limits<double>::infinity()},
                      BadClockCase{"DividerAbove255", 22, 0.4},
                      BadClockCase{"DividerZero", 7, 300.0},
                      // The 32-bit-word chips keep F - 1 in five bits.
                      BadClockCase{"WordChipDivider33", 1, 125.0 / 33.0},
                      BadClockCase{"Chip3Divider1", 3, 125.0}),
    [](const auto& info) { return std::string(info.param.name); });

// A divider that no candidate fits (too slow, or any divider at a field frequency of 0) is
// refused, and the call changes nothing: not the divider, not the image, not the candidate
// table nor the image-unchanged flag.
struct UnplannableCase {
  const char* name;
  uint32_t chip;
  double clock;           // MHz, giving divider 255
  bool noFieldFrequency;  // the field frequency set to 0
};

// The load helper comes from LoadedClockTest and the parameter from WithParamInterface.
// TestWithParam would bring in a second ::testing::Test base.
class UnplannableShiftClockTest : public LoadedClockTest,
                                  public ::testing::WithParamInterface<UnplannableCase> {};

TEST_P(UnplannableShiftClockTest, RefusedWithTheOldPlanKept) {
  LoadChip(GetParam().chip);
  // The frequency is cleared only after the load, because LoadChip requires a candidate table that
  // is not empty.
  if (GetParam().noFieldFrequency) m_nFieldFrequence = 0;
  const uint32_t divider = m_nShiftClockDiv;
  const double oldFre = fre;
  const uint32_t candidates = m_nRefreshRateNum;
  const uint32_t firstRate = m_RefreshRateList[0].nRefreshRateHi;
  // A copy of the whole image is taken so that the last check finds a change in any word, not just
  // in the divider fields.
  const std::vector<uint16_t> image(usMain, usMain + kMainWords);
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetShiftClock6619(GetParam().clock), LP_CANNOT_COMPUTE);
  EXPECT_EQ(m_nShiftClockDiv, divider);
  EXPECT_EQ(fre, oldFre);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(m_nRefreshRateNum, candidates);
  EXPECT_EQ(m_RefreshRateList[0].nRefreshRateHi, firstRate);
  EXPECT_TRUE(std::equal(image.begin(), image.end(), usMain));
}

// 125 / 255 MHz gives divider 255, the largest in range, so the answer is LP_CANNOT_COMPUTE and
// not LP_OUT_OF_RANGE. Chip 24 counts three clocks, hence 765 = 3 x 255.
INSTANTIATE_TEST_SUITE_P(Chips, UnplannableShiftClockTest,
                         ::testing::Values(UnplannableCase{"Chip4", 4, 125.0 / 255, false},
                                           UnplannableCase{"Chip8", 8, 125.0 / 255, false},
                                           UnplannableCase{"Chip28", 28, 125.0 / 255, false},
                                           UnplannableCase{"Chip33", 33, 125.0 / 255, false},
                                           UnplannableCase{"Chip24", 24, 125.0 / 765, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShiftClockId22Test, WritesTheDividerFieldsWithoutPlanning) {
  nchipID = 22;
  bLoad = 1;
  m_nSysClock = 120;
  m_nRefreshRateNum = 3;
  EXPECT_EQ(SetShiftClock6619(10.0), LP_OK);
  EXPECT_EQ(m_nShiftClockDiv, 12u);
  EXPECT_EQ(fre, 12.0);
  EXPECT_EQ(MainWord(3), 12u);
  // Both bytes hold a quarter of the divider less one: 12 / 4 - 1 = 2.
  EXPECT_EQ(MainWord(5), (2u << 8) | 2u);
  EXPECT_EQ(m_nRefreshRateNum, 3u);
  EXPECT_EQ(SetShiftClock6619(120.0 / 7.0), LP_OK);
  EXPECT_EQ(MainWord(5), 0u);  // 7 / 4 - 1 is below 1
}

// ---- Shift-clock lists

struct ListCase {
  const char* name;
  uint32_t chip, sclk;
  int32_t count;
  uint32_t firstDivider, lastDivider;
  // The scale is the extra divisor between system clock / divider and the listed clock, 3 on chip
  // 24.
  double scale;
};

class ShiftClockListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(ShiftClockListTest, DividersOfTheChipSlowestFirst) {
  const ListCase& c = GetParam();
  nchipID = c.chip;
  nSclk_mode = c.sclk;
  bLoad = 1;
  m_nSysClock = 120;
  m_nShiftClockDiv = 4;
  // The list is filled with -1 so that the entry just past the count shows whether the call wrote
  // too far.
  std::vector<double> list(kShiftClockListEntries, -1.0);
  int32_t count = -1;
  EXPECT_EQ(GetShiftClockList6619(list.data(), &count), LP_OK);
  ASSERT_EQ(count, c.count);
  EXPECT_DOUBLE_EQ(list[0], 120.0 / c.firstDivider / c.scale);
  EXPECT_DOUBLE_EQ(list[count - 1], 120.0 / c.lastDivider / c.scale);
  EXPECT_EQ(list[count], -1.0);
  EXPECT_EQ(m_nShiftClockDiv, 4u);
}

// The counts follow from the end dividers and the step. Chip 24 runs 63 to 3 in ones, 61 entries;
// chip 4 in high-frequency mode runs 128 to 8 in twos, also 61; chip 12 runs 40 to 8 in twos, 17.
INSTANTIATE_TEST_SUITE_P(Chips, ShiftClockListTest,
                         ::testing::Values(ListCase{"Chip24", 24, 0, 61, 63, 3, 3.0},
                                           ListCase{"Chip4HighFrequency", 4, 1, 61, 128, 8, 1.0},
                                           ListCase{"Chip11", 11, 0, 58, 64, 7, 1.0},
                                           ListCase{"Chip20", 20, 1, 33, 40, 8, 1.0},
                                           ListCase{"Chip36", 36, 0, 33, 40, 8, 1.0},
                                           ListCase{"Chip12HighFrequency", 12, 1, 17, 40, 8, 1.0},
                                           ListCase{"Chip9", 9, 1, 61, 64, 4, 1.0},
                                           ListCase{"Chip3", 3, 0, 29, 64, 8, 1.0},
                                           ListCase{"Chip1", 1, 0, 26, 32, 7, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadedClockTest, FrameBudgetLimitsAndSwitchesTheDivider) {
  LoadChip(8);
  // ((125e6 / 60) / 32 / 12) / 542 = 10.
  m_nShiftLen = 542;
  // Divider 16 is over the budget of 10. Asking for the list therefore also lowers the current
  // divider to 10, and the seven entries are dividers 10 down to 4.
  m_nShiftClockDiv = 16;
  std::vector<double> list(kShiftClockListEntries, -1.0);
  int32_t count = 0;
  EXPECT_EQ(GetShiftClockList6619(list.data(), &count), LP_OK);
  ASSERT_EQ(count, 7);
  EXPECT_DOUBLE_EQ(list[0], 12.5);
  EXPECT_DOUBLE_EQ(list[6], 125.0 / 4);
  EXPECT_EQ(m_nShiftClockDiv, 10u);

  // A budget below 4 leaves no divider.
  m_nShiftLen = 2000;
  EXPECT_EQ(GetShiftClockList6619(list.data(), &count), LP_CANNOT_COMPUTE);
  EXPECT_EQ(count, 0);
}

// The frame budget divides by the field frequency and the scan count, so a zero in either must end
// in LP_CANNOT_COMPUTE with a count of 0. The checks after the loop run on chip 17, the last one
// set.
TEST(ShiftClockListLimitTest, ZeroDivisorsEmptyTheLimitedLists) {
  bLoad = 1;
  m_nSysClock = 120;
  m_nShiftLen = 128;
  m_nScanNum = 16;
  m_nFieldFrequence = 0;
  std::vector<double> list(kShiftClockListEntries, -1.0);
  for (uint32_t chip : {22u, 8u, 17u}) {
    nchipID = chip;
    int32_t count = -1;
    EXPECT_EQ(GetShiftClockList6619(list.data(), &count), LP_CANNOT_COMPUTE) << chip;
    EXPECT_EQ(count, 0);
  }
  m_nFieldFrequence = 60;
  m_nScanNum = 0;
  int32_t count = -1;
  EXPECT_EQ(GetShiftClockList6619(list.data(), &count), LP_CANNOT_COMPUTE);
  EXPECT_EQ(GetShiftClockList6619(nullptr, &count), LP_OUT_OF_RANGE);
}

TEST(ShiftClockListId22Test, LargestDividerThatFitsTheFrame) {
  nchipID = 22;
  bLoad = 1;
  m_nSysClock = 120;
  m_nFieldFrequence = 60;
  m_nShiftLen = 16;
  m_nScanNum = 8;
  // 2000000 / ((16 + 8 x (32 x 16 + 3) + 39) x 10) = 47.
  EXPECT_EQ(CalcMaxShiftDivider(16, 120, 60), 47u);
  // CalcMaxShiftDivider also writes word 7, the clocks per column and scan less one: 32 - 1 = 31.
  EXPECT_EQ(Bits(7, 0, 7), 31u);
  m_nShiftClockDiv = 60;
  std::vector<double> list(kShiftClockListEntries, -1.0);
  int32_t count = 0;
  EXPECT_EQ(GetShiftClockList6619(list.data(), &count), LP_OK);
  // Dividers 47 down to 8 make 40 entries.
  EXPECT_EQ(count, 40);
  EXPECT_DOUBLE_EQ(list[0], 120.0 / 47);
  EXPECT_EQ(m_nShiftClockDiv, 47u);  // the current divider no longer fitted

  // More than 8 scan lines: 16 clocks per column and scan (word 7 gets 15); the frame fits
  // divider 3 only, so the list fails and leaves word 7 as it was.
  m_nScanNum = 16;
  m_nShiftLen = 256;
  // With 16 clocks, 2000000 / ((256 + 16 x (16 x 256 + 3) + 39) x 10) = 3, which is below the
  // smallest listed divider, 8.
  EXPECT_EQ(CalcMaxShiftDivider(256, 120, 60), 3u);
  EXPECT_EQ(Bits(7, 0, 7), 15u);
  // Word 7 is put back to 31 first, so that a 15 left behind by the failing list call would show.
  SetRegField(7, 0, 7, 31, 0, 0);
  EXPECT_EQ(GetShiftClockList6619(list.data(), &count), LP_CANNOT_COMPUTE);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(Bits(7, 0, 7), 31u);
  EXPECT_EQ(m_nShiftClockDiv, 47u);
}

// ---- Clock phase

struct PhaseCase {
  const char* name;
  uint32_t chip;
  int32_t phase;
  // The stored value is the phase read back after the call; the test presets 1, so a refused phase
  // reads 1.
  uint32_t status, stored;
};

class ClockPhaseTest : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(ClockPhaseTest, RangeAndFieldsByChip) {
  const PhaseCase& c = GetParam();
  nchipID = c.chip;
  bLoad = 1;
  bUnchangedSinceLoad = 1;
  m_nClockPhase = 1;
  ulMainWords[66] = 0x3E0;  // bits 5..9 belong to another field
  EXPECT_EQ(SetClockPhase6619(c.phase), c.status);
  uint32_t phase = 0;
  EXPECT_EQ(GetClockPhase6619(&phase), LP_OK);
  EXPECT_EQ(phase, c.stored);
  // A phase outside the range is refused before anything changes.
  EXPECT_EQ(bUnchangedSinceLoad, c.status == LP_OK ? 0u : 1u);
  // The fields start at 0 and an unchanged phase is never written, so a stored 1 leaves 0 in them.
  const uint32_t p = c.stored == 1 ? 0 : c.stored;  // fields are written only on a change
  if (c.chip == 24) {
    EXPECT_EQ(Bits(28, 5, 7), p);
  } else if (IsWordChip(c.chip)) {
    EXPECT_EQ(ulMainWords[66], 0x3E0u | p);
  } else {
    // The register chips split the six-bit phase over three words. Phase 45, binary 101101, puts 1
    // in the two low bits, 3 in the next three and 1 in the top bit.
    EXPECT_EQ(Bits(IPREGADDR, 14, 15), p & 3u);
    EXPECT_EQ(Bits(IPREGADDR + 1, 0, 2), (p >> 2) & 7u);
    EXPECT_EQ(Bits(IPREGADDR + 13, 2, 2), (p >> 5) & 1u);
  }
}

// The limits follow the field widths: three bits on chip 24 (up to 7), five on the 32-bit-word
// chips (31) and six on the register chips (63). Chip 22 accepts a phase and clears the flag, yet
// still reads back 1.
INSTANTIATE_TEST_SUITE_P(
    Chips, ClockPhaseTest,
    ::testing::Values(PhaseCase{"Chip22KeepsItsPhase", 22, 5, 0, 1},
                      PhaseCase{"Chip24", 24, 5, 0, 5}, PhaseCase{"Chip24At8", 24, 8, 7, 1},
                      PhaseCase{"Register45", 7, 45, 0, 45}, PhaseCase{"Chip33At63", 33, 63, 0, 63},
                      PhaseCase{"RegisterAt64", 7, 64, 7, 1}, PhaseCase{"Negative", 8, -1, 7, 1},
                      PhaseCase{"WordChip31", 1, 31, 0, 31}, PhaseCase{"WordChip32", 1, 32, 7, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClockPhaseEqualTest, EqualPhaseKeepsTheChangeFlag) {
  nchipID = 7;
  bLoad = 1;
  bUnchangedSinceLoad = 1;
  m_nClockPhase = 9;
  EXPECT_EQ(SetClockPhase6619(9), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

// On chip 15 a bLoad of 1 is not enough: all seven clock calls answer LP_NOT_LOADED, which tells
// the hand-over from a run of the shared code.
TEST(ClockTwinTest, The990XChipsHandOverToTheirTwins) {
  nchipID = 15;
  bLoad = 1;
  uint32_t v = 0;
  double d = 0;
  int32_t n = 0;
  EXPECT_EQ(SetSystemClock6619(100), LP_NOT_LOADED);
  EXPECT_EQ(GetSystemClock6619(&v), LP_NOT_LOADED);
  EXPECT_EQ(SetShiftClock6619(10.0), LP_NOT_LOADED);
  EXPECT_EQ(GetShiftClock6619(&d), LP_NOT_LOADED);
  EXPECT_EQ(GetShiftClockList6619(&d, &n), LP_NOT_LOADED);
  EXPECT_EQ(SetClockPhase6619(1), LP_NOT_LOADED);
  EXPECT_EQ(GetClockPhase6619(&v), LP_NOT_LOADED);
}

}  // namespace
}  // namespace lp
