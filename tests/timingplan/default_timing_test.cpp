// Default candidate selection and the bit-plane order of the selected PWM-mode candidate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/image.h"
#include "core/mode_record_9931.h"
#include "core/mode_table_9937.h"
#include "core/oe_mode_desc.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/pwm/pwm_mode_tables.h"
#include "timingplan/default_timing.h"

namespace lp {
namespace {

// ---- Index rules

struct PwmCandidate {
  uint32_t slotRows;  // nSlotRows (the summary's sub-frames)
  uint32_t pulses;    // nPulsesPerRow
  int32_t variant;    // nCol0Error
  // The last tie-break: it decides between candidates whose slot rows and weighted pulses are
  // equal, and the smaller rate wins.
  uint32_t rateLo;
};

// Overwrites the front of the global candidate list in place. The list must not be longer than
// m_RefreshRateList, since nothing here checks the bound, and members that are not assigned keep
// their earlier values.
void FillPwmList(const std::vector<PwmCandidate>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    RefreshRatePara& c = m_RefreshRateList[i];
    c.PwmMode.nModeId = static_cast<uint32_t>(i);
    c.PwmMode.nSlotRows = list[i].slotRows;
    c.PwmMode.nPulsesPerRow = list[i].pulses;
    c.PwmMode.nCol0Error = list[i].variant;
    c.nRefreshRateLo = list[i].rateLo;
  }
  // Set last from the same list, so the count matches the records just written; records beyond it
  // may still hold old data.
  m_nRefreshRateNum = static_cast<uint32_t>(list.size());
}

struct PwmIndexCase {
  // Becomes the suffix of the test name, so it must be unique within its table and use only
  // letters, digits and underscores.
  const char* name;
  uint32_t chip;
  std::vector<PwmCandidate> list;
  // Expected position in the list, counted from 0. The test also uses it to look up the expected
  // slot rows, so it must lie inside the list.
  uint32_t index;
};

class PwmIndexTest : public ::testing::TestWithParam<PwmIndexCase> {};

// The index is the strict check here, because candidates may share a slot-row count. In
// Chip5OneDistinctValue the start is 5 / 2 = 2 with 6 pulses; candidates 3 and 4 both have 4
// pulses at rate 60, and the earlier one, 3, is expected.
TEST_P(PwmIndexTest, MinimumSearchThenRuleR) {
  const PwmIndexCase& c = GetParam();
  nchipID = c.chip;
  FillPwmList(c.list);
  SetDefaultValue();
  EXPECT_EQ(m_nDefaultIndex, c.index);
  // Shows that the summary was copied from the chosen candidate after rule R had moved the index,
  // not from the starting one.
  EXPECT_EQ(m_DefaultPara.nSubFrames, c.list[c.index].slotRows);
}

// clang-format off
const PwmIndexCase kPwmIndexCases[] = {
    // Slot rows 96, 80, 64, 66, 64, 40: the search ends at the first 64; rule R compares the
    // other 64 by 16 x variant + pulses, then by rate.
    {"Chip6FirstOfTwoEqual", 6,
     {{96, 4, 0, 60}, {80, 4, 0, 60}, {64, 5, 0, 60}, {66, 4, 0, 60}, {64, 5, 0, 60}, {40, 1, 0, 60}},
     2},
    {"Chip6SmallerKeyLater", 6,
     {{96, 4, 0, 60}, {80, 4, 0, 60}, {64, 5, 0, 60}, {66, 4, 0, 60}, {64, 4, 0, 60}, {40, 1, 0, 60}},
     4},
    {"Chip6SmallerRateLater", 6,
     {{96, 4, 0, 60}, {80, 4, 0, 60}, {64, 5, 0, 60}, {66, 4, 0, 60}, {64, 5, 0, 50}, {40, 1, 0, 60}},
     4},
    // Variant 1 with 3 pulses weighs 19 for chip 6 and 13 for chip 4, against 15.
    {"Chip6VariantWeighs16", 6,
     {{96, 4, 0, 60}, {80, 4, 0, 60}, {64, 3, 1, 60}, {66, 4, 0, 60}, {64, 15, 0, 60}, {40, 1, 0, 60}},
     4},
    {"Chip4VariantWeighs10", 4,
     {{96, 4, 0, 60}, {80, 4, 0, 60}, {64, 3, 1, 60}, {66, 4, 0, 60}, {64, 15, 0, 60}, {40, 1, 0, 60}},
     2},
    // Every slot-row count the same: start n / 2, then the smallest pulses among all.
    {"Chip5OneDistinctValue", 5, {{80, 6, 0, 60}, {80, 5, 0, 60}, {80, 6, 0, 60}, {80, 4, 0, 60}, {80, 4, 0, 60}},
     3},
    // The start at n / 2 already holds the smallest pair, so rule R keeps it.
    {"Chip5SameCountsStartAtHalf", 5, {{80, 4, 0, 60}, {80, 5, 0, 60}, {80, 4, 0, 60}, {80, 6, 0, 60}, {80, 7, 0, 60}},
     2},
    {"Chip5NothingReachesThreshold", 5, {{50, 6, 0, 60}, {40, 5, 0, 60}, {30, 4, 0, 60}, {20, 4, 0, 60}},
     2},
    // Threshold 54 for chip 5, 48 for chip 6.
    {"Chip5Threshold54", 5, {{96, 6, 0, 60}, {60, 5, 0, 60}, {50, 4, 0, 60}}, 1},
    {"Chip6Threshold48", 6, {{96, 6, 0, 60}, {60, 5, 0, 60}, {50, 4, 0, 60}}, 2},
    // Two candidates: chip 4 starts at 0 whatever the search gives.
    {"Chip4TwoCandidates", 4, {{96, 4, 0, 60}, {60, 4, 0, 60}}, 0},
    {"Chip10TwoCandidatesRuleR", 10, {{96, 4, 0, 60}, {96, 3, 0, 60}}, 1},
    {"Chip5TwoCandidates", 5, {{96, 4, 0, 60}, {60, 4, 0, 60}}, 1},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Pwm, PwmIndexTest, ::testing::ValuesIn(kPwmIndexCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CountCase {
  const char* name;
  uint32_t chip;
  // Matters to the chip 24 rows: with 12 candidates the 3840 entry at index 7 is chosen while this
  // is 0, and 12 / 2 = 6 when it is 1.
  uint32_t alias25;
  uint32_t n;
  uint32_t index;
};

class CountIndexTest : public ::testing::TestWithParam<CountCase> {};

// These chips are tested by candidate count and refresh rate alone, so no mode record is filled
// in. Chip 20 with 9 candidates gives 9 / 2 = 4, for example, while chip 8 with the same count
// gives 0.
TEST_P(CountIndexTest, IndexFromTheCandidateCount) {
  const CountCase& c = GetParam();
  nchipID = c.chip;
  m_nAlias25 = c.alias25;
  // Gives each record its own rate, also beyond the count, so that the last check can tell which
  // record was copied into the summary.
  for (uint32_t i = 0; i < kMaxRefreshCandidates; ++i)
    m_RefreshRateList[i].nRefreshRateHi = 1000 + i;
  // Plants the one 3840 rate at index 7. With 12 candidates it lies inside the list and is chosen;
  // with 7 it lies just past the end, so the expected index is 7 / 2 = 3.
  if (c.chip == 24) m_RefreshRateList[7].nRefreshRateHi = 3840;
  m_nRefreshRateNum = c.n;
  // A stale index that no row expects, so even an expected 0 proves that the call wrote it.
  m_nDefaultIndex = 55;
  SetDefaultValue();
  EXPECT_EQ(m_nDefaultIndex, c.index);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, m_RefreshRateList[c.index].nRefreshRateHi);
}

const CountCase kCountCases[] = {
    {"Chip28Three", 28, 0, 3, 0},   {"Chip28Ten", 28, 0, 10, 3},     {"Chip30Empty", 30, 0, 0, 0},
    {"Chip24At3840", 24, 0, 12, 7}, {"Chip24Alias25", 24, 1, 12, 6}, {"Chip24Only7", 24, 0, 7, 3},
    {"Chip20", 20, 0, 9, 4},        {"Chip33", 33, 0, 9, 0},         {"Chip8", 8, 0, 9, 0},
    {"Generic", 2, 0, 9, 0},        {"Chip20Empty", 20, 0, 0, 0},    {"Chip24Empty", 24, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Count, CountIndexTest, ::testing::ValuesIn(kCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The flagged call comes first and leaves 9 / 2 = 4, so the 0 expected after clearing the flag
// cannot be a leftover.
TEST(SetDefaultValue, Chip36By9950Flag) {
  nchipID = 36;
  m_nRefreshRateNum = 9;
  m_n9950 = 1;
  SetDefaultValue();
  EXPECT_EQ(m_nDefaultIndex, 4u);
  m_n9950 = 0;
  SetDefaultValue();
  EXPECT_EQ(m_nDefaultIndex, 0u);
}

// Row counts must match before slots are compared: candidates 3 and 6 have only 2 slots per row,
// but their 24 and 12 rows rule them out. Among the 18-row ones, candidate 2 ties on 3 slots but
// loses on rate 120 against 60, and candidates 5 and 7 are identical, so the first is expected.
TEST(SetDefaultValue, SlotChipsPreferFewerSlotsPerRowAmongEqualRowCounts) {
  struct Slot {
    uint32_t rows, slots, rateLo;
  };
  const Slot list[] = {{18, 4, 60}, {21, 3, 60}, {18, 3, 120}, {24, 2, 60},
                       {18, 7, 60}, {18, 3, 60}, {12, 2, 60},  {18, 3, 60}};
  for (size_t i = 0; i < std::size(list); ++i) {
    m_RefreshRateList[i].SlotMode.nRows = list[i].rows;
    m_RefreshRateList[i].SlotMode.nSlotsPerRow = list[i].slots;
    m_RefreshRateList[i].nRefreshRateLo = list[i].rateLo;
  }
  m_nRefreshRateNum = static_cast<uint32_t>(std::size(list));
  for (uint32_t chip : {7u, 9u, 11u}) {
    nchipID = chip;
    SetDefaultValue();
    // Start 8 / 4 = 2 (18 rows); the smallest pair among the 18-row candidates is (3, 60).
    EXPECT_EQ(m_nDefaultIndex, 5u) << "chip " << chip;
  }
  // Chip 11 is still selected and the index is still 5 from the loop, so the 0 below must come
  // from this call.
  m_nRefreshRateNum = 0;
  SetDefaultValue();
  EXPECT_EQ(m_nDefaultIndex, 0u);
}

// With no candidates, record zero is still copied, including the family field that chip 8 takes
// from Mode9935. The planted 1234 and 44 make that copy visible, and the stale index 9 shows that
// the index is reset.
TEST(SetDefaultValue, EmptyListCopiesRecordZero) {
  nchipID = 8;
  m_RefreshRateList[0].nRefreshRateHi = 1234;
  m_RefreshRateList[0].Mode9935.nSubFrames = 44;
  m_nRefreshRateNum = 0;
  m_nDefaultIndex = 9;
  SetDefaultValue();
  EXPECT_EQ(m_nDefaultIndex, 0u);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, 1234u);
  EXPECT_EQ(m_DefaultPara.nSubFrames, 44u);
}

// ---- The summary's family fields

struct SummaryCase {
  const char* name;
  uint32_t chip;
  // Writes the family's own mode data into the candidate; the test sets the fields shared by all
  // families before calling it.
  void (*fill)(RefreshRatePara& c);
  DefaultPara expected;  // the family fields; the others are checked apart
};

// Finds the row by its mode id, so reordering the table does no harm. If the id were gone, the
// candidate would stay unfilled and the comparison would run on old data.
void FillPwm(RefreshRatePara& c) {
  for (const PwmModeRecord& r : m_PwmModeTable4) {
    if (r.nModeId == 102) c.PwmMode = r;
  }
}
// Picks the row by position, so inserting a row before it changes the expected 36 and 70.
void Fill9937(RefreshRatePara& c) { c.Mode9937 = m_ModeTable9937[18]; }  // (36, 70)
void Fill9931(RefreshRatePara& c) {
  for (const ModeRecord9931& r : kModeTable9931) {
    if (r.nModeId == 30) c.Mode9931 = r;  // 8 slots, 64 sub-frames, mode 0
  }
}
void Fill9958(RefreshRatePara& c) { c.Oe9958 = OeModeTable9958[11]; }  // mode 14: 64-fold, 72
// The three values differ so that a mix-up shows: 11 is expected in nShiftBits, 48 in nSubFrames
// and 16 in nFamilyB.
void Fill9935(RefreshRatePara& c) {
  c.Mode9935.nBitCount = 11;
  c.Mode9935.nSubFrames = 48;
  c.Mode9935.nParamD = 16;
}
void FillGeneric(RefreshRatePara& c) {
  c.nGroupBits = 5;
  c.nGroups = 24;
}

class SummaryTest : public ::testing::TestWithParam<SummaryCase> {};

// A single candidate makes index 0 the outcome for each chip in the table, so these cases test the
// copying and not the selection.
TEST_P(SummaryTest, CopiesTheFamilyFields) {
  const SummaryCase& c = GetParam();
  nchipID = c.chip;
  m_nVersionID = 3;
  RefreshRatePara& cand = m_RefreshRateList[0];
  cand.nRefreshRateHi = 3840;
  cand.nRefreshRateLo = 60;
  cand.nGreyLevels = 4096;
  cand.nUsePercent = 95;
  cand.nRepeatNum = 1;
  cand.nLineClocks = 777;
  c.fill(cand);
  m_nRefreshRateNum = 1;
  // Fields a family does not name keep what they held.
  m_DefaultPara = DefaultPara{};
  // Distinct markers from 91 to 95: a marker still present after the call means the family did not
  // write that field. nShiftBits and nSubFrames get no marker and start from 0.
  m_DefaultPara.nFamilyA = 91;
  m_DefaultPara.nModeVariant = 92;
  m_DefaultPara.nFamilyB = 93;
  m_DefaultPara.nSubVariant = 94;
  m_DefaultPara.nReserved7 = 95;
  SetDefaultValue();
  const DefaultPara& d = m_DefaultPara;
  EXPECT_EQ(d.nRefreshRateHi, 3840u);
  EXPECT_EQ(d.nRefreshRateLo, 60u);
  EXPECT_EQ(d.nGreyLevels, 4096u);
  EXPECT_EQ(d.nUsePercent, 95u);
  EXPECT_EQ(d.nRepeatNum, 1u);
  EXPECT_EQ(d.nLineClocks, 777u);
  EXPECT_EQ(d.nShiftBits, c.expected.nShiftBits);
  EXPECT_EQ(d.nSubFrames, c.expected.nSubFrames);
  EXPECT_EQ(d.nFamilyA, c.expected.nFamilyA);
  EXPECT_EQ(d.nModeVariant, c.expected.nModeVariant);
  EXPECT_EQ(d.nFamilyB, c.expected.nFamilyB);
  // Checked against the markers directly and not through the table, because none of the listed
  // families may write these two fields.
  EXPECT_EQ(d.nSubVariant, 94u);
  EXPECT_EQ(d.nReserved7, 95u);
}

// Builds the expected record from the five compared family fields; the rest stay zero and are not
// compared.
DefaultPara Family(uint32_t shiftBits, uint32_t subFrames, uint32_t familyA, uint32_t variant,
                   uint32_t familyB) {
  DefaultPara d{};
  d.nShiftBits = shiftBits;
  d.nSubFrames = subFrames;
  d.nFamilyA = familyA;
  d.nModeVariant = variant;
  d.nFamilyB = familyB;
  return d;
}

// A 91, 92 or 93 in a row is the marker of a field that family leaves alone. The variant 0 of
// Chip20 and Chip12 is therefore a written value, since an untouched field would still read 92.
const SummaryCase kSummaryCases[] = {
    // Row 102: 8 pulses per row, 7 in the plan, 52 slot rows, variant 1.
    {"Pwm", 4, FillPwm, Family(8, 52, 91, 1, 7)},
    {"Chip24", 24, Fill9937, Family(0, 36, 70, 92, 93)},
    {"Chip20", 20, Fill9931, Family(8, 64, 91, 0, 93)},
    {"Chip28", 28, Fill9958, Family(0, 72, 64, 92, 93)},
    {"Chip12", 12, Fill9935, Family(11, 48, 91, 0, 16)},
    {"Generic", 3, FillGeneric, Family(5, 24, 91, 92, 93)},
};

INSTANTIATE_TEST_SUITE_P(Families, SummaryTest, ::testing::ValuesIn(kSummaryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetDefaultValue, HostChoicesClearedExceptForTheFieldMapChips9937And9931) {
  for (uint32_t chip :
       {0u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 17u, 20u, 22u, 24u, 28u, 30u, 31u, 33u, 36u}) {
    // Both choices are set again for each chip, because the chip before may have cleared them. The
    // empty list shows that clearing does not depend on having candidates.
    nchipID = chip;
    nHighBitsMode = 1;
    m_nStartRefreshSet = 1;
    m_nRefreshRateNum = 0;
    SetDefaultValue();
    const bool keeps = chip == 20 || chip == 24 || chip == 28 || chip == 30 || chip == 31 ||
                       chip == 33 || chip == 36;
    EXPECT_EQ(nHighBitsMode, keeps ? 1u : 0u) << "chip " << chip;
    EXPECT_EQ(m_nStartRefreshSet, keeps ? 1u : 0u) << "chip " << chip;
  }
}

// Flags 2 and 3 are both set at first and mode 3 is expected, so the highest flagged index wins.
// The mode must also reach bits 4 and 5 of word 981.
TEST(SetDefaultValue, Chip6SwitchesToTheLastFlaggedMode) {
  nchipID = 6;
  m_n9739Mode = 0;
  m_nRefreshRateNum = 1;
  m_RefreshRateList[0].PwmMode.nSlotRows = 64;
  // Points into candidate 0 itself, so the later flag changes take effect without filling the list
  // again.
  uint32_t* flags = m_RefreshRateList[0].nModeFlags9930;
  flags[0] = 0, flags[1] = 0, flags[2] = 1, flags[3] = 1;
  SetDefaultValue();
  EXPECT_EQ(m_n9930Mode, 3u);
  EXPECT_EQ((usMain[981] >> 4) & 3, 3);

  // flags[1] is still 0 from above, which leaves flag 0 as the only one set: mode 0 is a real
  // choice and differs from having no flag.
  flags[0] = 1, flags[2] = 0, flags[3] = 0;
  SetDefaultValue();
  EXPECT_EQ(m_n9930Mode, 0u);
  // No flag leaves the mode as it was.
  m_n9930Mode = 2;
  flags[0] = 0;
  SetDefaultValue();
  EXPECT_EQ(m_n9930Mode, 2u);
}

// Chip 6 is the counterexample: its word 45 must stay untouched. For chips 4 and 10, 0xFFFF
// becomes 0xFC00, so the low ten bits are cleared and the upper six kept, even with an empty
// candidate list.
TEST(SetDefaultValue, Chips4And10RefreshThe3DDelay) {
  for (uint32_t chip : {4u, 10u, 6u}) {
    nchipID = chip;
    m_nVersionID = 3;
    m_n3Dpara = 0;
    // Refilled on each pass; otherwise chip 6 would start from the 0xFC00 left by chip 10 and its
    // check would fail.
    usMain[45] = 0xFFFF;
    m_nRefreshRateNum = 0;
    SetDefaultValue();
    // 3D off: the delay bits become 0, the bits above stay.
    EXPECT_EQ(usMain[45], chip == 6 ? 0xFFFF : 0xFC00) << "chip " << chip;
  }
}

}  // namespace
}  // namespace lp
