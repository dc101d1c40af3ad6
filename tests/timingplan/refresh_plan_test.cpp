// The refresh-rate planner: which rows each family keeps, in which order, with which rates,
// and what unusable settings give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "params/column.h"
#include "params/timing.h"
#include "timingplan/refresh_plan.h"
#include "timingplan/refresh_plan_cases.h"
#include "timingplan/refresh_plan_rules.h"

namespace lp {
namespace {

// ---- Common frame

TEST(RefreshPlanFrame, TheListNeverTakesMoreThanOneHundredCandidates) {
  CandidateSink sink;
  for (uint32_t i = 0; i < kMaxRefreshCandidates + 5; ++i) {
    RefreshRatePara& rec = sink.Next();
    rec.nModeId = 1000 + i;
    sink.Keep();
  }
  EXPECT_EQ(sink.Count(), kMaxRefreshCandidates);
  // The rows beyond the last place went to the spare record, not past the list.
  EXPECT_EQ(m_RefreshRateList[kMaxRefreshCandidates - 1].nModeId, 1000 + kMaxRefreshCandidates - 1);
  EXPECT_NE(&sink.Next(), &m_RefreshRateList[kMaxRefreshCandidates - 1]);
}

struct ZeroCase {
  const char* name;
  uint32_t chip;
  Settings settings;
};

// Settings that plan candidates for every family, each with one input set to 0.
constexpr Settings kGood = {128, 16, 150.0, 2.0, 60};

class ZeroInputTest : public ::testing::TestWithParam<ZeroCase> {};

TEST_P(ZeroInputTest, KeepsNoCandidateAndLeavesOldRecords) {
  const ZeroCase& c = GetParam();
  nchipID = c.chip;
  m_nVersionID = 3;
  FLEXOEADDR = 300;
  m_dDeltaK = 1.0;
  usMain[0] = 1;
  // The stored values of chip id 24 are zero as at load time.
  m_RefreshRateList[0].nRefreshRateHi = 4321;
  EXPECT_EQ(Plan(c.settings), 0);
  EXPECT_EQ(m_nRefreshRateNum, 0u);
  EXPECT_EQ(m_RefreshRateList[0].nRefreshRateHi, 4321u);
}

std::vector<ZeroCase> ZeroCases() {
  std::vector<ZeroCase> cases;
  const uint32_t chips[] = {36, 33, 28, 20, 6, 8, 7, 5, 4, 0};
  for (uint32_t chip : chips) {
    cases.push_back({"Scan", chip, {128, 0, 150.0, 2.0, 60}});
    cases.push_back({"Frame", chip, {128, 16, 150.0, 2.0, 0}});
    cases.push_back({"Clock", chip, {128, 16, 0.0, 2.0, 60}});
    cases.push_back({"Divider", chip, {128, 16, 150.0, 0.0, 60}});
  }
  cases.push_back({"StoredState", 24, kGood});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Families, ZeroInputTest, ::testing::ValuesIn(ZeroCases()),
                         [](const auto& info) {
                           return "Chip" + std::to_string(info.param.chip) + info.param.name;
                         });

TEST(RefreshPlanFrame, GoodSettingsPlanEveryFamily) {
  // The counterpart of the zero-input cases: the same settings do give candidates.
  const uint32_t chips[] = {36, 33, 28, 20, 6, 8, 7, 5, 4, 0};
  m_nVersionID = 3;
  FLEXOEADDR = 300;
  usMain[0] = 1;
  for (uint32_t chip : chips) {
    nchipID = chip;
    EXPECT_GT(Plan({64, 16, 150.0, 2.0, 60}), 0) << "chip " << chip;
  }
}

TEST(RefreshPlanFrame, SegmentCounts) {
  std::set<uint32_t> allowed;
  for (uint32_t h = 0; h <= 20; ++h) {
    if (IsSegmentCountAllowed(h)) allowed.insert(h);
  }
  EXPECT_EQ(allowed, (std::set<uint32_t>{2, 3, 4, 5, 6, 7, 8, 13}));
}

// ---- Generic chips

TEST(RefreshPlanGeneric, RoundsTheRateDownToAMultipleOfTheFieldFrequency) {
  nchipID = 0;
  m_dDeltaK = 0.9;
  // Row 0 (3 bits per group, 12 groups): rate = C / ((128 + 12) x 3 x 16 x 1) / 12 = 3599.9.
  ASSERT_GT(Plan({128, 16, 3599.9 * 80640 / 1e6, 1.0, 60}), 0);
  const RefreshRatePara* c = Find(GenericId, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->nRefreshRateLo, 3540u);
  EXPECT_EQ(c->nRepeatNum, 59u);
  EXPECT_EQ(c->nRefreshRateHi, 3540u * 12);
  EXPECT_EQ(c->nGroupBits, 3u);
  EXPECT_EQ(c->nGroups, 12u);
  EXPECT_EQ(c->nLineClocks, 420u);  // (128 + 12) x (3 + 0) x 1
  EXPECT_EQ(c->nUsePercent, 70u);
  EXPECT_NEAR(c->dRateSlack, 3599.9 / 3540 * 0.9, 1e-9);
}

TEST(RefreshPlanGeneric, OnlyAllowedSegmentCountsInTableOrder) {
  nchipID = 2;
  ASSERT_GT(Plan({16, 1, 1e6, 1.0, 24}), 0);
  // With this clock every row is fast enough; 9..12 and 14..16 bits per group never plan.
  std::vector<uint32_t> expected;
  for (uint32_t id = 0; id <= 23; ++id) expected.push_back(id);
  expected.insert(expected.end(), {32, 38, 39, 40});
  EXPECT_EQ(KeptIds(GenericId), expected);
}

TEST(RefreshPlanGeneric, GreyLevelsAreCappedAt65535) {
  nchipID = 0;
  ASSERT_GT(Plan({1024, 1, 1e6, 1.0, 24}), 0);
  EXPECT_EQ(Must(GenericId, 0).nGreyLevels, 36864u);   // 3 x 12 x 1024
  EXPECT_EQ(Must(GenericId, 38).nGreyLevels, 61440u);  // 2 x 30 x 1024
  EXPECT_EQ(Must(GenericId, 3).nGreyLevels, 65535u);   // 3 x 32 x 1024 = 98304
}

// ---- Chip id 24

struct Case9937 {
  const char* name;
  uint32_t divider;
  uint32_t alias25;
  uint32_t alias29;
  double target;  // v x deltaK of the fastest row (16 sub-frames, repeat 1)
  bool kept;
};

class Plan9937Test : public ::testing::TestWithParam<Case9937> {};

TEST_P(Plan9937Test, KeepsTheRowOnlyAboveTheDividersLimit) {
  const Case9937& c = GetParam();
  nchipID = 24;
  m_nAlias25 = c.alias25;
  m_nAlias29 = c.alias29;
  m_nSysClock = 100;
  m_nFieldFrequence = 100;
  m_nScanNum = 16;
  m_nShiftClockDiv = c.divider;
  // v = 100000000 / 100 / 16 / 16 / 1 = 3906.
  m_dDeltaK = c.target / 3906;
  // The arguments other than the frame rate do not enter this family.
  calcRefreshRate(1, 1, 1.0, 1.0, 12.0, 0.0, 50);
  if (!c.kept) {
    EXPECT_EQ(m_nRefreshRateNum, 0u);
    return;
  }
  ASSERT_EQ(KeptIds(Id9937), std::vector<uint32_t>{3});
  EXPECT_EQ(m_RefreshRateList[0].nRefreshRateHi, 16u * 50);
  EXPECT_EQ(m_RefreshRateList[0].nRefreshRateLo, 50u);
  EXPECT_EQ(m_RefreshRateList[0].nRepeatNum, 1u);
  EXPECT_EQ(m_RefreshRateList[0].nUsePercent, 95u);
}

// q = (trunc(target / d) x d x 3) / divider, d the divider raised to a multiple of 3.
const Case9937 kCases9937[] = {
    {"Div9At138", 9, 0, 0, 418.5, false},       // q = 138
    {"Div9At141", 9, 0, 0, 427.5, true},        // q = 141
    {"Div5At171", 5, 0, 0, 292.5, false},       // q = 171
    {"Div5At180", 5, 0, 0, 307.5, true},        // q = 180
    {"Div4RoundsBy12", 4, 0, 0, 260.5, false},  // 252 x 3 / 4 = 189; rounding by 4 would give 195
    {"Div4At198", 4, 0, 0, 270.0, true},
    {"Alias29Div9At72", 9, 0, 1, 24.5 * 9, false},  // q = 72
    {"Alias29Div9At75", 9, 0, 1, 25.5 * 9, true},
    {"Alias25Div5At90", 5, 1, 0, 10.5 * 15, false},  // q = 90
    {"Alias25Div5At99", 5, 1, 0, 11.5 * 15, true},
};

INSTANTIATE_TEST_SUITE_P(Limits, Plan9937Test, ::testing::ValuesIn(kCases9937),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RefreshPlan9937, RepeatFilterByScanCountAndAlias25) {
  nchipID = 24;
  m_nSysClock = 100;
  m_nFieldFrequence = 60;
  m_nShiftClockDiv = 3;
  m_dDeltaK = 100.0;  // every row passes its clock test
  m_nScanNum = 16;
  EXPECT_EQ(calcRefreshRate(1, 1, 1.0, 1.0, 12.0, 0.0, 60), 55);
  m_nScanNum = 17;
  EXPECT_EQ(calcRefreshRate(1, 1, 1.0, 1.0, 12.0, 0.0, 60), 29);  // repeats 1 and 2 only
  m_nAlias25 = 1;
  EXPECT_EQ(calcRefreshRate(1, 1, 1.0, 1.0, 12.0, 0.0, 60), 42);  // every repeat but 3
  for (uint32_t i = 0; i < m_nRefreshRateNum; ++i) EXPECT_NE(m_RefreshRateList[i].nRepeatNum, 3u);
  // The three extra rows of the repeat-2 block give their own refresh factor.
  const RefreshRatePara* row = Find(Id9937, 24);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->nRefreshRateHi, 70u * 60);
  EXPECT_EQ(row->nRefreshRateLo, 120u);
}

// ---- Chip id 20

TEST(RefreshPlan9931, ShiftLimitUsesTheSlotRatio) {
  nchipID = 20;
  // Row 0: 12 sub-frames, slot ratio 12 / (2 + 6); budget 100e6 / (32 x 60 x 12) = 4340.28.
  ASSERT_EQ(Plan({6183, 32, 100.0, 1.0, 60}), 1);
  const RefreshRatePara& c = m_RefreshRateList[0];
  EXPECT_EQ(c.Mode9931.nModeId, 0u);
  EXPECT_EQ(c.nRefreshRateHi, 720u);
  EXPECT_EQ(c.nRefreshRateLo, 60u);
  EXPECT_EQ(c.nLineClocks, 4123u);
  EXPECT_NEAR(c.dLineClocks, 4340.2777 * 0.95, 1e-3);
  EXPECT_EQ(Plan({6184, 32, 100.0, 1.0, 60}), 0);  // 6184 = trunc(4340.28 x 0.95 x 1.5)
}

TEST(RefreshPlan9931, RefreshFactorIsNotTheSubFrameCount) {
  nchipID = 20;
  ASSERT_GT(Plan({16, 16, 1e4, 1.0, 60}), 0);
  const RefreshRatePara* c = Find(Id9931, 30);  // 64 sub-frames shown as 60
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->nRefreshRateHi, 3600u);
}

TEST(RefreshPlan9931, OpenDetectionLowersTheScanLimit) {
  nchipID = 20;
  const Settings s = {16, 56, 1e4, 1.0, 60};
  const int32_t open = (m_nOpenDetect9931 = 0, Plan(s));
  // Rows 0..29 reach 64 scan lines, 54 with open detection; the others stop at 46 or below.
  EXPECT_EQ(open, 23);
  m_nOpenDetect9931 = 2;
  EXPECT_EQ(Plan(s), 0);
  EXPECT_EQ(Plan({16, 54, 1e4, 1.0, 60}), 23);
}

TEST(RefreshPlan9931, Alias13WalksTheShortTable) {
  nchipID = 20;
  m_nAlias13 = 1;
  ASSERT_EQ(Plan({16, 16, 1e4, 1.0, 60}), 3);
  EXPECT_EQ(KeptIds(Id9931), (std::vector<uint32_t>{0, 66, 57}));
}

// ---- Chip ids 8, 12, 17

struct Case9935 {
  const char* name;
  uint32_t chip;
  uint32_t version;
  uint32_t shift;
  bool row0;   // 64 sub-frames, repeat 1
  bool row11;  // 20 sub-frames, repeat 1
};

class Plan9935Test : public ::testing::TestWithParam<Case9935> {};

TEST_P(Plan9935Test, BudgetAndShiftTests) {
  const Case9935& c = GetParam();
  nchipID = c.chip;
  m_nVersionID = c.version;
  // Row 0: budget 100e6 / (128 x 60 x 64) = 203.45 clocks, 203.45 x 64 / 12 = 1085.07.
  Plan({c.shift, 128, 100.0, 1.0, 60});
  EXPECT_EQ(Has(Id9935, 0), c.row0);
  EXPECT_EQ(Has(Id9935, 11), c.row11);
}

const Case9935 kCases9935[] = {
    {"Id8V9BelowLineMinimum", 8, 9, 128, false, true},
    {"Id8V7NoLineMinimum", 8, 7, 128, true, true},
    {"Id8V7ShiftFits", 8, 7, 1085, true, true},
    {"Id8V7ShiftTooLong", 8, 7, 1086, false, false},  // budget x n is the same in every row
    {"Id12V10BelowLineMinimum", 12, 10, 128, false, true},
};

INSTANTIATE_TEST_SUITE_P(Rows, Plan9935Test, ::testing::ValuesIn(kCases9935),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RefreshPlan9935, GoldenCandidate) {
  nchipID = 8;
  m_nVersionID = 7;
  Plan({128, 128, 100.0, 1.0, 60});
  const RefreshRatePara* c = Find(Id9935, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->nRefreshRateHi, 3840u);
  EXPECT_EQ(c->nRefreshRateLo, 60u);
  EXPECT_EQ(c->nLineClocks, 193u);
  EXPECT_EQ(c->nUsePercent, 95u);
  // Version 7 plans only the repeat-1 rows, in table order.
  EXPECT_EQ(KeptIds(Id9935), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(RefreshPlan9935, RepeatRowsByChipAtVersion9) {
  const Settings s = {16, 16, 100.0, 1.0, 60};
  m_nVersionID = 9;
  nchipID = 8;
  Plan(s);
  // Chip 8 takes a repeated row only with 64 sub-frames.
  EXPECT_FALSE(Has(Id9935, 23));
  EXPECT_TRUE(Has(Id9935, 24));
  EXPECT_TRUE(Has(Id9935, 26));
  EXPECT_LT(Must(Id9935, 26).dLineClocks, Must(Id9935, 0).dLineClocks);

  nchipID = 12;
  Plan(s);
  ASSERT_TRUE(Has(Id9935, 23));
  // With 64 sub-frames chip 12 plans as if the row were not repeated, but shows the repeats.
  const RefreshRatePara* row26 = Find(Id9935, 26);
  ASSERT_NE(row26, nullptr);
  EXPECT_EQ(row26->dLineClocks, Must(Id9935, 0).dLineClocks);
  EXPECT_EQ(row26->nRefreshRateHi, 4u * 60 * 64);
  EXPECT_EQ(row26->nRepeatNum, 4u);
}

TEST(RefreshPlan9935, RowTypes2And10And11TripleTheScan) {
  nchipID = 17;
  m_nVersionID = 7;
  m_n9739Mode = 0;
  Plan({128, 129, 100.0, 1.0, 60});
  const std::vector<uint32_t> untripled = KeptIds(Id9935);
  const double budget = m_RefreshRateList[0].dLineClocks;
  for (uint32_t type : {2u, 10u, 11u}) {
    m_n9739Mode = type;
    Plan({128, 43, 100.0, 1.0, 60});
    EXPECT_EQ(KeptIds(Id9935), untripled) << "type " << type;
    EXPECT_EQ(m_RefreshRateList[0].dLineClocks, budget);
  }
}

// ---- Chip ids 7, 9, 11

TEST(RefreshPlanSlot, ShiftLimitGoldenRow) {
  nchipID = 9;
  FLEXOEADDR = 0;
  m_nSpecialRefreshMode = 2;
  // Row 0: 2 slots per row, 36 rows; budget 100e6 / (16 x 60 x 36) = 2893.5, limit 2662.
  Plan({1330, 16, 100.0, 1.0, 60});
  EXPECT_EQ(m_nSpecialRefreshMode, 0u);
  const RefreshRatePara* c = Find(SlotId, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->nRefreshRateHi, 2160u);
  EXPECT_EQ(c->nRefreshRateLo, 60u);
  EXPECT_EQ(c->nLineClocks, 2662u);
  EXPECT_EQ(c->nUsePercent, 92u);
  Plan({1331, 16, 100.0, 1.0, 60});
  EXPECT_FALSE(Has(SlotId, 0));
}

uint32_t MaxSlotRows() {
  uint32_t most = 0;
  for (uint32_t i = 0; i < m_nRefreshRateNum; ++i) {
    most = std::max(most, m_RefreshRateList[i].SlotMode.nRows);
  }
  return most;
}

struct AreaCase {
  const char* name;
  uint32_t version;
  uint32_t flexoe;
  uint32_t maxRows;  // 0: no candidate
};

class SlotAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(SlotAreaTest, SlotRowsStayBelowTheAreaLimit) {
  const AreaCase& c = GetParam();
  nchipID = 9;
  m_nVersionID = c.version;
  FLEXOEADDR = c.flexoe;
  Plan({16, 16, 1e4, 1.0, 60});
  EXPECT_EQ(MaxSlotRows(), c.maxRows);
  EXPECT_EQ(m_nRefreshRateNum == 0, c.maxRows == 0);
}

const AreaCase kAreaCases[] = {
    {"Version12Limit24", 12, 900, 21},
    {"OtherVersionLimit30", 11, 900, 28},
    {"AreaBelowTheFlexibleBlockIsNegative", 11, 940, 0},
};

INSTANTIATE_TEST_SUITE_P(Area, SlotAreaTest, ::testing::ValuesIn(kAreaCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RefreshPlanSlot, Chips7And11SplitTheRowsBySlotsPerRow) {
  FLEXOEADDR = 0;
  const Settings s = {16, 16, 1e4, 1.0, 60};
  nchipID = 9;
  Plan(s);
  const std::vector<uint32_t> all = KeptIds(SlotId);
  nchipID = 7;
  Plan(s);
  const std::vector<uint32_t> id7 = KeptIds(SlotId);
  nchipID = 11;
  Plan(s);
  const std::vector<uint32_t> id11 = KeptIds(SlotId);

  std::vector<uint32_t> both;
  std::set_intersection(id7.begin(), id7.end(), id11.begin(), id11.end(), std::back_inserter(both));
  EXPECT_EQ(both, std::vector<uint32_t>{17});  // the one row with 7 slot rows
  std::vector<uint32_t> either;
  std::set_union(id7.begin(), id7.end(), id11.begin(), id11.end(), std::back_inserter(either));
  EXPECT_EQ(either, all);
  for (uint32_t i = 0; i < m_nRefreshRateNum; ++i) {
    const SlotModeRecord& row = m_RefreshRateList[i].SlotMode;
    EXPECT_TRUE(row.nSlotsPerRow > 6 || row.nRows == 7) << row.nModeId;
  }
  // Seven rows are planned as one but still shown as seven.
  EXPECT_EQ(Must(SlotId, 17).nRefreshRateHi, 7u * 60);
}

// ---- Field-map chips

TEST(RefreshPlanFieldMap, Word0SelectsTheClockAndThe240Modes) {
  nchipID = 28;
  // With divider 8 both clock forms are equal: only the 240-fold mode differs.
  usMain[0] = 1;
  Plan({128, 16, 150.0, 8.0, 60});
  EXPECT_TRUE(Has(Id9958, 39));
  EXPECT_TRUE(Has(Id9958, 40));
  usMain[0] = 0;
  Plan({128, 16, 150.0, 8.0, 60});
  EXPECT_FALSE(Has(Id9958, 39));
  EXPECT_TRUE(Has(Id9958, 40));

  // Divider 4: word 0 clear doubles the clock the fit test sees (mode 31: q 43 against 86).
  usMain[0] = 1;
  Plan({128, 16, 150.0, 4.0, 60});
  const RefreshRatePara* c = Find(Id9958, 31);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->nRefreshRateHi, 120u * 60);
  EXPECT_EQ(c->nRefreshRateLo, 60u);
  EXPECT_EQ(c->nRepeatNum, 1u);
  EXPECT_EQ(c->nUsePercent, 95u);
  usMain[0] = 0;
  Plan({128, 16, 150.0, 4.0, 60});
  EXPECT_FALSE(Has(Id9958, 31));
}

TEST(RefreshPlanFieldMap, Chip36TakesTheTableOfItsVariant) {
  nchipID = 36;
  m_n9950 = 1;
  ASSERT_GT(Plan({64, 16, 150.0, 2.0, 60}), 0);
  for (uint32_t i = 0; i < m_nRefreshRateNum; ++i) {
    const OeModeDesc9950& d = m_RefreshRateList[i].Oe9950;
    EXPECT_LT(d.mode, 3);
    EXPECT_EQ(m_RefreshRateList[i].nRefreshRateHi, static_cast<uint32_t>(d.refreshmul) * 60);
  }
  m_n9950 = 0;
  ASSERT_GT(Plan({64, 16, 150.0, 2.0, 60}), 0);
  // The 6853 table holds repeat-2 modes; its rates come from its own field places.
  bool repeat2 = false;
  for (uint32_t i = 0; i < m_nRefreshRateNum; ++i) {
    const OeModeDesc6853& d = m_RefreshRateList[i].Oe6853;
    EXPECT_EQ(m_RefreshRateList[i].nRefreshRateLo, static_cast<uint32_t>(d.repeat) * 60);
    repeat2 = repeat2 || d.repeat == 2;
  }
  EXPECT_TRUE(repeat2);
}

}  // namespace
}  // namespace lp
