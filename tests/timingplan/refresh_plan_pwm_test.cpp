// The refresh plans of the PWM chips (PWM-5, PWM-4 and PWM-B) and the planner behind an input
// record.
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

// ---- PWM-5 and PWM-4

struct PwmAreaCase {
  // One FLEXOEADDR value at or beside the point where row 133 stops fitting. Chips 4 and 10 still
  // keep the row at 961, while chip 5 already drops it there.
  const char* name;
  uint32_t chip;
  uint32_t flexoe;
  // Whether row 133 must be in the list. Other rows may come and go without failing the case.
  bool kept;
};

// Runs one plan per case and looks only at row 133, whose 7 slot rows make the area limit fall on
// a small, exact number of words.
class PwmAreaTest : public ::testing::TestWithParam<PwmAreaCase> {};

TEST_P(PwmAreaTest, Row133AtTheAreaLimit) {
  // Row 133 (7 slot rows) is in the tables of chip 5 and of chips 4 and 10.
  const PwmAreaCase& c = GetParam();
  // The plan reads these globals rather than taking them as arguments, so they must be set before
  // Plan. The 1e4 MHz clock leaves a very large line budget, so that the area decides and not the
  // speed.
  nchipID = c.chip;
  m_nVersionID = 3;
  FLEXOEADDR = c.flexoe;
  Plan({16, 16, 1e4, 1.0, 60});
  EXPECT_EQ(Has(PwmId, 133), c.kept);
}

// For chip 4 the area is 968 - FLEXOEADDR: 961 leaves 7 words for 7 slot rows and fits, 962 leaves
// 6 and does not. An address of 1000 gives -32, which must count as no room and not wrap to a huge
// unsigned area.
const PwmAreaCase kPwmAreaCases[] = {
    {"Chip5BelowLimit", 5, 960, true},     {"Chip5AtLimit", 5, 961, false},
    {"Chip4AtLimit", 4, 961, true},        {"Chip4AboveLimit", 4, 962, false},
    {"Chip10AtLimit", 10, 961, true},      {"Chip5NegativeArea", 5, 1000, false},
    {"Chip4NegativeArea", 4, 1000, false},
};

INSTANTIATE_TEST_SUITE_P(Area, PwmAreaTest, ::testing::ValuesIn(kPwmAreaCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RefreshPlanPwm, Pwm5ClearsTheSpecialSetAndWritesTheCommonFields) {
  nchipID = 5;
  FLEXOEADDR = 0;
  // Starts at a nonzero value, so the 0 checked after the plan can only come from the plan itself.
  m_nSpecialRefreshMode = 1;
  Plan({16, 16, 100.0, 1.0, 60});
  EXPECT_EQ(m_nSpecialRefreshMode, 0u);
  // Row 0: 80 slot rows, repeat 4: budget 100e6 / (16 x 60 x 80 x 4) = 325.52.
  const RefreshRatePara* c = Find(PwmId, 0);
  ASSERT_NE(c, nullptr);
  // The high rate is repeat x frame rate x slot rows, 4 x 60 x 80 = 19200, and the low rate leaves
  // out the slot rows, 4 x 60 = 240. The line clocks are 95 percent of the budget, cut to a whole
  // number: 325.52 x 0.95 = 309.2 gives 309.
  EXPECT_EQ(c->nRefreshRateHi, 4u * 60 * 80);
  EXPECT_EQ(c->nRefreshRateLo, 240u);
  EXPECT_EQ(c->nRepeatNum, 4u);
  EXPECT_EQ(c->nLineClocks, 309u);
  EXPECT_EQ(c->nUsePercent, 95u);
}

TEST(RefreshPlanPwm, SpecialSet3000OffersThe50RowModeBeyondItsShiftLimit) {
  nchipID = 4;
  m_nVersionID = 3;
  FLEXOEADDR = 300;
  nSclk_mode = 1;
  // Row 104 (5 pulses, 50 rows): budget 100e6 / (32 x 60 x 50) = 1041.7, limit 197 < 256.
  Plan({256, 32, 100.0, 5.0, 60});
  // The limit of 197 is 1041.7 x 0.95 / 5 pulses, cut down. A shift length of 256 fails it, so row
  // 104 can only come from the special set, whose rate is 50 rows x 60 = 3000.
  EXPECT_EQ(m_nSpecialRefreshMode, 2u);
  const RefreshRatePara* c = Find(PwmId, 104);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->nRefreshRateHi, 3000u);
  EXPECT_TRUE(Has(PwmId, 133));  // a normal candidate

  // Only nSclk_mode changes. The second plan must also reset the special mode that the first one
  // left at 2.
  nSclk_mode = 0;
  Plan({256, 32, 100.0, 5.0, 60});
  EXPECT_EQ(m_nSpecialRefreshMode, 0u);
  EXPECT_FALSE(Has(PwmId, 104));
  EXPECT_TRUE(Has(PwmId, 133));
}

TEST(RefreshPlanPwm, SpecialSet3960SkipsTheVariantRow) {
  nchipID = 10;
  m_nVersionID = 3;
  FLEXOEADDR = 300;
  nSclk_mode = 1;
  // A rate of 3960 at 60 frames means 66 passes per frame. The budget is then 20e6 / (40 x 60 x
  // 66) = 126.3 clocks, about 119 usable, so a shift length of 160 fails the normal limit even
  // with one pulse per row.
  Plan({160, 40, 20.0, 5.0, 60});
  EXPECT_EQ(m_nSpecialRefreshMode, 1u);
  EXPECT_TRUE(Has(PwmId, 77));
  EXPECT_TRUE(Has(PwmId, 78));
  EXPECT_FALSE(Has(PwmId, 76));  // the variant row of the same shape
  ASSERT_TRUE(Has(PwmId, 77));
  EXPECT_EQ(Must(PwmId, 77).nRefreshRateHi, 3960u);
}

// Walks one setting at a time with a clock fast enough for the rows looked up, so each appearance
// or loss of row 123 comes from the chip, row type or version just changed. The globals carry over
// from step to step, so the order matters.
TEST(RefreshPlanPwm, NinePulseRowsByChipRowTypeAndVersion) {
  m_nVersionID = 3;
  FLEXOEADDR = 300;
  const Settings s = {16, 8, 1e4, 1.0, 60};
  nchipID = 4;
  Plan(s);
  EXPECT_TRUE(Has(PwmId, 123));  // 11 pulses per row
  nchipID = 10;
  Plan(s);
  EXPECT_FALSE(Has(PwmId, 123));
  EXPECT_TRUE(Has(PwmId, 133));

  nchipID = 4;
  m_n9739Mode = 6;
  Plan(s);
  EXPECT_FALSE(Has(PwmId, 123));
  m_n9739Mode = 0;
  m_nVersionID = 2;
  Plan(s);
  EXPECT_FALSE(Has(PwmId, 123));
  // The version is still 2, which has just dropped row 123 at type 0. The row type alone brings it
  // back.
  m_n9739Mode = 16;  // a type in neither list
  Plan(s);
  EXPECT_TRUE(Has(PwmId, 123));
}

// Row 0 needs 80 x 8 = 640 words with the factor and 80 without. 640 exceeds 568 but fits in 668,
// and at address 880 the 88 words left are enough only with factor 1.
TEST(RefreshPlanPwm, AreaFactorOfVersions0And2) {
  nchipID = 4;
  m_n9739Mode = 0;
  const Settings s = {16, 16, 1e4, 1.0, 60};
  // Row 0: 80 slot rows, repeat 4: area factor 8 at versions 0 and 2, else 1.
  FLEXOEADDR = 400;  // 568 words
  m_nVersionID = 2;
  Plan(s);
  EXPECT_FALSE(Has(PwmId, 0));
  m_nVersionID = 3;
  Plan(s);
  EXPECT_TRUE(Has(PwmId, 0));
  FLEXOEADDR = 300;  // 668 words
  m_nVersionID = 0;
  Plan(s);
  EXPECT_TRUE(Has(PwmId, 0));
  m_n9739Mode = 7;  // packed row type: factor 1
  FLEXOEADDR = 880;
  Plan(s);
  EXPECT_TRUE(Has(PwmId, 0));
}

// ---- PWM-B (chip id 6, chips 4 and 10 at IP version 8)

// Row 209 of the 9930 table: 32 slot rows, repeat 1, head width 6, four rest groups. With
// scan 16 and frame rate 60 a clock of 100.5 / 0.95 x 16 x 60 x 32 Hz gives lambda = 100.5:
// mode 0 below 100, mode 2 between 106 and 188, mode 3 between 234 and 288.
constexpr double kClock209 = 100.5 / 0.95 * 16 * 60 * 32 / 1e6;

// A shift length and the mode flags row 209 must then carry. When kept is false the flags are
// never compared, so those cases leave them empty.
struct FlagCase {
  const char* name;
  uint32_t chip;
  uint32_t version;
  uint32_t shift;
  bool kept;
  uint32_t flags[4];
};

class PwmBFlagTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(PwmBFlagTest, ModeFlagsOfRow209) {
  const FlagCase& c = GetParam();
  nchipID = c.chip;
  m_nVersionID = c.version;
  FLEXOEADDR = 300;
  // The clock is about 3.25 MHz, so the budget is 105.79 and lambda 100.5. The half keeps
  // floating-point rounding from moving any of the whole-number edges under test.
  Plan({c.shift, 16, kClock209, 1.0, 60});
  const RefreshRatePara* r = Find(PwmId, 209);
  // Fails both for a missing row and for one that should have been refused; the return below then
  // ends the refused cases before the null pointer is used.
  ASSERT_EQ(r != nullptr, c.kept);
  if (r == nullptr) return;
  for (int m = 0; m < 4; ++m) EXPECT_EQ(r->nModeFlags9930[m], c.flags[m]) << "mode " << m;
}

// With lambda fixed, the shift length alone picks the mode. A shift of 150 lies inside the mode 2
// range, so its refusal at version 8 comes from the version and not from an edge.
const FlagCase kFlagCases[] = {
    {"Mode0", 6, 5, 99, true, {1, 0, 0, 0}},
    {"Between0And2", 6, 5, 100, false, {}},
    {"Mode2LowEdgeOut", 6, 5, 106, false, {}},
    {"Mode2LowEdgeIn", 6, 5, 107, true, {0, 0, 1, 0}},
    {"Mode2HighEdgeIn", 6, 5, 187, true, {0, 0, 1, 0}},
    {"Mode2HighEdgeOut", 6, 5, 188, false, {}},
    {"Mode3LowEdgeOut", 6, 5, 234, false, {}},
    {"Mode3LowEdgeIn", 6, 5, 235, true, {0, 0, 0, 1}},
    {"Mode3HighEdgeIn", 6, 5, 287, true, {0, 0, 0, 1}},
    {"MainTestFails", 6, 5, 288, false, {}},
    {"Version8OnlyMode0", 6, 8, 150, false, {}},
    {"Chip4Version8Mode0", 4, 8, 50, true, {1, 0, 0, 0}},
    {"Chip10Version8Mode2Refused", 10, 8, 150, false, {}},
};

INSTANTIATE_TEST_SUITE_P(Flags, PwmBFlagTest, ::testing::ValuesIn(kFlagCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RefreshPlanPwmB, Version8Capacity792) {
  // Row 214: head width 11; 2 x 11 x 40 = 880 exceeds 792 but not 1024.
  FLEXOEADDR = 300;
  const Settings s = {16, 40, 1e4, 1.0, 60};
  nchipID = 6;
  m_nVersionID = 5;
  Plan(s);
  EXPECT_TRUE(Has(PwmId, 214));
  m_nVersionID = 8;
  Plan(s);
  EXPECT_FALSE(Has(PwmId, 214));
  // Row 209 needs only 2 x 6 x 40 = 480, so version 8 still plans rows and has dropped row 214 for
  // its size.
  EXPECT_TRUE(Has(PwmId, 209));
}

TEST(RefreshPlanPwmB, Chips4And10TakeVariantRowsOnlyWithTripledScan) {
  // Row 157 is a variant row (column 0 carries the error width).
  FLEXOEADDR = 300;
  const Settings s = {16, 16, 1e4, 1.0, 60};
  nchipID = 4;
  m_nVersionID = 8;
  m_n9739Mode = 0;
  Plan(s);
  EXPECT_FALSE(Has(PwmId, 157));
  EXPECT_TRUE(Has(PwmId, 156));
  // Row type 2 drives three times the scan lines, which admits the variant row on chip 4. Chip 6
  // below takes it at row type 0 as well.
  m_n9739Mode = 2;
  Plan(s);
  EXPECT_TRUE(Has(PwmId, 157));
  nchipID = 6;
  m_nVersionID = 5;
  m_n9739Mode = 0;
  Plan(s);
  EXPECT_TRUE(Has(PwmId, 157));
}

TEST(RefreshPlanPwmB, RowOeEnableWidensTheArea) {
  nchipID = 6;
  m_nVersionID = 5;
  const Settings s = {16, 16, 1e4, 1.0, 60};
  // Row 219 needs 4 x 8 = 32 words: 963 - 932 = 31 is too few, 986 - 932 = 54 is enough.
  FLEXOEADDR = 932;
  Plan(s);
  EXPECT_EQ(KeptIds(PwmId), std::vector<uint32_t>{218});  // the fallback row only
  // Row OE raises the limit from 963 to 986, 23 words more. The first plan needs this flag to be 0
  // already.
  m_nRowOeEnable = 1;
  Plan(s);
  EXPECT_TRUE(Has(PwmId, 219));
}

TEST(RefreshPlanPwmB, Chip6FallsBackToRow218) {
  nchipID = 6;
  m_nVersionID = 5;
  FLEXOEADDR = 1000;  // the area is negative: no row passes the main test
  // Records keep what earlier plans wrote, so this flag is cleared first and the check below does
  // not depend on an old value.
  m_RefreshRateList[0].nModeFlags9930[1] = 0;
  ASSERT_EQ(Plan({16, 16, 1e4, 1.0, 60}), 1);
  const RefreshRatePara& c = m_RefreshRateList[0];
  EXPECT_EQ(c.PwmMode.nModeId, 218u);
  EXPECT_EQ(c.nModeFlags9930[0], 0u);
  EXPECT_EQ(c.nModeFlags9930[1], 0u);
  EXPECT_EQ(c.nModeFlags9930[2], 1u);
  EXPECT_EQ(c.nModeFlags9930[3], 0u);
  EXPECT_EQ(c.nRefreshRateHi, 16u * 60);

  // The same negative area gives chip 4 an empty list, as the fallback row belongs to chip 6.
  nchipID = 4;
  m_nVersionID = 8;
  EXPECT_EQ(Plan({16, 16, 1e4, 1.0, 60}), 0);
}

TEST(RefreshPlanPwmB, HighFixValueInNew16to16ModeLimitsTheModes) {
  const std::set<uint32_t> allowed = {156, 171, 172, 177, 194, 200, 209, 218, 219};
  nchipID = 6;
  m_nVersionID = 5;
  FLEXOEADDR = 300;
  bLoad = 1;
  m_nQuomModePalu = 1;
  const Settings s = {16, 16, 1e4, 1.0, 60};

  // The image word holds hundredths, so 399 is 3.99 and 400 is the first value that limits the
  // modes.
  usMain[1015] = 399;  // 3.99
  const int32_t open = Plan(s);
  usMain[1015] = 400;
  usMain[1019] = 7;
  const int32_t limited = Plan(s);
  EXPECT_LT(limited, open);
  ASSERT_GT(limited, 0);
  // Checks a subset only: an allowed mode may still be missing because it fails the other tests.
  for (uint32_t id : KeptIds(PwmId)) EXPECT_TRUE(allowed.count(id)) << id;
  // The filter refreshes the fix state from the image.
  EXPECT_EQ(m_dR0Scale, 4.0);
  EXPECT_EQ(m_nFixMode, 7u);

  // The image word still holds 400, so getting the full count back shows that the high value
  // limits nothing outside this mode.
  m_nQuomModePalu = 0;
  EXPECT_EQ(Plan(s), open);
}

TEST(RefreshPlanPwmB, Alias23TakesTheSecondTable) {
  EXPECT_EQ(GetModeTableForChip(6).front().nModeId, 143u);
  m_nAlias23 = 1;
  EXPECT_EQ(GetModeTableForChip(6).front().nModeId, 142u);
  m_nVersionID = 8;
  // Compares addresses, not contents: at version 8 chip 4 must walk the very table chip 6 uses,
  // including the choice made by m_nAlias23.
  EXPECT_EQ(GetModeTableForChip(4).data(), GetModeTableForChip(6).data());
  m_nVersionID = 3;
  EXPECT_NE(GetModeTableForChip(4).data(), GetModeTableForChip(6).data());
  EXPECT_EQ(GetModeTableForChip(4).back().nModeId, 134u);
  EXPECT_EQ(GetModeTableForChip(5).back().nModeId, 134u);

  nchipID = 6;
  m_nVersionID = 5;
  FLEXOEADDR = 300;
  ASSERT_GT(Plan({16, 16, 1e4, 1.0, 60}), 0);
  EXPECT_EQ(m_RefreshRateList[0].PwmMode.nModeId, 142u);
}

// ---- The planner behind an input record

TEST(CalcRefreshRateList, CopiesTheInputAndWritesOneSummaryPerCandidate) {
  nchipID = 9;
  FLEXOEADDR = 0;
  RefreshCalcInput input{};
  input.nFieldFrequence = 60;
  input.nSysClock = 100;
  input.nShiftLen = 16;
  input.nScanNum = 16;
  input.dFre = 1.0;
  input.dOffsetA = 12.0;
  input.dOffsetB = 0.0;
  input.nUnused = 77;
  // Gives each colour word its own value, so a shifted or short copy shows up: the last one must
  // arrive as 115.
  for (uint32_t k = 0; k < 16; ++k) input.nColour[k] = 100 + k;

  // Zeroed so that fields the call does not write, and the record after the last candidate, can be
  // told from written ones.
  DefaultPara out[kMaxRefreshCandidates] = {};
  uint32_t count = 0;
  EXPECT_EQ(CalcRefreshRateList(&input, nullptr, out, &count), 0);
  ASSERT_GT(count, 0u);
  EXPECT_EQ(count, m_nRefreshRateNum);
  for (uint32_t i = 0; i < count; ++i) {
    const RefreshRatePara& c = m_RefreshRateList[i];
    EXPECT_EQ(out[i].nRefreshRateHi, c.nRefreshRateHi);
    EXPECT_EQ(out[i].nShiftBits, c.SlotMode.nSlotsPerRow);
    EXPECT_EQ(out[i].nSubFrames, c.SlotMode.nRows);
    EXPECT_EQ(out[i].nReserved7, 1u);
    EXPECT_EQ(out[i].nReserved8, c.nGreyLevels);
    EXPECT_EQ(out[i].nLineClocks, 0u);  // not written
  }
  // Reads one record past the candidates, so these settings must plan fewer than
  // kMaxRefreshCandidates rows.
  EXPECT_EQ(out[count].nRefreshRateHi, 0u);

  EXPECT_EQ(m_RefreshCalcInput.nFieldFrequence, 60u);
  EXPECT_EQ(m_RefreshCalcInput.nShiftLen, 16u);
  EXPECT_EQ(m_RefreshCalcInput.dOffsetA, 12.0);
  EXPECT_EQ(m_RefreshCalcInput.nColour[15], 115u);
  // The clock and the word after the offsets are not kept.
  EXPECT_EQ(m_RefreshCalcInput.nSysClock, 0);
  EXPECT_EQ(m_RefreshCalcInput.nUnused, 0u);
}

// The two shape fields of a summary come from a different part of the candidate in each family:
// pulses and slot rows for PWM, group bits and groups for the generic chips.
TEST(CalcRefreshRateList, ShapeFieldsByFamily) {
  RefreshCalcInput input{};
  input.nFieldFrequence = 60;
  input.nSysClock = 100;
  input.nShiftLen = 16;
  input.nScanNum = 16;
  input.dFre = 1.0;
  input.dOffsetA = 12.0;
  DefaultPara out[kMaxRefreshCandidates] = {};
  uint32_t count = 0;
  FLEXOEADDR = 300;

  nchipID = 5;
  CalcRefreshRateList(&input, nullptr, out, &count);
  ASSERT_GT(count, 0u);
  EXPECT_EQ(out[0].nShiftBits, m_RefreshRateList[0].PwmMode.nPulsesPerRow);
  EXPECT_EQ(out[0].nSubFrames, m_RefreshRateList[0].PwmMode.nSlotRows);

  // Each call replans m_RefreshRateList, so the summaries must be compared before the next call.
  // The out array is reused and still holds chip 5 values until this call overwrites them.
  nchipID = 0;
  CalcRefreshRateList(&input, nullptr, out, &count);
  ASSERT_GT(count, 0u);
  EXPECT_EQ(out[0].nShiftBits, m_RefreshRateList[0].nGroupBits);
  EXPECT_EQ(out[0].nSubFrames, m_RefreshRateList[0].nGroups);
  EXPECT_EQ(out[0].nGreyLevels, m_RefreshRateList[0].nGreyLevels);
}

}  // namespace
}  // namespace lp
