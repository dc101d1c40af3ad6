// The timing result queries: the four counts, bits and sub-frames, the sub-frame bit table and
// the largest shift length of the selected candidate, per chip family.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam/core.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/state.h"

namespace lp {
namespace {

// Runs GetControlInfor, GetBitsSubFrameNum, GetParaTable and GetMaxShiftLen on a configuration
// written straight into the globals. SetUpLoadedPlan gives one candidate different values for each
// chip family, then Select picks the chip, so a result reveals which values the query used. Select
// must come second, because the plan resets the version and the 9950 flag. Changes to the globals
// persist, so loops that alter the plan rebuild it for each case. Outputs start at a marker value
// that shows whether a query wrote them.
constexpr uint32_t kUntouched = 0xEEEEEEEEu;
// Table entries are bit indices times 16. The bits expected here stay below 32, so an entry stays
// below 512 and can't equal this marker.
constexpr uint16_t kUntouched16 = 0xEEEE;

// The lists the fixture's mode copies point to.
const uint32_t kList9950[] = {3, 2, 1};
// Four entries match fieldnum1 + fieldnum2 = 3 + 1 of the Oe6853 copy; its repeat of 3 makes 12
// sub-frames.
const uint32_t kList6853[] = {7, 6, 5, 4};
// Five entries, 3 + 2. The repeat of 7 in that copy must not lengthen the result.
const uint32_t kList9953[] = {5, 4, 3, 2, 1};
const uint32_t kList9958[] = {11, 10, 9, 8, 7, 6};
// High bits, half bit and odd sub-frames; two empty slots among the first eight entries.
const int32_t kList9931[] = {9, 8, 7, -1, 6, 5, -1, 4, 3};
// Ten entries for nBitCount 10. With nRepeat 2, chip 12 shows them twice, chip 8 only once.
const uint32_t kList9935[] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};

// A loaded configuration whose one candidate carries a mode copy in every family slot, so
// that each chip's query reads its own slot and the test sees which one it read.
void SetUpLoadedPlan() {
  // Gets the queries past the load test without loading an image.
  bLoad = 1;
  m_nVersionID = 0;
  m_n9950 = 0;
  m_nControlCardID = 0;
  m_nSpecialRefreshMode = 0;
  m_nScanNum = 16;
  m_n9739Mode = 0;
  m_nSysClock = 100;
  m_nFieldFrequence = 60;
  fre = 1.0;
  m_n9930Mode = 0;
  m_nColsPerChip = 16;
  m_nRepeatOffset = 0;

  // Value initialisation leaves the fields not set below at zero.
  RefreshRatePara c{};
  c.nRefreshRateHi = 1920;
  c.nRepeatNum = 2;
  c.nGroupBits = 4;
  c.nGroups = 8;
  // The first control count is the sum of the two ctrlnum values. The sums 2, 4, 6 and 8 differ
  // between the four Oe copies, so a query that reads the wrong copy fails.
  c.Oe9950.ctrlnum1 = 1, c.Oe9950.ctrlnum2 = 1;
  c.Oe9950.fieldtab = kList9950, c.Oe9950.fieldnum1 = 2, c.Oe9950.fieldnum2 = 1;
  c.Oe6853.ctrlnum1 = 2, c.Oe6853.ctrlnum2 = 2;
  c.Oe6853.fieldtab = kList6853, c.Oe6853.fieldnum1 = 3, c.Oe6853.fieldnum2 = 1;
  c.Oe6853.repeat = 3;
  c.Oe9953.ctrlnum1 = 3, c.Oe9953.ctrlnum2 = 3;
  c.Oe9953.fieldtab = kList9953, c.Oe9953.fieldnum1 = 3, c.Oe9953.fieldnum2 = 2;
  c.Oe9953.repeat = 7;  // shown once whatever it holds
  c.Oe9958.ctrlnum1 = 4, c.Oe9958.ctrlnum2 = 4;
  c.Oe9958.fieldtab = kList9958, c.Oe9958.fieldnum1 = 4, c.Oe9958.fieldnum2 = 2;
  // 3 + 5 = 8 entries of the bit order count. Two of them are -1, which leaves 6 sub-frames; the
  // ninth entry and nSubFrames 10 must not show up in the result.
  c.Mode9931.nHighBits = 3, c.Mode9931.nHalfSubFrames = 5, c.Mode9931.nSubFrames = 10;
  c.Mode9931.pBitOrder = kList9931;
  c.Mode9935.nBitCount = 10, c.Mode9935.nRepeat = 2, c.Mode9935.pBitOrder = kList9935;
  // The whole frame is nPrefixBits + nGroupBits + nRowBits x nGroups x nRepeat = 2 + 3 + 5 x 7 x 2
  // = 75 sub-frames.
  c.PwmMode.nPrefixBits = 2, c.PwmMode.nGroupBits = 3, c.PwmMode.nRowBits = 5;
  c.PwmMode.nGroups = 7, c.PwmMode.nRepeat = 2, c.PwmMode.nSlotRows = 40;
  c.SlotMode.nCtrl1 = 6, c.SlotMode.nCtrl2 = 4, c.SlotMode.nCtrl3 = 2, c.SlotMode.nCtrl4 = 3;
  c.SlotMode.nRows = 18, c.SlotMode.nRepeat = 2;
  m_RefreshRateList[0] = c;
  // One candidate and index 0 select the entry just stored; the tests without a candidate break
  // this pair.
  m_nRefreshRateNum = 1;
  m_nDefaultIndex = 0;

  m_DefaultPara = {};
  // Holds the same rate as the candidate. The summary values here answer for chips such as 2 and
  // 7, even when no candidate is selected.
  m_DefaultPara.nRefreshRateHi = 1920;
  m_DefaultPara.nShiftBits = 3;
  m_DefaultPara.nSubFrames = 6;
  m_DefaultPara.nRepeatNum = 2;

  // 7 and 16 share no factor, so 16 entries in a row are all different and a shifted or repeated
  // order is noticed. The order starts 0, 7, 14, 5, 12, 3.
  for (uint32_t i = 0; i < kBitOrderEntries; ++i) m_nBitOrder[i] = (i * 7) % 16;
  for (uint32_t k = 0; k < kSlotPulseSlots; ++k) {
    // The stored bit is the slot's own number up to 31, so a table built from these records spells
    // out the order in which slots were read.
    m_SlotPulses[k].nNextBit = static_cast<int32_t>(k % 32);
  }
  for (uint32_t k = 0; k < kFieldSlotCount; ++k) {
    m_FieldSchedule.Slots[k].nBitA = static_cast<int32_t>(k % 32);
  }
}

// A chip choice for Select. A bare id means version 0 and no 9950 flag.
struct Chip {
  uint32_t id;
  uint32_t version = 0;
  uint32_t flag9950 = 0;
};

void Select(const Chip& chip) {
  // The globals are set directly, without iniDLL6619, so the plan stays loaded. All three are
  // written, so nothing of the previous choice remains.
  nchipID = chip.id;
  m_nVersionID = chip.version;
  m_n9950 = chip.flag9950;
}

using Table = std::array<uint16_t, 300>;

// 300 entries leave 44 guard entries behind the 256 a table may fill.
Table FreshTable() {
  Table t;
  t.fill(kUntouched16);
  return t;
}

// The entries before the first untouched one, as bit indices.
std::vector<uint32_t> WrittenBits(const Table& t) {
  std::vector<uint32_t> bits;
  for (uint16_t e : t) {
    // Reading ends at the first marker, so this alone doesn't show a write further on; tests that
    // care also check the rest of the table. An entry of 272 gives bit 17.
    if (e == kUntouched16) break;
    bits.push_back(e / 16u);
  }
  return bits;
}

class TimingQueries : public ::testing::Test {
 protected:
  void SetUp() override { SetUpLoadedPlan(); }
};

// ---- Counts per family

struct CountCase {
  const char* name;
  Chip chip;
  std::array<uint32_t, 4> control;  // GetControlInfor
  std::array<uint32_t, 3> bits;     // GetBitsSubFrameNum
};

// Id 36 takes the 9950 copy with the flag set, 2 + 1 = 3 sub-frames, and the 6853 copy without it,
// 4 x 3 = 12. Ids 4 and 10 at version 8 answer as id 6 does, with a third count of 5 x 7 x 2 = 70;
// at other versions they report 5 and 7 separately and take 6 sub-frames from the summary.
const CountCase kCountCases[] = {
    {"Id22", {22}, {1, 0, 0, 1}, {10, 6, 1}},
    {"Id24", {24}, {1, 0, 0, 1}, {11, 1, 1}},
    {"Chip9950", {36, 0, 1}, {2, 0, 0, 1}, {1, 3, 1}},
    {"Chip6853", {36}, {4, 0, 0, 1}, {1, 12, 1}},
    {"Chip9953", {33}, {6, 0, 0, 1}, {1, 5, 1}},
    {"Chip9958Id30", {30}, {8, 0, 0, 1}, {1, 6, 1}},
    {"Id20", {20}, {8, 0, 0, 1}, {1, 6, 1}},
    {"Id6", {6}, {2, 3, 70, 1}, {1, 75, 1}},
    {"Id4Version8", {4, 8}, {2, 3, 70, 1}, {1, 75, 1}},
    {"Id10Version8", {10, 8}, {2, 3, 70, 1}, {1, 75, 1}},
    {"Id12", {12}, {20, 0, 0, 1}, {1, 20, 1}},
    {"Id17", {17}, {20, 0, 0, 1}, {1, 20, 1}},
    {"Id8", {8}, {10, 0, 0, 1}, {1, 10, 1}},
    {"Id9", {9}, {6, 4, 0, 3}, {3, 6, 2}},
    {"Id5", {5}, {2, 3, 0, 7}, {1, 6, 2}},
    {"Id4", {4, 3}, {2, 3, 5, 7}, {1, 6, 2}},
    {"Id10", {10}, {2, 3, 5, 7}, {1, 6, 2}},
    {"Id2Generic", {2}, {0, 0, 4, 8}, {3, 6, 2}},
};

class CountsTest : public ::testing::TestWithParam<CountCase> {
 protected:
  void SetUp() override {
    SetUpLoadedPlan();
    // Has to follow the plan, which would otherwise put the version and the flag back to 0.
    Select(GetParam().chip);
  }
};

TEST_P(CountsTest, ControlInforReadsTheFamilysModeCopy) {
  std::array<uint32_t, 4> v;
  // No expected count equals the marker, so an output the query leaves out fails the comparison.
  v.fill(kUntouched);
  ASSERT_EQ(GetControlInfor(&v[0], &v[1], &v[2], &v[3]), LP_OK);
  EXPECT_EQ(v, GetParam().control);
}

TEST_P(CountsTest, BitsSubFrameNumReadsTheFamilysModeCopy) {
  std::array<uint32_t, 3> v;
  v.fill(kUntouched);
  ASSERT_EQ(GetBitsSubFrameNum(&v[0], &v[1], &v[2]), LP_OK);
  EXPECT_EQ(v, GetParam().bits);
}

INSTANTIATE_TEST_SUITE_P(Families, CountsTest, ::testing::ValuesIn(kCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimingQueries, Chip5ReportsTheRestBitsOnlyWithAControlCard) {
  Select({5});
  // With card id 0 the third count of this chip is 0, as in the Id5 row; any difference here comes
  // from this line, which lets nRowBits 5 through.
  m_nControlCardID = 2;
  uint32_t v[4];
  ASSERT_EQ(GetControlInfor(&v[0], &v[1], &v[2], &v[3]), LP_OK);
  EXPECT_EQ(v[2], 5u);
  EXPECT_EQ(v[3], 7u);
}

TEST_F(TimingQueries, GenericRepeatCountIsRaisedToOneByTheStoredOffset) {
  const struct {
    uint32_t repeatNum;
    int32_t offset;
    uint32_t repeats;
    int32_t offsetAfter;
  } kCases[] = {
      {1, -3, 1, 0},  // raised: the stored offset changes
      {0, 0, 1, 1},
      {2, 2, 4, 2},  // already at least 1: unchanged
      {5, -4, 1, -4},
  };
  Select({2});
  for (const auto& c : kCases) {
    m_DefaultPara.nRepeatNum = c.repeatNum;
    // Set again for each case, since the call before may have stored a new offset. For 1 and -3
    // the sum is -2, so the offset becomes 0 and the count 1; 5 - 4 is exactly 1 and changes
    // nothing.
    m_nRepeatOffset = c.offset;
    uint32_t bits = 0, subFrames = 0, repeats = 0;
    ASSERT_EQ(GetBitsSubFrameNum(&bits, &subFrames, &repeats), LP_OK);
    EXPECT_EQ(repeats, c.repeats) << c.repeatNum << " " << c.offset;
    EXPECT_EQ(m_nRepeatOffset, c.offsetAfter) << c.repeatNum << " " << c.offset;
  }
}

// ---- The special refresh sets of chip id 4

struct SpecialCase {
  const char* name;
  uint32_t mode;
  // A set applies only when this rate matches it: mode 2 with 1920 instead of 3000 falls back to
  // the ordinary values.
  uint32_t rateHi;
  uint32_t subFrames;
  uint32_t maxShiftLen;
  std::array<uint32_t, 4> control;
};

// The sets bring their own sub-frame count and shift limit. Their third control count, 35, equals
// nRowBits x nGroups (5 x 7), with 1 as the fourth; outside a set the factors appear as 5 and 7.
const SpecialCase kSpecialCases[] = {
    {"Set3960", 1, 3960, 21, 160, {2, 3, 35, 1}},
    {"Set3000", 2, 3000, 18, 256, {2, 3, 35, 1}},
    // A special set in force, but another rate selected: the mode's own values.
    {"Set3000OtherRate", 2, 1920, 6, 1232, {2, 3, 5, 7}},
};

class SpecialSetTest : public ::testing::TestWithParam<SpecialCase> {
 protected:
  void SetUp() override {
    SetUpLoadedPlan();
    Select({4});
    m_nSpecialRefreshMode = GetParam().mode;
    // The rate goes into the candidate and the summary, so the result doesn't depend on which of
    // the two a query looks at.
    m_RefreshRateList[0].nRefreshRateHi = GetParam().rateHi;
    m_DefaultPara.nRefreshRateHi = GetParam().rateHi;
  }
};

TEST_P(SpecialSetTest, EveryQueryReportsTheSetsFrame) {
  const SpecialCase& c = GetParam();
  uint32_t bits = 0, subFrames = 0, repeats = 0;
  ASSERT_EQ(GetBitsSubFrameNum(&bits, &subFrames, &repeats), LP_OK);
  EXPECT_EQ(subFrames, c.subFrames);

  Table t = FreshTable();
  ASSERT_EQ(GetParaTable(t.data()), LP_OK);
  const std::vector<uint32_t> written = WrittenBits(t);
  // Must stop the test on a mismatch, because the loop below indexes written up to c.subFrames.
  ASSERT_EQ(written.size(), c.subFrames);
  for (uint32_t i = 0; i < c.subFrames; ++i) EXPECT_EQ(written[i], m_nBitOrder[i]) << i;

  uint32_t shift = kUntouched;
  ASSERT_EQ(GetMaxShiftLen(&shift), LP_OK);
  EXPECT_EQ(shift, c.maxShiftLen);

  std::array<uint32_t, 4> v;
  ASSERT_EQ(GetControlInfor(&v[0], &v[1], &v[2], &v[3]), LP_OK);
  EXPECT_EQ(v, c.control);
}

INSTANTIATE_TEST_SUITE_P(Id4, SpecialSetTest, ::testing::ValuesIn(kSpecialCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- GetParaTable

struct ParaTableCase {
  const char* name;
  Chip chip;
  std::vector<uint32_t> bits;  // expected entries / 16
};

// Chip 20 skips the -1 entries of its list. Chips 11 and 0 read different records, slot pulses and
// the field schedule, but the plan numbers both alike, so their rows are equal: row 5 of three
// slots is 15..17, shown as 17, 15, 16.
const ParaTableCase kParaTableCases[] = {
    {"Chip9950", {36, 0, 1}, {3, 2, 1}},
    {"Chip6853RepeatsItsList", {36}, {7, 6, 5, 4, 7, 6, 5, 4, 7, 6, 5, 4}},
    {"Chip9953", {33}, {5, 4, 3, 2, 1}},
    {"Chip9958Id28", {28}, {11, 10, 9, 8, 7, 6}},
    {"Id20LeavesOutEmptySlots", {20}, {9, 8, 7, 6, 5, 4}},
    {"Id12Repeat2ShowsTheOrderTwice", {12}, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0,
                                             9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
    {"Id8", {8}, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
    {"Id5", {5}, {0, 7, 14, 5, 12, 3}},
    {"Id10", {10}, {0, 7, 14, 5, 12, 3}},
    // Rows 5 down to 0 of three slots: the row's last slot first, then slots 0 and 1.
    {"Id11SlotRows", {11}, {17, 15, 16, 14, 12, 13, 11, 9, 10, 8, 6, 7, 5, 3, 4, 2, 0, 1}},
    {"Id0FieldSchedule", {0}, {17, 15, 16, 14, 12, 13, 11, 9, 10, 8, 6, 7, 5, 3, 4, 2, 0, 1}},
};

class ParaTableTest : public ::testing::TestWithParam<ParaTableCase> {
 protected:
  void SetUp() override {
    SetUpLoadedPlan();
    Select(GetParam().chip);
  }
};

TEST_P(ParaTableTest, WritesTheEntriesAndNothingBeyond) {
  Table t = FreshTable();
  ASSERT_EQ(GetParaTable(t.data()), LP_OK);
  EXPECT_EQ(WrittenBits(t), GetParam().bits);
  // Starts right after the expected entries, so a write behind a gap is caught too.
  for (size_t i = GetParam().bits.size(); i < t.size(); ++i) ASSERT_EQ(t[i], kUntouched16) << i;
}

INSTANTIATE_TEST_SUITE_P(Families, ParaTableTest, ::testing::ValuesIn(kParaTableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimingQueries, Chip6TableIsTheBitOrderOfTheWholeFrame) {
  // This chip's frame comes from the shared order table and not from a list in the candidate; only
  // its length, 75, comes from PwmMode.
  Select({6});
  Table t = FreshTable();
  ASSERT_EQ(GetParaTable(t.data()), LP_OK);
  const std::vector<uint32_t> written = WrittenBits(t);
  ASSERT_EQ(written.size(), 75u);  // 2 + 3 + 5 x 7 x 2
  for (uint32_t i = 0; i < 75; ++i) EXPECT_EQ(written[i], m_nBitOrder[i]) << i;
}

TEST_F(TimingQueries, Chip12WithoutRepeatShowsTheOrderOnce) {
  Select({12});
  // nRepeat is the total number of showings, so 1 gives ten entries and 2 gives twenty; the
  // sub-frame count below must agree with the table.
  m_RefreshRateList[0].Mode9935.nRepeat = 1;
  Table t = FreshTable();
  ASSERT_EQ(GetParaTable(t.data()), LP_OK);
  EXPECT_EQ(WrittenBits(t).size(), 10u);
  uint32_t bits = 0, subFrames = 0, repeats = 0;
  ASSERT_EQ(GetBitsSubFrameNum(&bits, &subFrames, &repeats), LP_OK);
  EXPECT_EQ(subFrames, 10u);
}

TEST_F(TimingQueries, Chips22And24WriteDescendingBytes) {
  const struct {
    uint32_t chip;
    uint32_t scan;
    uint32_t bits;  // GetBitsSubFrameNum, chip 22
    std::vector<uint8_t> bytes;
  } kCases[] = {
      {22, 16, 10, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {22, 8, 20, {19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {24, 8, 11, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
  };
  for (const auto& c : kCases) {
    Select({c.chip});
    // The scan count matters for chip 22, with 10 bits at scan 16 and 20 at scan 8, but not for
    // chip 24, which has 11 at either.
    m_nScanNum = c.scan;
    // These chips write one byte per bit, holding the plain index and not 16 times it. The longest
    // case uses 20 of the 32 bytes, which leaves 12 as a guard.
    std::array<uint8_t, 32> out;
    out.fill(0xEE);
    ASSERT_EQ(GetParaTable(out.data()), LP_OK);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + c.bytes.size()), c.bytes) << c.chip;
    for (size_t i = c.bytes.size(); i < out.size(); ++i) {
      ASSERT_EQ(out[i], 0xEE) << c.chip << " " << i;
    }
    uint32_t bits = 0, subFrames = 0, repeats = 0;
    ASSERT_EQ(GetBitsSubFrameNum(&bits, &subFrames, &repeats), LP_OK);
    EXPECT_EQ(bits, c.bits) << c.chip << " scan " << c.scan;
  }
}

TEST_F(TimingQueries, TableStopsAt256EntriesForLongerFrames) {
  struct Setup {
    const char* name;
    Chip chip;
    void (*apply)();
  };
  // Each setup asks for far more than 256 entries: 2 + 3 + 5 x 100 x 2 = 1005, 4 x 1000 = 4000 and
  // 1000 rows of three slots = 3000.
  const Setup kSetups[] = {
      {"Id6", {6}, [] { m_RefreshRateList[0].PwmMode.nGroups = 100; }},  // 1005 sub-frames
      {"Chip6853", {36}, [] { m_RefreshRateList[0].Oe6853.repeat = 1000; }},
      // Rows beyond the pulse records read as bit 0 instead of past the records.
      {"Id7", {7}, [] { m_DefaultPara.nSubFrames = 1000; }},
  };
  for (const Setup& s : kSetups) {
    SetUpLoadedPlan();
    Select(s.chip);
    s.apply();
    Table t = FreshTable();
    ASSERT_EQ(GetParaTable(t.data()), LP_OK) << s.name;
    // The last allowed entry is filled, so a long frame is cut off and not refused.
    EXPECT_NE(t[255], kUntouched16) << s.name;
    for (size_t i = 256; i < t.size(); ++i) ASSERT_EQ(t[i], kUntouched16) << s.name << " " << i;
  }
}

// ---- GetMaxShiftLen

struct ShiftCase {
  const char* name;
  Chip chip;
  // Goes into m_n9739Mode. The values 2, 10 and 11 triple the scan count for chips 8, 10 and 17 in
  // the rows below, while chip 7 ignores the 2.
  uint32_t rowType;
  // Goes into m_nColsPerChip. Where it counts, the limit is 32 times the columns: 576 for 18 and
  // 512 for 16. Chips 24 and 30 give 512 even with 18.
  uint32_t cols;
  uint32_t expected;  // kUntouched: status 0, nothing written
};

// Clock 100 MHz, 60 Hz, scan 16, divider 1.
const ShiftCase kShiftCases[] = {
    {"Id24", {24}, 0, 18, 512},
    {"Id30", {30}, 0, 18, 512},
    {"Id28With18Columns", {28}, 0, 18, 576},
    {"Id28With16Columns", {28}, 0, 16, 512},
    {"Chip9953With18Columns", {33}, 0, 18, 576},
    {"Chip6853With18Columns", {36}, 0, 18, 576},
    {"Id20TwiceTheLimit", {20}, 0, 16, 9888},  // 2 x 4947, rounded
    {"Id8", {8}, 0, 16, 4944},                 // 10 bits, repeat 2
    {"Id8TripledScan", {8}, 2, 16, 1648},      // row type 2: scan 48
    {"Id17TripledScan", {17}, 11, 16, 1648},
    {"Id7", {7}, 2, 16, 2736},  // slot rows 18, repeat 2; scan not tripled
    {"Id4", {4}, 0, 16, 1232},  // 40 slot rows, repeat 2
    {"Id10TripledScan", {10}, 10, 16, 400},
    {"Id6", {6}, 0, 16, 1232},
    {"Id5", {5}, 0, 16, kUntouched},
    {"Id22", {22}, 0, 16, kUntouched},
    {"Id2Generic", {2}, 0, 16, kUntouched},
};

class MaxShiftLenTest : public ::testing::TestWithParam<ShiftCase> {
 protected:
  void SetUp() override {
    SetUpLoadedPlan();
    Select(GetParam().chip);
    // Replaces the plan's row type 0 and 16 columns, so it has to come after SetUpLoadedPlan.
    m_n9739Mode = GetParam().rowType;
    m_nColsPerChip = GetParam().cols;
  }
};

// For chip 8 the limit is 1e8 / (16 x 60 x 10 x 2) x 0.95 = 4947, rounded down to 4944. Tripling
// the scan to 48 gives 1649 and so 1648. Chip 20 doubles 4947 before rounding: 9894 becomes 9888.
TEST_P(MaxShiftLenTest, ReportsTheChipsLimit) {
  uint32_t shift = kUntouched;
  ASSERT_EQ(GetMaxShiftLen(&shift), LP_OK);
  EXPECT_EQ(shift, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Chips, MaxShiftLenTest, ::testing::ValuesIn(kShiftCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimingQueries, Chip6LimitScalesWithThe9930ModeBeforeRounding) {
  Select({6});
  m_RefreshRateList[0].PwmMode.nSlotRows = 64;
  m_RefreshRateList[0].PwmMode.nRepeat = 1;
  // L = trunc(1e8 / (16 x 60 x 64) x 0.95) = 1546.
  const struct {
    uint32_t mode;
    uint32_t expected;
  } kCases[] = {{0, 1536}, {1, 1536}, {2, 3088}, {3, 4624}};  // 3 x 1546 = 4638, not 3 x 1536
  for (const auto& c : kCases) {
    // Modes 0 and 1 both leave the limit single. Mode 2 gives 2 x 1546 = 3092 and so 3088;
    // rounding first would give 3072.
    m_n9930Mode = c.mode;
    uint32_t shift = 0;
    ASSERT_EQ(GetMaxShiftLen(&shift), LP_OK);
    EXPECT_EQ(shift, c.expected) << "mode " << c.mode;
  }
}

TEST_F(TimingQueries, LimitIsRoundedDownToAMultipleOf16) {
  Select({7});
  // With clock, rate, scan, rows and repeat all 1, fre is the only divisor left and alone decides
  // the limit before rounding.
  m_nSysClock = 1;
  m_nFieldFrequence = 1;
  m_nScanNum = 1;
  m_RefreshRateList[0].SlotMode.nRows = 1;
  m_RefreshRateList[0].SlotMode.nRepeat = 1;
  fre = 1830.0;  // L = trunc(1e6 x 0.95 / 1830) = 519
  uint32_t shift = 0;
  ASSERT_EQ(GetMaxShiftLen(&shift), LP_OK);
  EXPECT_EQ(shift, 512u);
}

TEST_F(TimingQueries, ZeroDivisorsGive7AndNoLimit) {
  struct Setup {
    const char* name;
    void (*apply)();
  };
  const Setup kSetups[] = {
      {"Divider", [] { fre = 0.0; }},
      {"FieldFrequency", [] { m_nFieldFrequence = 0; }},
      {"Scan", [] { m_nScanNum = 0; }},
      {"SlotRows", [] { m_RefreshRateList[0].SlotMode.nRows = 0; }},
      {"Repeat", [] { m_RefreshRateList[0].SlotMode.nRepeat = 0; }},
  };
  for (const Setup& s : kSetups) {
    // Restores the divisor zeroed by the case before, so each case has exactly one zero. Chip 7
    // uses all five as divisors.
    SetUpLoadedPlan();
    Select({7});
    s.apply();
    uint32_t shift = kUntouched;
    EXPECT_EQ(GetMaxShiftLen(&shift), LP_CANNOT_COMPUTE) << s.name;
    EXPECT_EQ(shift, kUntouched) << s.name;
  }
}

// ---- Statuses

// Calls all four queries; each output starts as kUntouched.
struct AllQueries {
  uint32_t control[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
  uint32_t bits[3] = {kUntouched, kUntouched, kUntouched};
  Table table = FreshTable();
  uint32_t shift = kUntouched;
  std::array<uint32_t, 4> status;

  AllQueries() {
    // The member defaults are in place before this body runs, so each query meets untouched
    // outputs. The braces evaluate left to right, which fixes the status order: control counts,
    // bits, table, shift length.
    status = {GetControlInfor(&control[0], &control[1], &control[2], &control[3]),
              GetBitsSubFrameNum(&bits[0], &bits[1], &bits[2]), GetParaTable(table.data()),
              GetMaxShiftLen(&shift)};
  }
  bool NothingWritten() const {
    for (uint32_t v : control) {
      if (v != kUntouched) return false;
    }
    for (uint32_t v : bits) {
      if (v != kUntouched) return false;
    }
    // Chips 22 and 24 write single bytes into this table; one changed byte alters its 16-bit
    // entry, so that shows here as well.
    for (uint16_t v : table) {
      if (v != kUntouched16) return false;
    }
    return shift == kUntouched;
  }
};

TEST_F(TimingQueries, BeforeALoadEveryQueryReturns5AndWritesNothing) {
  // The rest of the plan stays valid, so the missing load is the only reason for the 5s.
  bLoad = 0;
  for (uint32_t chip : {0u, 4u, 5u, 6u, 7u, 8u, 12u, 20u, 22u, 24u, 28u, 33u, 36u}) {
    Select({chip});
    const AllQueries q;
    EXPECT_EQ(q.status, (std::array<uint32_t, 4>{5, 5, 5, 5})) << chip;
    EXPECT_TRUE(q.NothingWritten()) << chip;
  }
}

TEST_F(TimingQueries, The990XChipsGetTheir990XAnswersBeforeTheLoadTest) {
  bLoad = 0;
  // GetControlInfor hands nothing over; chip 15 only gets the 990X shift length. Without a
  // 990X image the 990X answers are 5 as well.
  const struct {
    uint32_t chip;
    std::array<uint32_t, 4> status;
  } kCases[] = {
      {14, {5, 5, 5, 5}}, {16, {5, 5, 5, 5}}, {26, {5, 5, 5, 5}},
      {32, {5, 5, 5, 5}}, {15, {5, 5, 5, 5}},
  };
  for (const auto& c : kCases) {
    Select({c.chip});
    const AllQueries q;
    EXPECT_EQ(q.status, c.status) << c.chip;
  }
}

TEST_F(TimingQueries, NullOutputsGive6AfterTheLoadTestAndWriteNothing) {
  Select({4});
  uint32_t a = kUntouched, b = kUntouched, c = kUntouched;
  // One null among the four refuses the whole call: the three valid outputs must keep their
  // markers.
  EXPECT_EQ(GetControlInfor(&a, &b, nullptr, &c), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetBitsSubFrameNum(&a, nullptr, &b), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetParaTable(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetMaxShiftLen(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(a, kUntouched);
  EXPECT_EQ(b, kUntouched);
  EXPECT_EQ(c, kUntouched);

  // The generic rule would raise the repeat offset: a refused call leaves it alone.
  Select({2});
  // The repeat count is 2, so 2 - 5 = -3 would raise the offset to -1 if the rule ran; -5
  // afterwards shows that the null test comes first.
  m_nRepeatOffset = -5;
  EXPECT_EQ(GetBitsSubFrameNum(nullptr, &a, &b), LP_OUT_OF_RANGE);
  EXPECT_EQ(m_nRepeatOffset, -5);

  bLoad = 0;
  // The same null call gave LP_OUT_OF_RANGE while loaded, so the load test is made before the null
  // test.
  EXPECT_EQ(GetParaTable(nullptr), LP_NOT_LOADED);
  EXPECT_EQ(GetMaxShiftLen(nullptr), LP_NOT_LOADED);
}

TEST_F(TimingQueries, WithoutASelectedCandidateTheCandidateRowsGive7) {
  struct Setup {
    const char* name;
    void (*apply)();
  };
  // The third setup passes a plain comparison of index and count, 500 < 1000, so the array's own
  // size has to be checked as well.
  const Setup kSetups[] = {
      {"IndexPastTheList", [] { m_nDefaultIndex = 1; }},
      {"EmptyList", [] { m_nRefreshRateNum = 0; }},
      {"IndexPastTheArray", [] { m_nRefreshRateNum = 1000, m_nDefaultIndex = 500; }},
  };
  for (const Setup& s : kSetups) {
    for (uint32_t chip : {20u, 6u, 12u}) {
      // Brings back the candidate that the case before took away, so each setup breaks just one
      // condition.
      SetUpLoadedPlan();
      Select({chip});
      s.apply();
      const AllQueries q;
      EXPECT_EQ(q.status, (std::array<uint32_t, 4>{7, 7, 7, 7})) << s.name << " " << chip;
      EXPECT_TRUE(q.NothingWritten()) << s.name << " " << chip;
    }
  }
}

TEST_F(TimingQueries, WithoutASelectedCandidateTheSummaryRowsStillAnswer) {
  m_nRefreshRateNum = 0;
  Select({7});
  uint32_t bits[3];
  ASSERT_EQ(GetBitsSubFrameNum(&bits[0], &bits[1], &bits[2]), LP_OK);
  // The 6 is nSubFrames of m_DefaultPara, which needs no candidate; the table likewise comes from
  // the pulse records.
  EXPECT_EQ(bits[1], 6u);
  Table t = FreshTable();
  EXPECT_EQ(GetParaTable(t.data()), LP_OK);
  uint32_t shift = kUntouched;
  EXPECT_EQ(GetMaxShiftLen(&shift), LP_CANNOT_COMPUTE);  // reads the slot-mode copy

  // The field-map chips' limit is fixed; their counts and table come from the descriptor.
  Select({36});
  const AllQueries fieldMap;
  // In the order control counts, bits, table, shift length: only the last one does without a
  // candidate.
  EXPECT_EQ(fieldMap.status, (std::array<uint32_t, 4>{7, 7, 7, 0}));
  EXPECT_EQ(fieldMap.shift, 512u);

  Select({22});
  const AllQueries id22;
  // This chip needs no candidate in any of the four. Its shift length query returns 0 as well,
  // though it writes no value, as the Id22 row of kShiftCases shows.
  EXPECT_EQ(id22.status, (std::array<uint32_t, 4>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace lp
