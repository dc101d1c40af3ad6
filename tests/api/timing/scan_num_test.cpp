// The scan count: the shared rules (split, short start scan, 7 rule, pad table), the range of
// each handler, the scan fields they write and the exports' status order.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "api/timing/scan_num.h"
#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "params/timing.h"
#include "regfields/reg_fields_9832.h"

namespace lp {
namespace {

// Checks the pure rules that split and limit a scan count, then SetScanNum6619 and GetScanNum6619
// on global chip state. The fixture sets up a loaded state with a timing that can be planned; a
// test then picks the chip, version and row-decoder type (m_n9739Mode), which together choose the
// range and the fields written. A refused count must leave m_nScanNum at kOldScan and
// bUnchangedSinceLoad at 1. Most fields hold the count minus one.
constexpr uint32_t kOldScan = 2;
constexpr uint32_t kIcBase = 20000;  // clear of the sections the rebuilds write

uint16_t FieldOf(int32_t word, int32_t lo, int32_t hi) {
  uint16_t v = 0;
  GetRegField(word, lo, hi, &v, 0, 0);
  return v;
}

// Reads six bits, so the largest value is 63, which is a count of 64 stored minus one.
uint16_t ScanField(int32_t offset) { return FieldOf(static_cast<int32_t>(kIcBase) + offset, 0, 5); }

// The values are running ends, not sizes. 40 rows need three blocks of 40 / 3 = 13, the last one
// taking the remainder (13, 26, 40), and unused entries repeat the total.
TEST(ScanRulesTest, SplitsIntoBlocksOfAtMost16Rows) {
  const struct {
    int32_t scan;
    std::array<int32_t, 4> ends;
  } cases[] = {{40, {13, 26, 40, 40}}, {64, {16, 32, 48, 64}}, {17, {8, 17, 17, 17}},
               {8, {8, 8, 8, 8}},      {16, {16, 16, 16, 16}}, {1, {1, 1, 1, 1}}};
  for (const auto& c : cases) EXPECT_EQ(SplitStartScan(c.scan), c.ends) << c.scan;
}

TEST(ScanRulesTest, ShortStartScanAndThe7Rule) {
  EXPECT_EQ(ShortStartScan(12), (std::array<int32_t, 4>{12, 12, 12, 12}));
  EXPECT_EQ(ShortStartScan(20), (std::array<int32_t, 4>{16, 20, 20, 20}));
  // Type 8 caps the count minus one at 7, so 40 gives 7 while 7 gives 6. Type 6 has no cap and
  // gives 39.
  EXPECT_EQ(Rule7(8, 8), 7u);
  EXPECT_EQ(Rule7(40, 8), 7u);
  EXPECT_EQ(Rule7(7, 8), 6u);
  EXPECT_EQ(Rule7(40, 6), 39u);
}

TEST(ScanRulesTest, PadTableSpreadsTheSpareOutputsOverTheLastIcs) {
  // Six ICs of 4 outputs make 24, which is 4 more than the 20 rows, so four entries drop to 3 and
  // the sum is 20.
  EXPECT_EQ(PadTable9961(20, 6), (std::vector<uint32_t>{3, 3, 3, 3, 4, 4}));
  EXPECT_EQ(PadTable9961(20, 4), (std::vector<uint32_t>{4, 4, 4, 4}));
  EXPECT_EQ(PadTable9961(30, 4), (std::vector<uint32_t>{4, 4, 4, 4}));  // no spare output
  EXPECT_TRUE(PadTable9961(20, 0).empty());
  // The table length is capped, so a huge pad count cannot make it grow without limit.
  EXPECT_EQ(PadTable9961(20, 100000).size(), kMaxPads9961);
}

class ScanNumTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bLoad = 1;
    bUnchangedSinceLoad = 1;
    ICREGADDR = kIcBase;
    // The setter returns at once when the count equals the stored one, so a test must ask for
    // something other than 2 to reach the handler.
    m_nScanNum = kOldScan;
    m_n9739Mode = 0;
    // A timing that every planner fits: a scan count no candidate fits is refused.
    m_nSysClock = 250;
    m_nFieldFrequence = 24;
    m_nShiftLen = 16;
    m_nShiftClockDiv = 1;
    fre = 1.0;
  }
  // The field-map chips fit a mode only at 8 to 61 system clocks per shift slot.
  static void FieldMapTiming() {
    m_nSysClock = 125;
    m_nFieldFrequence = 60;
    fre = 8.0;
  }
};

// The rowType value goes to m_n9739Mode. A status of 0 is LP_OK and 6 a refused count.
struct RangeCase {
  const char* name;
  uint32_t chip, version, rowType, alias13;
  uint32_t scan, status;
};

class ScanRangeTest : public ScanNumTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ScanRangeTest, RefusesBeforeChangingAnything) {
  const RangeCase& c = GetParam();
  nchipID = c.chip;
  m_nVersionID = c.version;
  m_n9739Mode = c.rowType;
  m_nAlias13 = c.alias13;
  if (c.chip == 28) FieldMapTiming();
  EXPECT_EQ(SetScanNum6619(c.scan), c.status);
  EXPECT_EQ(m_nScanNum, c.status == LP_OK ? c.scan : kOldScan);
  EXPECT_EQ(bUnchangedSinceLoad, c.status == LP_OK ? 0u : 1u);
}

// The cases come in pairs around a limit. Chip 12 type 10 stops at 21 because it stores three
// times the count minus one: 21 gives 62, while 22 would give 65, more than six bits hold.
INSTANTIATE_TEST_SUITE_P(
    Handlers, ScanRangeTest,
    ::testing::Values(
        RangeCase{"Id12Type10At21", 12, 0, 10, 0, 21, 0},
        RangeCase{"Id12Type10At22", 12, 0, 10, 0, 22, 6},
        RangeCase{"Id12Type6At64", 12, 0, 6, 0, 64, 0}, RangeCase{"Id12At65", 12, 0, 0, 0, 65, 6},
        RangeCase{"Id11PlainAt16", 11, 0, 0, 0, 16, 0},
        RangeCase{"Id11PlainAt17", 11, 0, 0, 0, 17, 6},
        RangeCase{"Id11Type2At5", 11, 0, 2, 0, 5, 0}, RangeCase{"Id11Type2At6", 11, 0, 2, 0, 6, 6},
        RangeCase{"Id10Type11At10", 10, 0, 11, 0, 10, 0},
        RangeCase{"Id10Type11At11", 10, 0, 11, 0, 11, 6},
        RangeCase{"Alias13At17", 20, 0, 0, 1, 17, 6},
        RangeCase{"Chip20Type2At64", 20, 0, 2, 0, 64, 0},
        RangeCase{"Chip5Type2At64", 5, 0, 2, 0, 64, 0}, RangeCase{"Chip5At65", 5, 0, 0, 0, 65, 6},
        RangeCase{"Chip28At86", 28, 0, 0, 0, 86, 0},
        RangeCase{"Chip28Type2At28", 28, 0, 2, 0, 28, 0},
        RangeCase{"Chip28Type2At29", 28, 0, 2, 0, 29, 6},
        RangeCase{"Chip30At65", 30, 0, 0, 0, 65, 6}, RangeCase{"Chip24At65", 24, 0, 0, 0, 65, 6},
        RangeCase{"GenericAt33", 1, 0, 0, 0, 33, 6}, RangeCase{"GenericAt32", 1, 0, 0, 0, 32, 0},
        RangeCase{"Zero", 6, 0, 0, 0, 0, 6}, RangeCase{"Negative", 6, 0, 0, 0, 0xFFFFFFFFu, 6},
        RangeCase{"Chip22Zero", 22, 0, 0, 0, 0, 6}, RangeCase{"Chip22At257", 22, 0, 0, 0, 257, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// 100 is above the 64 rows chip 30 accepts, yet asking for the value already stored succeeds and
// leaves word 9 untouched.
TEST_F(ScanNumTest, TheStoredValueReturnsAtOnceBeforeTheRangeTest) {
  nchipID = 30;
  m_nScanNum = 100;
  SetMainWord(9, 0x1234);
  EXPECT_EQ(SetScanNum6619(100), LP_OK);
  EXPECT_EQ(MainWord(9), 0x1234u);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

// Chip 14 refuses the setter and reports a count of 1 whatever m_nScanNum holds. With bLoad at 0
// the same chip returns LP_NOT_LOADED, so the load test comes before the chip test.
TEST_F(ScanNumTest, StatusOrderAndThe990XChips) {
  uint32_t scan = 99;
  nchipID = 14;
  EXPECT_EQ(SetScanNum6619(20), LP_NOT_FOR_CHIP);
  EXPECT_EQ(GetScanNum6619(&scan), LP_OK);
  EXPECT_EQ(scan, 1u);
  EXPECT_EQ(GetScanNum6619(nullptr), LP_OUT_OF_RANGE);
  bLoad = 0;
  scan = 99;
  EXPECT_EQ(SetScanNum6619(20), LP_NOT_LOADED);
  EXPECT_EQ(GetScanNum6619(&scan), LP_NOT_LOADED);
  EXPECT_EQ(scan, 99u);
  EXPECT_EQ(m_nScanNum, kOldScan);
}

TEST_F(ScanNumTest, Chip22KeepsScanMinusOneWithoutRePlanning) {
  nchipID = 22;
  SetMainWord(3, 0x00AB);
  EXPECT_EQ(SetScanNum6619(200), LP_OK);
  EXPECT_EQ(reg9832::N4_INI0, 199u);
  // The count minus one fills the high byte and the low byte must survive: 200 gives 0xC7AB.
  EXPECT_EQ(MainWord(3), (199u << 8) | 0xABu);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  uint32_t scan = 0;
  EXPECT_EQ(GetScanNum6619(&scan), LP_OK);
  EXPECT_EQ(scan, 200u);
}

TEST_F(ScanNumTest, FieldMapChipsWriteWord9OrWord3) {
  nchipID = 28;
  FieldMapTiming();
  // Word 0 selects the layout: with 1 the count minus one goes to word 9 and the count itself to
  // word 1011, with 0 it goes to word 3.
  SetMainWord(0, 1);
  EXPECT_EQ(SetScanNum6619(86), LP_OK);
  EXPECT_EQ(FieldOf(9, 8, 15), 85u);
  EXPECT_EQ(FieldOf(1011, 8, 15), 86u);
  SetMainWord(0, 0);
  SetMainWord(3, 0x8000);
  EXPECT_EQ(SetScanNum6619(40), LP_OK);
  EXPECT_EQ(MainWord(3), 0x8000u | (39u << 8));  // bits 8..14; bit 15 stays
}

TEST_F(ScanNumTest, GenericChipsWriteTheLongWord) {
  nchipID = 1;
  // Bits 10 to 15 start clear and the rest set, so a write that strays outside the field would
  // show. 19 << 10 makes the word 0xFFFF4FFF.
  ulMainWords[67] = 0xFFFF03FFu;
  EXPECT_EQ(SetScanNum6619(20), LP_OK);
  EXPECT_EQ(ulMainWords[67], 0xFFFF03FFu | (19u << 10));
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

TEST_F(ScanNumTest, Id12Type10WritesTheTripledCount) {
  nchipID = 12;
  m_n9739Mode = 10;
  EXPECT_EQ(SetScanNum6619(21), LP_OK);
  // 3 * 21 - 1 = 62 goes here, while the fields below take the plain count minus one and word 1011
  // the count itself.
  EXPECT_EQ(ScanField(12), 62u);
  EXPECT_EQ(ScanField(49), 20u);
  EXPECT_EQ(ScanField(51), 20u);
  EXPECT_EQ(FieldOf(9, 8, 13), 20u);
  EXPECT_EQ(FieldOf(1011, 8, 15), 21u);
  EXPECT_EQ(FieldOf(11, 6, 6), 1u);
}

struct Rule7Case {
  const char* name;
  uint32_t scan;
  uint16_t last;
};

class ScanRule7Test : public ScanNumTest, public ::testing::WithParamInterface<Rule7Case> {};

// The field at offset 6 takes the count minus one in full, the one at offset 7 is capped at 7: a
// count of 9 gives 8 and 7.
TEST_P(ScanRule7Test, TheLastGroupedFieldOfType8) {
  nchipID = 8;
  m_nVersionID = 0;
  m_n9739Mode = 8;
  EXPECT_EQ(SetScanNum6619(GetParam().scan), LP_OK);
  EXPECT_EQ(ScanField(6), GetParam().scan - 1);
  EXPECT_EQ(ScanField(7), GetParam().last);
}

INSTANTIATE_TEST_SUITE_P(Chip8, ScanRule7Test,
                         ::testing::Values(Rule7Case{"Scan9", 9, 7}, Rule7Case{"Scan8", 8, 7},
                                           Rule7Case{"Scan5", 5, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScanNumTest, PlainTypesHandTheSplitToTheStartScan) {
  nchipID = 6;
  m_nVersionID = 0;
  m_n9739Mode = 0;
  EXPECT_EQ(SetScanNum6619(40), LP_OK);
  EXPECT_EQ(ScanField(4), 39u);
  EXPECT_EQ(ScanField(6), 39u);
  uint32_t s[4] = {};
  EXPECT_EQ(GetStartScan(&s[0], &s[1], &s[2], &s[3]), LP_OK);
  EXPECT_EQ(s[0], 13u);
  EXPECT_EQ(s[1], 26u);
  EXPECT_EQ(s[2], 40u);
  EXPECT_EQ(s[3], 40u);
}

TEST_F(ScanNumTest, TheThreeDriversOfThe9930Version5) {
  nchipID = 6;
  m_nVersionID = 5;
  m_n9739Mode = 11;
  m_nExtRegLayout = 0;
  EXPECT_EQ(SetScanNum6619(7), LP_OK);
  // These fields take three times the count minus one: 3 * 7 - 1 = 20.
  for (int32_t k : {8, 12, 184, 188, 208, 212}) EXPECT_EQ(ScanField(k), 20u) << k;
  // s - 1 = 6 in the doubled form: bits 2 and 1 become bit pairs 2..5.
  EXPECT_EQ(FieldOf(static_cast<int32_t>(kIcBase) + 215, 0, 11), 0x3Cu);
  EXPECT_EQ(FieldOf(static_cast<int32_t>(kIcBase) + 103, 0, 11), 0u);
}

TEST_F(ScanNumTest, TotalLineTypesResetTheCount) {
  nchipID = 6;
  m_nVersionID = 0;
  m_n9739Mode = 6;
  // The old total of 200 must give way to 40, twice the new count.
  m_nTotalLine = 200;
  ZQ9737ADDR = 198;
  EXPECT_EQ(SetScanNum6619(20), LP_OK);
  EXPECT_EQ(m_nTotalLine, 40u);
}

}  // namespace
}  // namespace lp
