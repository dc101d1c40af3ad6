// The refresh choice: the distinct refresh-rate and start-refresh-rate lists, the chip 24
// order, the selection of a start refresh rate with its tie-breaks and copied fields, and the
// resets of the lower levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/timing/refresh_choice.h"
#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"

namespace lp {
namespace {

// A candidate table written directly, with a loaded configuration.
class ChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bLoad = 1;
    bUnchangedSinceLoad = 1;
    m_nFieldFrequence = 60;
  }
  // Appends one cleared record at the current count and returns it by reference, so that a test
  // can fill in the fields its chip compares. Records keep the order of the calls: on an empty
  // table the first call fills index 0 with grey level 1001, the second index 1 with 1002.
  RefreshRatePara& Add(uint32_t hi, uint32_t lo) {
    RefreshRatePara& c = m_RefreshRateList[m_nRefreshRateNum++];
    c = RefreshRatePara{};
    c.nRefreshRateHi = hi;
    c.nRefreshRateLo = lo;
    c.nGreyLevels = 1000 + m_nRefreshRateNum;  // tells the candidates apart
    return c;
  }
  // The filler 0xEEEE marks entries an export did not write; reading one entry past the count
  // shows that the list ends there.
  std::vector<uint32_t> list_ = std::vector<uint32_t>(kChoiceListEntries, 0xEEEE);
  uint32_t current_ = 0, count_ = 0;
};

TEST_F(ChoiceTest, RefreshRatesAreListedOnceAscending) {
  nchipID = 7;
  for (uint32_t hi : {960u, 1920u, 960u, 3840u}) Add(hi, 60);
  m_DefaultPara.nRefreshRateHi = 1920;
  EXPECT_EQ(GetRefreshRateList6619(list_.data(), &current_, &count_), LP_OK);
  EXPECT_EQ(count_, 3u);
  EXPECT_EQ(std::vector<uint32_t>(list_.begin(), list_.begin() + 4),
            (std::vector<uint32_t>{960, 1920, 3840, 0xEEEE}));
  EXPECT_EQ(current_, 1920u);
  // A rate the table does not offer moves to the largest.
  m_DefaultPara.nRefreshRateHi = 1000;
  EXPECT_EQ(GetRefreshRateList6619(list_.data(), &current_, &count_), LP_OK);
  // The closest rate would be 960, so 3840 shows that the fallback is the largest rate and not the
  // nearest. The getter also writes it back into m_DefaultPara, so reading the list can change the
  // stored rate.
  EXPECT_EQ(current_, 3840u);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, 3840u);
}

TEST_F(ChoiceTest, EmptyTableKeepsTheStoredRate) {
  nchipID = 8;
  m_DefaultPara.nRefreshRateHi = 1234;
  EXPECT_EQ(GetRefreshRateList6619(list_.data(), &current_, &count_), LP_OK);
  EXPECT_EQ(count_, 0u);
  EXPECT_EQ(current_, 1234u);
  // A stale record past the count is no candidate.
  Add(960, 60);
  // Add has written record 0 and raised the count to 1; taking the count back leaves the record's
  // 960 in place, so only the count can keep it out of the list.
  m_nRefreshRateNum = 0;
  EXPECT_EQ(GetRefreshRateList6619(list_.data(), &current_, &count_), LP_OK);
  EXPECT_EQ(count_, 0u);
}

// No candidate is added, so both one-entry lists come from the chip's own path and not from the
// table. The setters answer LP_OK but store nothing: the 120 leaves the 60 alone, and the 100
// leaves the image flag at 1.
TEST_F(ChoiceTest, Chip22ReportsOneRateOfItsOwn) {
  nchipID = 22;
  m_DefaultPara.nSubFrames = 64;
  EXPECT_EQ(GetRefreshRateList6619(list_.data(), &current_, &count_), LP_OK);
  EXPECT_EQ(count_, 1u);
  EXPECT_EQ(list_[0], 3840u);
  EXPECT_EQ(current_, 3840u);
  EXPECT_EQ(GetStartRefreshRateList(list_.data(), &current_, &count_), LP_OK);
  EXPECT_EQ(count_, 1u);
  EXPECT_EQ(list_[0], 60u);
  EXPECT_EQ(current_, 60u);
  m_DefaultPara.nRefreshRateLo = 60;
  EXPECT_EQ(SetStartRefreshRate(120), LP_OK);
  EXPECT_EQ(m_DefaultPara.nRefreshRateLo, 60u);
  EXPECT_EQ(SetRefreshRate6619(100), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

// The high-bits mode and the start-refresh flag are set to 1 as markers: setting the stored 1920
// again must leave both, while 777 must clear both and drop the image flag.
TEST_F(ChoiceTest, SetRefreshRateResetsTheLowerLevelsOnlyOnAChange) {
  nchipID = 7;
  m_DefaultPara.nRefreshRateHi = 1920;
  nHighBitsMode = 1;
  m_nStartRefreshSet = 1;
  EXPECT_EQ(SetRefreshRate6619(1920), LP_OK);
  EXPECT_EQ(nHighBitsMode, 1u);
  EXPECT_EQ(m_nStartRefreshSet, 1u);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(SetRefreshRate6619(777), LP_OK);  // not compared with the list
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, 777u);
  EXPECT_EQ(nHighBitsMode, 0u);
  EXPECT_EQ(m_nStartRefreshSet, 0u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

struct Order24Case {
  const char* name;
  uint32_t fieldFrequency;
  std::vector<uint32_t> expected;
};

class StartRateOrder24Test : public ChoiceTest,
                             public ::testing::WithParamInterface<Order24Case> {};

// The rates of 3840 sort to 240, 180, 120, 60, with the second 120 dropped. At field frequency 60
// the first and last entries trade places, giving 60, 180, 120, 240; at 100 and at 0 the order
// stays. The 1920 candidate's 300 would lead the list if candidates were not filtered by refresh
// rate.
TEST_P(StartRateOrder24Test, DescendingWithAFastFirstRateMovedLast) {
  nchipID = 24;
  m_nFieldFrequence = GetParam().fieldFrequency;
  for (uint32_t lo : {60u, 120u, 180u, 240u, 120u}) Add(3840, lo);
  Add(1920, 300);  // another refresh rate
  m_DefaultPara.nRefreshRateHi = 3840;
  EXPECT_EQ(GetStartRefreshRateList(list_.data(), &current_, &count_), LP_OK);
  ASSERT_EQ(count_, 4u);
  EXPECT_EQ(std::vector<uint32_t>(list_.begin(), list_.begin() + 4), GetParam().expected);
  EXPECT_EQ(current_, GetParam().expected[0]);
  EXPECT_EQ(m_nStartRefreshSet, 1u);
}

INSTANTIATE_TEST_SUITE_P(FieldFrequencies, StartRateOrder24Test,
                         ::testing::Values(Order24Case{"Field60", 60, {60, 180, 120, 240}},
                                           Order24Case{"Field100", 100, {240, 180, 120, 60}},
                                           Order24Case{
                                               "FieldZeroSkipsTheSwap", 0, {240, 180, 120, 60}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Indices 0, 1 and 4 pass the filter; index 2 has the right refresh rate but 11 bits, and index 3
// belongs to 1920. The first read selects 60 at index 1, so m_nDefaultIndex counts table records
// and not places in the sorted list.
TEST_F(ChoiceTest, StartRatesFollowTheListConditionAndTheChosenRate) {
  nchipID = 8;
  Add(3840, 240).Mode9935.nBitCount = 10;
  Add(3840, 60).Mode9935.nBitCount = 10;
  Add(3840, 120).Mode9935.nBitCount = 11;  // other shift bits
  Add(1920, 30).Mode9935.nBitCount = 10;   // other refresh rate
  RefreshRatePara& chosen = Add(3840, 120);
  chosen.Mode9935 = {};
  chosen.Mode9935.nBitCount = 10;
  chosen.Mode9935.nSubFrames = 40;
  chosen.Mode9935.nParamD = 16;
  chosen.nRepeatNum = 2;
  m_DefaultPara.nRefreshRateHi = 3840;
  m_DefaultPara.nShiftBits = 10;
  EXPECT_EQ(GetStartRefreshRateList(list_.data(), &current_, &count_), LP_OK);
  EXPECT_EQ(count_, 3u);
  EXPECT_EQ(std::vector<uint32_t>(list_.begin(), list_.begin() + 3),
            (std::vector<uint32_t>{60, 120, 240}));
  EXPECT_EQ(current_, 60u);
  EXPECT_EQ(m_nDefaultIndex, 1u);

  // Once chosen, the stored rate is the current one; the candidate's fields are copied.
  m_DefaultPara.nRefreshRateLo = 120;
  EXPECT_EQ(GetStartRefreshRateList(list_.data(), &current_, &count_), LP_OK);
  EXPECT_EQ(current_, 120u);
  EXPECT_EQ(m_nDefaultIndex, 4u);
  EXPECT_EQ(m_DefaultPara.nGreyLevels, chosen.nGreyLevels);
  EXPECT_EQ(m_DefaultPara.nRepeatNum, 2u);
  EXPECT_EQ(m_DefaultPara.nSubFrames, 40u);
  EXPECT_EQ(m_DefaultPara.nFamilyB, 16u);
  // The selection of chip 8 keeps the change flag.
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

// Only 60 is on offer, so 75 finds no candidate. The rate is still stored, marked as set and
// counted as a change, while the index stays at the old candidate.
TEST_F(ChoiceTest, RateWithoutCandidateIsKeptWithoutACandidateChange) {
  nchipID = 33;
  Add(3840, 60).Oe9953.shiftbits = 8;
  m_DefaultPara.nRefreshRateHi = 3840;
  m_DefaultPara.nShiftBits = 8;
  m_nDefaultIndex = 0;
  EXPECT_EQ(SetStartRefreshRate(75), LP_OK);
  EXPECT_EQ(m_DefaultPara.nRefreshRateLo, 75u);
  EXPECT_EQ(m_nDefaultIndex, 0u);
  EXPECT_EQ(m_nStartRefreshSet, 1u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

// Two matching candidates: which one the selection keeps.
struct TieCase {
  const char* name;
  uint32_t chip;
  bool host;          // SetStartRefreshRate (else the list export's selection)
  uint16_t fixValue;  // image word 1015 (value x 100)
  uint32_t index;     // the candidate kept
};

class TieBreakTest : public ChoiceTest, public ::testing::WithParamInterface<TieCase> {};

// Indices 1 and 2 are equal in all but the grey levels, so index 1 means the first match won and 2
// the last. Index 0 differs in its rate, so an index left at 0 cannot pass for a match.
TEST_P(TieBreakTest, KeepsTheFirstOrTheLastMatch) {
  const TieCase& c = GetParam();
  nchipID = c.chip;
  usMain[1015] = c.fixValue;
  m_DefaultPara.nRefreshRateHi = 3840;
  m_DefaultPara.nShiftBits = 8;
  m_DefaultPara.nModeVariant = 1;
  for (int i = 0; i < 3; ++i) {
    RefreshRatePara& r = Add(3840, i == 0 ? 120 : 60);
    // The same table serves each chip of the cases: the bit counts equal nShiftBits at 8, and
    // nCol0Error equals nModeVariant at 1.
    r.PwmMode.nPulsesPerRow = 8;
    r.PwmMode.nCol0Error = 1;
    r.nModeFlags9930[0] = 1;
    r.Oe9953.shiftbits = 8;
  }
  EXPECT_EQ(c.host ? SetStartRefreshRate(60) : SelectStartRefreshRate(60), LP_OK);
  EXPECT_EQ(m_nDefaultIndex, c.index);
  EXPECT_EQ(m_DefaultPara.nGreyLevels, m_RefreshRateList[c.index].nGreyLevels);
}

INSTANTIATE_TEST_SUITE_P(
    Chips, TieBreakTest,
    ::testing::Values(TieCase{"Chip6FixValue19TakesTheLater", 6, false, 190, 2},
                      TieCase{"Chip6FixValue10TakesTheEarlier", 6, false, 100, 1},
                      TieCase{"Chip5FixValue19", 5, false, 190, 2},
                      TieCase{"Chip33SetKeepsTheFirst", 33, true, 100, 1},
                      TieCase{"Chip33SelectKeepsTheLast", 33, false, 100, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Each of the first two records fails one condition: mode0 has its flag for mode 0 while mode 2 is
// current, and flag1 has nCol0Error 1 against a mode variant of 0. Only the third passes, and its
// nSlotRows of 33 becomes the sub-frame count.
TEST_F(ChoiceTest, Chip6NeedsTheCurrent9930ModeAndTheModeFlag) {
  nchipID = 6;
  m_n9930Mode = 2;
  m_DefaultPara.nRefreshRateHi = 3840;
  m_DefaultPara.nShiftBits = 8;
  m_DefaultPara.nModeVariant = 0;
  RefreshRatePara& mode0 = Add(3840, 60);
  mode0.PwmMode.nPulsesPerRow = 8;
  mode0.nModeFlags9930[0] = 1;
  RefreshRatePara& flag1 = Add(3840, 90);
  flag1.PwmMode.nPulsesPerRow = 8;
  flag1.PwmMode.nCol0Error = 1;
  flag1.nModeFlags9930[2] = 1;
  RefreshRatePara& mode2 = Add(3840, 120);
  mode2.PwmMode.nPulsesPerRow = 8;
  mode2.PwmMode.nSlotRows = 33;
  mode2.nModeFlags9930[2] = 1;
  EXPECT_EQ(GetStartRefreshRateList(list_.data(), &current_, &count_), LP_OK);
  EXPECT_EQ(count_, 1u);
  EXPECT_EQ(list_[0], 120u);
  EXPECT_EQ(m_nDefaultIndex, 2u);
  EXPECT_EQ(m_DefaultPara.nSubFrames, 33u);
}

// The null checks run while loaded and the load checks run with valid pointers, so the test does
// not fix which status wins when both apply.
TEST_F(ChoiceTest, ExportsNeedAnImageAndPointers) {
  nchipID = 7;
  EXPECT_EQ(GetRefreshRateList6619(nullptr, &current_, &count_), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetStartRefreshRateList(list_.data(), nullptr, &count_), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetHighBitsNumList(list_.data(), &current_, nullptr), LP_OUT_OF_RANGE);
  bLoad = 0;
  EXPECT_EQ(GetRefreshRateList6619(list_.data(), &current_, &count_), LP_NOT_LOADED);
  EXPECT_EQ(SetRefreshRate6619(60), LP_NOT_LOADED);
  EXPECT_EQ(GetStartRefreshRateList(list_.data(), &current_, &count_), LP_NOT_LOADED);
  EXPECT_EQ(SetStartRefreshRate(60), LP_NOT_LOADED);
  EXPECT_EQ(SelectStartRefreshRate(60), LP_NOT_LOADED);
  EXPECT_EQ(GetHighBitsNumList(list_.data(), &current_, &count_), LP_NOT_LOADED);
  EXPECT_EQ(SetHighBitsNum(3), LP_NOT_LOADED);
  EXPECT_EQ(ApplyHighBitsNum(3), LP_NOT_LOADED);
  // The 990X chips hand over to their twins.
  nchipID = 26;
  // bLoad is back at 1, so the LP_NOT_LOADED below does not come from this flag but from the twin.
  bLoad = 1;
  EXPECT_EQ(SetRefreshRate6619(60), LP_NOT_LOADED);
  EXPECT_EQ(SetStartRefreshRate(60), LP_NOT_LOADED);
  EXPECT_EQ(SetHighBitsNum(3), LP_NOT_LOADED);
}

}  // namespace
}  // namespace lp
