// The column release and row-down time getters per chip: where each chip keeps the times,
// the minimum the OE levels set, and which chips store what they report.
#include <gtest/gtest.h>

#include "api/timing/state.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "drivers/state.h"
#include "ledparam.h"

namespace lp {
namespace {

constexpr uint32_t kStoredRelease = 31;
constexpr uint32_t kStoredRowDown = 66;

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
  c.setUp();
  uint32_t release = 0, rowDown = 0;
  EXPECT_EQ(GetColReleaseTime(&release), LP_OK);
  EXPECT_EQ(GetRowDownTime(&rowDown), LP_OK);
  EXPECT_EQ(release, c.release);
  EXPECT_EQ(rowDown, c.rowDown);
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
                   OePara6853.xiaoyin[2] = 14;
                   OePara6853.xiaoyin[3] = 15;
                   OePara9950.xiaoyin[3] = 25;
                 },
                 14, 15, false, false},
        TimeCase{"Chip36As9950", 36, 0,
                 [] {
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
  EXPECT_EQ(value, 7u);
}

}  // namespace
}  // namespace lp
