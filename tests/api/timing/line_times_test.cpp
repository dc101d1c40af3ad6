// The column release and row-down time getters per chip: where each chip keeps the times,
// the minimum the OE levels set, and which chips store what they report.
#include <gtest/gtest.h>

#include <string>

#include "api/timing/black_word_mask.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "drivers/state.h"
#include "ledparam.h"
#include "params/timing.h"

namespace lp {
namespace {

// The getters and setters for column release, row-down and waiting time are run against
// hand-filled registers and globals. The first half places values where a chip keeps them and
// checks what the getters report and whether they write it back. The second half calls the
// setters, then reads the raw words and the getters again. The OE levels matter throughout,
// because many chips raise a time to a minimum derived from them. This constant and the next are
// start values that no raised minimum equals, so a getter that stores is told apart from one that
// does not.
constexpr uint32_t kStoredRelease = 31;
constexpr uint32_t kStoredRowDown = 66;

// release and rowDown are the expected reports. The two flags say whether the getter also writes
// its result into the global; if not, the global must still hold 31 or 66.
struct TimeCase {
  const char* name;
  uint32_t chip, rowType;
  void (*setUp)();
  uint32_t release, rowDown;
  bool storesRelease, storesRowDown;
};

// Register chips keep both times in bits 3..15 of black-time words.
void BlackWords(int32_t release, uint16_t releaseValue, uint16_t rowDownValue) {
  BLACKADDR = 400;
  ZQ9737ADDR = 600;
  FLEXOEADDR = 700;
  SetRegField(400 + release, 3, 15, releaseValue, 0, 0);
  SetRegField(400 + 7, 3, 15, rowDownValue, 0, 0);
}

class LineTimesTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(LineTimesTest, ReportsAndStoresByChip) {
  const TimeCase& c = GetParam();
  bLoad = 1;
  nchipID = c.chip;
  m_n9739Mode = c.rowType;
  m_nOEHiLevel = 5;
  m_nOELoLevel = 4;
  m_nColReleaseTime = kStoredRelease;
  m_nRowDownTime = kStoredRowDown;
  // Runs after the common state is in place, so a case can override part of it, as the one that
  // sets m_n9950 does.
  c.setUp();
  uint32_t release = 0, rowDown = 0;
  EXPECT_EQ(GetColReleaseTime(&release), LP_OK);
  EXPECT_EQ(GetRowDownTime(&rowDown), LP_OK);
  EXPECT_EQ(release, c.release);
  EXPECT_EQ(rowDown, c.rowDown);
  // The getters can change state: where the chip stores, the raised value and not the raw register
  // value lands in the global.
  EXPECT_EQ(m_nColReleaseTime, c.storesRelease ? c.release : kStoredRelease);
  EXPECT_EQ(m_nRowDownTime, c.storesRowDown ? c.rowDown : kStoredRowDown);
}

// OE levels 5 and 4: the register chips raise to 9 (chip ids 4, 6, 10: the row-down time to
// 18), chip 24's table layout to 2 x 5 - 1 = 9.
INSTANTIATE_TEST_SUITE_P(
    Chips, LineTimesTest,
    ::testing::Values(
        TimeCase{"Chip22", 22, 0, [] {}, 9, 0, false, false},
        TimeCase{"Chip20Raised", 20, 0, [] { BlackWords(10, 2, 3); }, 9, 9, true, true},
        TimeCase{"Chip20Type9", 20, 9, [] { BlackWords(11, 40, 30); }, 40, 30, true, true},
        TimeCase{"Chip6RowDownTwice", 6, 0, [] { BlackWords(10, 12, 12); }, 12, 18, true, true},
        TimeCase{"Chip5", 5, 0, [] { BlackWords(10, 20, 20); }, 20, kStoredRowDown, true, false},
        TimeCase{"Chip24Table", 24, 0,
                 [] {
                   // A nonzero word 0 selects the table layout, with the times 5 and 6 words after
                   // SCANADDR (226 + 5 = 231). The release of 3 is raised to 9; 70 is already
                   // above the minimum.
                   usMain[0] = 1;
                   SCANADDR = 226;
                   SetRegField(231, 3, 15, 3, 0, 0);
                   SetRegField(232, 3, 15, 70, 0, 0);
                 },
                 9, 70, true, true},
        TimeCase{"Chip24Fixed", 24, 0, [] { SetRegField(14, 8, 15, 44, 0, 0); }, 5, 44, true, true},
        TimeCase{"Chip33", 33, 0,
                 [] {
                   OePara9953.xiaoyin[2] = 12;
                   OePara9953.xiaoyin[3] = 13;
                 },
                 12, 13, false, false},
        TimeCase{"Chip36", 36, 0,
                 [] {
                   // The 25 in the 9950 block is a decoy: without m_n9950 both times come from the
                   // 6853 block.
                   OePara6853.xiaoyin[2] = 14;
                   OePara6853.xiaoyin[3] = 15;
                   OePara9950.xiaoyin[3] = 25;
                 },
                 14, 15, false, false},
        TimeCase{"Chip36As9950", 36, 0,
                 [] {
                   // With m_n9950 set the sources split: the release still comes from the 6853
                   // block (14, not 24), the row-down time from the 9950 block (25, not 15).
                   m_n9950 = 1;
                   OePara6853.xiaoyin[2] = 14;
                   OePara9950.xiaoyin[2] = 24;
                   OePara9950.xiaoyin[3] = 25;
                 },
                 14, 25, false, false},
        TimeCase{"Chip28", 28, 0, [] { OePara9958.xiaoyin[2] = 16; }, 16, 5, false, false},
        TimeCase{"WordChip", 2, 0, [] {}, kStoredRelease - 2, kStoredRowDown, false, false}),
    [](const ::testing::TestParamInfo<TimeCase>& info) { return info.param.name; });

TEST(LineTimes, StatusesBeforeTheWork) {
  uint32_t value = 7;
  EXPECT_EQ(GetColReleaseTime(&value), LP_NOT_LOADED);
  EXPECT_EQ(GetRowDownTime(&value), LP_NOT_LOADED);
  bLoad = 1;
  nchipID = 20;
  EXPECT_EQ(GetColReleaseTime(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetRowDownTime(nullptr), LP_OUT_OF_RANGE);
  // Neither the refused calls before loading nor the null calls have touched the caller's value.
  EXPECT_EQ(value, 7u);
}

// ---- The setters

constexpr uint32_t kBlack = 400;

// Reads the 13-bit time of a black-time word relative to kBlack. Starting from 0 means a read that
// delivers nothing cannot pass for a nonzero expectation.
uint32_t BlockWord(int32_t k) {
  uint16_t v = 0;
  GetRegField(static_cast<int32_t>(kBlack) + k, 3, 15, &v, 0, 0);
  return v;
}

// Both OE levels are 5 here, so the minimum is 5 + 5 = 10, not the 9 of the getter tests. The
// helpers start from 0xDEAD, so a getter that returns LP_OK without writing is noticed.
class LineTimeSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bLoad = 1;
    bUnchangedSinceLoad = 1;
    BLACKADDR = kBlack;
    m_nOEHiLevel = 5;
    m_nOELoLevel = 5;
    m_n9739Mode = 0;
    m_nVersionID = 2;
  }
  static uint32_t Waiting() {
    uint32_t v = 0xDEAD;
    EXPECT_EQ(GetColBankingWaitingTime(&v), LP_OK);
    return v;
  }
  static uint32_t Release() {
    uint32_t v = 0xDEAD;
    EXPECT_EQ(GetColReleaseTime(&v), LP_OK);
    return v;
  }
  static uint32_t RowDown() {
    uint32_t v = 0xDEAD;
    EXPECT_EQ(GetRowDownTime(&v), LP_OK);
    return v;
  }
};

TEST_F(LineTimeSetTest, WaitingTimeOfChip12RaisedToTheLevelSum) {
  nchipID = 12;
  SetBlackMark(1, 1);
  EXPECT_EQ(SetColBankingWaitingTime(4), LP_OK);
  // The time is repeated in three words spaced 9 apart, and each must carry the raised 10. Writing
  // them also clears the mark set above.
  for (int32_t k : {5, 14, 23}) EXPECT_EQ(BlockWord(k), 10u) << k;
  EXPECT_FALSE(BlackMarkSet(1));
  EXPECT_EQ(Waiting(), 10u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  bUnchangedSinceLoad = 1;
  SetBlackMark(1, 1);
  EXPECT_EQ(SetColBankingWaitingTime(10), LP_OK);  // the stored value: nothing happens
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_TRUE(BlackMarkSet(1));
}

// Chip 8 raises 3 to 10 and writes words 5 and 368. Chip 5 then accepts 50 without storing it, and
// its getter reports 20 while the word and the global stay at 10.
TEST_F(LineTimeSetTest, WaitingTimeOfChip8AndChip5) {
  nchipID = 8;
  m_nVersionID = 7;
  EXPECT_EQ(SetColBankingWaitingTime(3), LP_OK);
  EXPECT_EQ(m_nColBankingWaitingTime, 10u);
  EXPECT_EQ(BlockWord(5), 10u);
  EXPECT_EQ(BlockWord(368), 10u);
  nchipID = 5;
  EXPECT_EQ(SetColBankingWaitingTime(50), LP_OK);
  EXPECT_EQ(m_nColBankingWaitingTime, 10u);
  EXPECT_EQ(BlockWord(5), 10u);  // chip 5 writes nothing
  EXPECT_EQ(Waiting(), 20u);
}

TEST_F(LineTimeSetTest, WaitingTimeOfTheFieldMapAndLongWordChips) {
  nchipID = 33;
  SetMainWord(962, 0x00AB);
  // This chip limits 40 to 31 and puts it in the high byte of word 962, so 0x00AB becomes 0x1FAB
  // with the low byte kept. Chip 1 below refuses 32 instead of limiting it.
  EXPECT_EQ(SetColBankingWaitingTime(40), LP_OK);
  EXPECT_EQ(OePara9953.xiaoyin[1], 31);
  EXPECT_EQ(MainWord(962), 0x1FABu);
  EXPECT_EQ(Waiting(), 31u);
  nchipID = 1;
  EXPECT_EQ(SetColBankingWaitingTime(32), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetColBankingWaitingTime(30), LP_OK);
  EXPECT_EQ((ulMainWords[66] >> 5) & 31u, 30u);
  EXPECT_EQ(Waiting(), 30u);
}

struct ReleaseCase {
  const char* name;
  uint32_t rowType;
  int32_t firstWord, secondWord;  // -1: none
};

// Uses WithParamInterface and not TestWithParam because LineTimeSetTest already derives from
// testing::Test, and a second Test base would be ambiguous.
class ReleaseTimeChip20Test : public LineTimeSetTest,
                              public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseTimeChip20Test, WritesTheWordsOfTheRowType) {
  const ReleaseCase& c = GetParam();
  nchipID = 20;
  m_n9739Mode = c.rowType;
  EXPECT_EQ(SetColReleaseTime(40), LP_OK);
  EXPECT_EQ(BlockWord(c.firstWord), 40u);
  // Row type 9 repeats the time in word 27; type 0 has no second word, marked by -1, which must
  // not be used as an offset.
  if (c.secondWord >= 0) {
    EXPECT_EQ(BlockWord(c.secondWord), 40u);
  }
  EXPECT_EQ(m_nColReleaseTime, 40u);
  EXPECT_EQ(Release(), 40u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

INSTANTIATE_TEST_SUITE_P(RowTypes, ReleaseTimeChip20Test,
                         ::testing::Values(ReleaseCase{"Type9", 9, 11, 27},
                                           ReleaseCase{"Type0", 0, 10, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// 50 is limited to 31. Both blocks must receive it, since the getter reads the 6853 block even
// when m_n9950 is set.
TEST_F(LineTimeSetTest, ReleaseOfThe9950GoesIntoBothBlocks) {
  nchipID = 36;
  m_n9950 = 1;
  EXPECT_EQ(SetColReleaseTime(50), LP_OK);
  EXPECT_EQ(OePara9950.xiaoyin[2], 31);
  EXPECT_EQ(OePara6853.xiaoyin[2], 31);
  EXPECT_EQ(MainWord(961) & 0xFFu, 31u);
  EXPECT_EQ(Release(), 31u);
}

TEST_F(LineTimeSetTest, Chip24FixedLayout) {
  nchipID = 24;
  SetMainWord(0, 0);
  m_nColReleaseTime = 3;
  EXPECT_EQ(SetColReleaseTime(40), LP_OK);
  // Checked before Release(), because in this layout the getter itself stores the high level in
  // m_nColReleaseTime.
  EXPECT_EQ(m_nColReleaseTime, 3u);
  EXPECT_EQ(Release(), 5u);  // the high level
  // The field has 8 bits, so 300 is kept as 300 - 256 = 44.
  EXPECT_EQ(SetRowDownTime(300), LP_OK);
  EXPECT_EQ(MainWord(14) >> 8, 44u);
  EXPECT_EQ(RowDown(), 44u);
}

// The setter returns LP_OK but writes neither the image word nor the change flag; the getter
// answers with the OE high level, 5.
TEST_F(LineTimeSetTest, RowDownOfChips28To31IsTheHighLevel) {
  for (uint32_t chip : {28u, 30u, 31u}) {
    nchipID = chip;
    SetMainWord(961, 0);
    EXPECT_EQ(SetRowDownTime(20), LP_OK);
    EXPECT_EQ(MainWord(961), 0u);
    EXPECT_EQ(RowDown(), 5u);
  }
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST_F(LineTimeSetTest, RowDownOfTheRegisterChips) {
  nchipID = 6;
  m_n9739Mode = 2;
  // Chip 6 needs twice the level sum, so 5 is raised to 2 x 10 = 20, repeated in three words 21
  // apart. Chip 12 below spaces its words 9 apart.
  EXPECT_EQ(SetRowDownTime(5), LP_OK);
  for (int32_t k : {7, 28, 49}) EXPECT_EQ(BlockWord(k), 20u) << k;
  EXPECT_EQ(RowDown(), 20u);
  nchipID = 12;
  EXPECT_EQ(SetRowDownTime(30), LP_OK);
  for (int32_t k : {7, 16, 25}) EXPECT_EQ(BlockWord(k), 30u) << k;
}

// The release is stored in five bits with 2 added: 29 becomes 31, the largest that fits, so 30 is
// refused. The row-down time has no such offset and takes up to 31.
TEST_F(LineTimeSetTest, LongWordChipsKeepTheReleasePlus2) {
  nchipID = 1;
  EXPECT_EQ(SetColReleaseTime(29), LP_OK);
  EXPECT_EQ(ulMainWords[72] & 31u, 31u);
  EXPECT_EQ(Release(), 29u);
  EXPECT_EQ(SetColReleaseTime(30), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetRowDownTime(32), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetRowDownTime(17), LP_OK);
  EXPECT_EQ((ulMainWords[66] >> 10) & 31u, 17u);
}

TEST_F(LineTimeSetTest, OeEndTimeOnlyOutsideTheRegisterChips) {
  m_nOEEndTime = 12;
  uint32_t v = 99;
  nchipID = 20;
  EXPECT_EQ(GetOEEndTime(&v), LP_OK);
  // On chip 20 the getter returns LP_OK but leaves the 99 in place, so the status alone does not
  // tell a caller that a value was delivered.
  EXPECT_EQ(v, 99u);
  nchipID = 1;
  EXPECT_EQ(GetOEEndTime(&v), LP_OK);
  EXPECT_EQ(v, 12u);
  EXPECT_EQ(GetOEEndTime(nullptr), LP_OUT_OF_RANGE);
  bLoad = 0;
  EXPECT_EQ(GetOEEndTime(&v), LP_NOT_LOADED);
  EXPECT_EQ(SetColReleaseTime(3), LP_NOT_LOADED);
  EXPECT_EQ(SetRowDownTime(3), LP_NOT_LOADED);
  EXPECT_EQ(SetColBankingWaitingTime(3), LP_NOT_LOADED);
  EXPECT_EQ(GetColBankingWaitingTime(&v), LP_NOT_LOADED);
}

}  // namespace
}  // namespace lp
