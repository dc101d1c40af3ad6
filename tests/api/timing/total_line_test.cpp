// The total line count: the type-15 words, the scan-count and row-type tests, the flexible OE
// placement per chip family, and when the change flag is cleared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/timing/total_line.h"
#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "params/timing.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

// Tests the total line count together with the placement of the flexible OE block that depends on
// it. A count is accepted only for certain row types; type 15 stores it as groups of eight lines
// in word 13, while for the others the step count decides where FLEXOEADDR lands and whether the
// block fits. A refused count leaves the stored count, word 982 and the change flag alone. On chip
// 8, SetRowMode builds on this: it resets the count to the CalcTotalLine default, then places the
// block for the new mode. The tests set the library's globals directly and use odd old values as
// markers for "not touched".
constexpr uint32_t kOldLines = 20;
constexpr uint32_t kOldFlex = 555;

// One SetTotalLine call with the globals it depends on. In the rows below, status 0 is success, 6
// a count out of range, and 7 a row type without a count or a block that cannot be placed.
struct LineCase {
  const char* name;
  uint32_t chip, version, rowType, scan, rowMode, sclk, zq, subFrames, rowOe, lines;
  uint32_t status;
  uint32_t flex;  // FLEXOEADDR afterwards
};

class TotalLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(TotalLineTest, PlacesTheBlockOrKeepsEverything) {
  const LineCase& c = GetParam();
  nchipID = c.chip;
  m_nVersionID = c.version;
  m_n9739Mode = c.rowType;
  m_nScanNum = c.scan;
  m_nRowMode = c.rowMode;
  nSclk_mode = c.sclk;
  ZQ9737ADDR = c.zq;
  m_DefaultPara.nSubFrames = c.subFrames;
  m_nRowOeEnable = c.rowOe;
  FLEXOEADDR = kOldFlex;
  m_nTotalLine = kOldLines;
  // The count lives twice, in m_nTotalLine and in image word 982. Both start at the old value so
  // that a refusal changing just one of them would show.
  SetMainWord(982, kOldLines);
  EXPECT_EQ(SetTotalLine(c.lines), c.status);
  // An accepted count need not move the block: the chip 24 and chip 20 rows succeed and still
  // expect the old address.
  EXPECT_EQ(FLEXOEADDR, c.flex);
  const uint32_t stored = c.status == LP_OK ? c.lines : kOldLines;
  EXPECT_EQ(m_nTotalLine, stored);
  EXPECT_EQ(MainWord(982), stored);
}

// The address is ZQ9737ADDR plus steps x words per step. Chip6Type10Fits: 48 lines in steps of 16
// make 3 steps of 5 words, so 198 + 15 = 213; 125 sub-frames of 6 words then end exactly at 963,
// and one more ends at 969, which needs the row OE limit of 986. Steps round up: 249 lines in
// steps of 8 need 32, one over the limit. HugeCountIsNegative is refused although the scan count
// is 1, because the count is compared as a signed number.
INSTANTIATE_TEST_SUITE_P(
    Placement, TotalLineTest,
    ::testing::Values(
        // No total line count for the type, or fewer lines than scans.
        LineCase{"Type0", 6, 0, 0, 16, 0, 0, 198, 10, 0, 32, 7, kOldFlex},
        LineCase{"BelowScan", 6, 0, 8, 32, 0, 0, 198, 10, 0, 31, 6, kOldFlex},
        LineCase{"HugeCountIsNegative", 6, 0, 8, 1, 0, 0, 198, 10, 0, 0x80000000u, 6, kOldFlex},
        // Step limit: 31 steps of 8 lines.
        LineCase{"Type6At248", 24, 0, 6, 16, 0, 0, 198, 10, 0, 248, 0, kOldFlex},
        LineCase{"Type6At249", 24, 0, 6, 16, 0, 0, 198, 10, 0, 249, 7, kOldFlex},
        LineCase{"Type7RowMode3At62", 24, 0, 7, 16, 3, 0, 198, 10, 0, 62, 0, kOldFlex},
        LineCase{"Type7RowMode3At63", 24, 0, 7, 16, 3, 0, 198, 10, 0, 63, 7, kOldFlex},
        // Chips 8, 12, 17: 4 words per step and clock mode, up to word 900.
        LineCase{"Chip8Type6Sclk1", 8, 9, 6, 16, 0, 1, 198, 10, 0, 64, 0, 198 + 64},
        LineCase{"Chip12Type7RowMode2", 12, 0, 7, 16, 2, 0, 198, 10, 0, 64, 0, 198 + 64},
        LineCase{"Chip17At900", 17, 0, 8, 16, 0, 1, 836, 10, 0, 64, 0, 900},
        LineCase{"Chip17Past900", 17, 0, 8, 16, 0, 1, 837, 10, 0, 64, 7, kOldFlex},
        // 5 words per step and clock mode; the area ends at 963 (986 with the row OE block).
        LineCase{"Chip6Type10Fits", 6, 0, 10, 16, 0, 0, 198, 125, 0, 48, 0, 213},
        LineCase{"Chip6Type10Full", 6, 0, 10, 16, 0, 0, 198, 126, 0, 48, 7, kOldFlex},
        LineCase{"Chip6Type10RowOe", 6, 0, 10, 16, 0, 0, 198, 126, 1, 48, 0, 213},
        LineCase{"Chip7Type8FourWords", 7, 0, 8, 16, 0, 1, 198, 171, 0, 64, 0, 278},
        LineCase{"Chip4Version3", 4, 3, 6, 16, 0, 0, 198, 10, 0, 16, 0, 208},
        // Chips 6 (version 5), 4 and 10 (version 8) send their row-decoder stream doubled:
        // 10 words per step whatever the clock mode, and the fit is tested from that base.
        LineCase{"Chip10Version8", 10, 8, 6, 16, 0, 0, 198, 10, 0, 16, 0, 218},
        LineCase{"Chip4Version8PastTheStream", 4, 8, 6, 16, 0, 0, 470, 10, 0, 32, 0, 510},
        LineCase{"Chip4Version8Sclk1", 4, 8, 6, 16, 0, 1, 470, 10, 0, 32, 0, 510},
        LineCase{"Chip6Version5Type10", 6, 5, 10, 16, 0, 0, 198, 10, 0, 48, 0, 228},
        LineCase{"Chip4Version8Fits", 4, 8, 6, 16, 0, 0, 470, 113, 0, 32, 0, 510},
        LineCase{"Chip4Version8Full", 4, 8, 6, 16, 0, 0, 470, 114, 0, 32, 7, kOldFlex},
        LineCase{"Chip6Version4", 6, 4, 6, 16, 0, 0, 470, 10, 0, 32, 0, 490},
        // The 9931 tests the fit and keeps its block.
        LineCase{"Chip20At900", 20, 0, 6, 16, 0, 0, 880, 10, 0, 32, 0, kOldFlex},
        LineCase{"Chip20Past900", 20, 0, 6, 16, 0, 0, 880, 10, 0, 40, 7, kOldFlex},
        LineCase{"Chip20Type10", 20, 0, 10, 16, 0, 1, 880, 10, 0, 400, 0, kOldFlex},
        // Every other chip: 40 words per step, area up to 968.
        LineCase{"Chip5Type6", 5, 0, 6, 16, 0, 1, 198, 450, 0, 64, 0, 518},
        LineCase{"Chip5Type11Full", 5, 0, 11, 16, 0, 0, 198, 151, 0, 64, 7, kOldFlex},
        LineCase{"Chip4Version4", 4, 4, 8, 16, 0, 0, 198, 10, 0, 16, 0, 278}),
    [](const auto& info) { return std::string(info.param.name); });

// groups is the expected content of bits 8 to 13 of word 13 after the call, which is 0 when the
// count is refused.
struct Type15Case {
  const char* name;
  uint32_t lines, status, groups;
};

class TotalLineType15Test : public ::testing::TestWithParam<Type15Case> {};

TEST_P(TotalLineType15Test, WritesTheLineGroups) {
  const Type15Case& c = GetParam();
  nchipID = 6;
  m_n9739Mode = 15;
  m_nScanNum = 600;  // not tested for this type
  FLEXOEADDR = kOldFlex;
  m_nTotalLine = kOldLines;
  // The six group bits start clear and the bits around them set, so the test sees both a wrong
  // group value and a write that spills into its neighbours.
  SetMainWord(13, 0xC0FF);
  EXPECT_EQ(SetTotalLine(c.lines), c.status);
  uint16_t groups = 0;
  GetRegField(13, 8, 13, &groups, 0, 0);
  EXPECT_EQ(groups, c.groups);
  EXPECT_EQ(MainWord(13) & 0xC0FF, 0xC0FF);
  EXPECT_EQ(m_nTotalLine, c.status == LP_OK ? c.lines : kOldLines);
  // Type 15 has its line groups instead of a flexible OE block, so the address must not move.
  EXPECT_EQ(FLEXOEADDR, kOldFlex);
}

// The field holds (lines - 1) / 8, rounded down: 9 lines give 1 and 512 give 63, the most six bits
// can hold. 513 would need 64 and is refused, as is 0.
INSTANTIATE_TEST_SUITE_P(Type15, TotalLineType15Test,
                         ::testing::Values(Type15Case{"Lines512", 512, 0, 63},
                                           Type15Case{"Lines9", 9, 0, 1},
                                           Type15Case{"Lines1", 1, 0, 0},
                                           Type15Case{"Lines513", 513, 6, 0},
                                           Type15Case{"Lines0", 0, 6, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Starts with the count 32 in both the state and word 982, so setting 32 again is no change of the
// count, while the raised flag shows whether a call is taken as one.
class TotalLineFlagTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nchipID = 6;
    m_nTotalLine = 32;
    SetMainWord(982, 32);
    bUnchangedSinceLoad = 1;
  }
};

// A refused count changes nothing: the flag decides which image the next generation hands out.
struct RefusedCase {
  const char* name;
  uint32_t rowType, scan, lines, status;
};

// Combines the fixture's SetUp with test parameters, so each refusal starts from the same count of
// 32 and a raised flag.
class TotalLineRefusedTest : public TotalLineFlagTest,
                             public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(TotalLineRefusedTest, KeepsTheFlag) {
  const RefusedCase& c = GetParam();
  m_n9739Mode = c.rowType;
  m_nScanNum = c.scan;
  ZQ9737ADDR = 198;
  m_DefaultPara.nSubFrames = 10;
  EXPECT_EQ(SetTotalLine(c.lines), c.status);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(m_nTotalLine, 32u);
}

// The rows cover separate refusals: no count for the type, fewer lines than scans, type 15's own
// range, and the step limit. In the last one 249 lines need 32 steps, while 31 are allowed.
INSTANTIATE_TEST_SUITE_P(Refusals, TotalLineRefusedTest,
                         ::testing::Values(RefusedCase{"NoCountForType0", 0, 16, 33, 7},
                                           RefusedCase{"BelowScan", 8, 32, 31, 6},
                                           RefusedCase{"Type15Zero", 15, 16, 0, 6},
                                           RefusedCase{"BlockDoesNotFit", 6, 16, 249, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TotalLineFlagTest, AnAcceptedNewCountClearsIt) {
  m_n9739Mode = 8;
  m_nScanNum = 16;
  ZQ9737ADDR = 198;
  m_DefaultPara.nSubFrames = 10;
  // 33 lines differ from the stored 32 and need 5 steps, which fit, so the call goes through and
  // counts as a change.
  EXPECT_EQ(SetTotalLineInternal(33), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(m_nTotalLine, 33u);
}

// A long image of the older chips goes out as loaded until something changes; a refused count
// must not switch the next buffer to the working image.
struct LongImageCase {
  const char* name;
  uint32_t rowType;
  uint32_t status;
};

// Compares two generated buffers around a refused SetTotalLine, which checks the outcome of the
// flag rule and not just the flag itself.
class TotalLineLongImageTest : public ::testing::TestWithParam<LongImageCase> {};

TEST_P(TotalLineLongImageTest, ARefusedCountLeavesTheNextBufferAsItWas) {
  test::Sandbox sandbox;
  const LongImageCase& c = GetParam();
  iniDLL6619(4);
  ASSERT_EQ(test::Load(test::OlderImage(4, 0, 4500).RowDecoderType(c.rowType)), LP_OK);
  uint32_t status = 0;
  // Taken before the refused call, as the reference for the second buffer.
  const std::vector<uint16_t> before = test::Generate(8192, &status);
  ASSERT_EQ(status, LP_OK);
  // Zero lines are refused for both types but by different tests: type 0 has no count at all, and
  // type 6 finds the count out of range.
  EXPECT_EQ(SetTotalLine(0), c.status);
  const std::vector<uint16_t> after = test::Generate(8192, &status);
  ASSERT_EQ(status, LP_OK);
  EXPECT_EQ(before, after);
}

INSTANTIATE_TEST_SUITE_P(RowTypes, TotalLineLongImageTest,
                         ::testing::Values(LongImageCase{"Type0", 0, 7},
                                           LongImageCase{"Type6", 6, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TotalLineFlagTest, TheSameCountKeepsItOnTheLoadPath) {
  m_n9739Mode = 15;
  SetMainWord(13, 0);  // the line groups are rewritten: 32 lines give 3
  // The internal call repairs the group field from 0 to 3 yet keeps the flag, because the count
  // itself stays 32. Clearing it here would make loading an image look like a change.
  EXPECT_EQ(SetTotalLineInternal(32), LP_OK);
  EXPECT_EQ(MainWord(13), 3u << 8);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST_F(TotalLineFlagTest, TheHostsCallCountsARewrittenWord) {
  m_n9739Mode = 15;
  SetMainWord(13, 0);
  // Same state as in the load-path test, but the public call also treats the rewritten word 13 as
  // a change, so the flag falls although the count is equal.
  EXPECT_EQ(SetTotalLine(32), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

TEST_F(TotalLineFlagTest, TheHostsCallWithNothingChangedKeepsIt) {
  m_n9739Mode = 15;
  // Word 13 already holds the 3 groups that 32 lines give, so the call has nothing to rewrite.
  SetMainWord(13, 3u << 8);
  EXPECT_EQ(SetTotalLine(32), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  // The second half repeats this for a type that places a block: an equal count still keeps the
  // flag.
  m_n9739Mode = 8;
  m_nScanNum = 16;
  EXPECT_EQ(SetTotalLine(32), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

// The row mode is an argument and not read from m_nRowMode, so a caller can try a new mode before
// storing it.
TEST(SetFlexAddrTest, TakesTheRowModeItIsGiven) {
  nchipID = 8;
  m_n9739Mode = 7;
  ZQ9737ADDR = 198;
  nSclk_mode = 0;
  // 64 lines: 4 steps of 16 lines at row mode 0, 32 steps of 2 lines at row mode 3.
  EXPECT_EQ(SetFlexAddr(64, 0), LP_OK);
  // 4 steps of 4 words each, the chip 8 rate at clock mode 0.
  EXPECT_EQ(FLEXOEADDR, 198u + 16u);
  // 32 steps exceed the limit of 31, and the address from the previous call must survive the
  // refusal.
  EXPECT_EQ(SetFlexAddr(64, 3), LP_CANNOT_COMPUTE);
  EXPECT_EQ(FLEXOEADDR, 198u + 16u);
  // A type without a flexible OE block succeeds and changes nothing.
  m_n9739Mode = 2;
  EXPECT_EQ(SetFlexAddr(64, 0), LP_OK);
  EXPECT_EQ(FLEXOEADDR, 198u + 16u);
}

// Unlike SetRowMode and GetTotalLine, which return LP_NOT_LOADED without an image, SetTotalLine
// does not test bLoad.
TEST(SetTotalLineTest, WorksWithoutALoadedImage) {
  ASSERT_EQ(bLoad, 0);
  nchipID = 24;
  m_n9739Mode = 6;
  EXPECT_EQ(SetTotalLine(64), LP_OK);
  EXPECT_EQ(m_nTotalLine, 64u);
}

// Inputs of CalcTotalLine and the default count it should return; flag matters for row type 7.
struct DefaultCase {
  const char* name;
  uint32_t chip, rowType, flag, scan;
  int32_t lines;
};

class CalcTotalLineTest : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(CalcTotalLineTest, DoublesAndReducesByType) {
  const DefaultCase& c = GetParam();
  nchipID = c.chip;
  m_n9739Mode = c.rowType;
  m_n9739Flag = c.flag;
  m_nScanNum = c.scan;
  EXPECT_EQ(CalcTotalLine(), c.lines);
}

// Types 6 and 11 double the scan count, except type 11 on chip 20, and type 7 doubles it only with
// the flag set. A doubled count that is too large is reduced: 130 doubles to 260 and comes back as
// 130, while 100 may stay at 200.
INSTANTIATE_TEST_SUITE_P(Defaults, CalcTotalLineTest,
                         ::testing::Values(DefaultCase{"Type6", 6, 6, 0, 32, 64},
                                           DefaultCase{"Type11", 6, 11, 0, 32, 64},
                                           DefaultCase{"Type11Chip20", 20, 11, 0, 32, 32},
                                           DefaultCase{"Type7Flag", 6, 7, 1, 32, 64},
                                           DefaultCase{"Type7", 6, 7, 0, 32, 32},
                                           DefaultCase{"Type10", 6, 10, 0, 32, 32},
                                           DefaultCase{"Type15", 6, 15, 0, 300, 300},
                                           DefaultCase{"Type6ReducedOnce", 6, 6, 0, 130, 130},
                                           DefaultCase{"Type6Scan100", 6, 6, 0, 100, 200},
                                           DefaultCase{"Type2", 6, 2, 0, 100, 100},
                                           DefaultCase{"ScanZero", 6, 6, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Walks types 0 to 31, so a type wrongly added to the set fails as well as a missing one.
TEST(IsTotalLineDecoderTest, NamesTheTypesWithACount) {
  for (uint32_t type = 0; type < 32; ++type) {
    m_n9739Mode = type;
    const bool expected =
        type == 6 || type == 7 || type == 8 || type == 10 || type == 11 || type == 15;
    EXPECT_EQ(IsTotalLineDecoder(), expected) << type;
  }
}

// A loaded, unchanged image with block values small enough that the fit depends on the mode and
// line count each test chooses.
class RowModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bLoad = 1;
    bUnchangedSinceLoad = 1;
    ZQ9737ADDR = 198;
    nSclk_mode = 0;
    m_DefaultPara.nSubFrames = 10;
  }
  // Reads the row mode as the image holds it, in bits 12 and 13 of word 986, to compare with
  // m_nRowMode.
  static uint16_t ModeField() {
    uint16_t v = 0;
    GetRegField(986, 12, 13, &v, 0, 0);
    return v;
  }
};

TEST_F(RowModeTest, NeedsAnImageAndAModeUpTo3) {
  uint32_t mode = 9;
  // The range and null checks are made while bLoad is still 1, so their status cannot come from
  // the missing image.
  EXPECT_EQ(SetRowMode(4), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetRowMode(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetTotalLine(nullptr), LP_OUT_OF_RANGE);
  bLoad = 0;
  EXPECT_EQ(SetRowMode(1), LP_NOT_LOADED);
  EXPECT_EQ(GetRowMode(&mode), LP_NOT_LOADED);
  EXPECT_EQ(GetTotalLine(&mode), LP_NOT_LOADED);
  // A refused getter leaves the caller's variable alone, and none of the refused calls clears the
  // flag.
  EXPECT_EQ(mode, 9u);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST_F(RowModeTest, Chip12KeepsItsOwnModeAndResolvesTheBlanking) {
  nchipID = 12;
  m_nRowMode = 0;
  SetMainWord(986, 0x8001);
  // A marker value: if the word differs afterwards, the blanking was computed again.
  SetMainWord(1013, 0xBEEF);
  EXPECT_EQ(SetRowMode(2), LP_OK);
  // Chip 12 stores the mode in m_n481Mode, and GetRowMode reads it back from there. m_nRowMode
  // stays 0.
  EXPECT_EQ(m_n481Mode, 2u);
  EXPECT_EQ(m_nRowMode, 0u);
  // Mode 2 sets bit 13 (0x2000) and the other bits of 0x8001 are kept.
  EXPECT_EQ(MainWord(986), 0xA001u);
  EXPECT_NE(MainWord(1013), 0xBEEFu);  // calcBlack wrote the blanking factor
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  uint32_t mode = 0;
  EXPECT_EQ(GetRowMode(&mode), LP_OK);
  EXPECT_EQ(mode, 2u);
  // The same mode again changes nothing.
  bUnchangedSinceLoad = 1;
  // The marker goes back in to show that an equal mode returns before the blanking is computed
  // again.
  SetMainWord(1013, 0xBEEF);
  EXPECT_EQ(SetRowMode(2), LP_OK);
  EXPECT_EQ(MainWord(1013), 0xBEEFu);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST_F(RowModeTest, ResetsTheTotalLineThenPlacesTheBlockAtTheNewMode) {
  nchipID = 8;
  m_n9739Mode = 7;
  m_n9739Flag = 1;
  m_nScanNum = 16;
  m_nRowMode = 0;
  // Differs from the default of 32, so the reset is visible in the result.
  m_nTotalLine = 100;
  EXPECT_EQ(SetRowMode(1), LP_OK);
  EXPECT_EQ(m_nTotalLine, 32u);  // the default count, 2 x 16
  EXPECT_EQ(MainWord(982), 32u);
  // Had the block been placed for the old mode 0, the 32 lines would take 2 steps and end at 198 +
  // 8, so this address proves that the new mode was used.
  EXPECT_EQ(FLEXOEADDR, 198u + 4u * 4u);  // 32 lines in steps of 8
  EXPECT_EQ(ModeField(), 1u);
  EXPECT_EQ(m_nRowMode, 1u);
  uint32_t lines = 0;
  EXPECT_EQ(GetTotalLine(&lines), LP_OK);
  EXPECT_EQ(lines, 32u);
}

// The mode is stored only after its block has been placed, which keeps m_nRowMode and word 986 in
// step with each other when the placement fails.
TEST_F(RowModeTest, ABlockThatNoLongerFitsKeepsTheOldMode) {
  nchipID = 8;
  m_n9739Mode = 7;
  m_n9739Flag = 1;
  m_nScanNum = 64;  // default 128 lines: 8 steps at mode 0, 64 at mode 3
  m_nRowMode = 0;
  m_nTotalLine = 20;
  SetMainWord(986, 0);
  EXPECT_EQ(SetRowMode(3), LP_CANNOT_COMPUTE);
  EXPECT_EQ(m_nRowMode, 0u);
  EXPECT_EQ(ModeField(), 0u);
  // A failed call is therefore not without effect: the count moves from 20 to 128 and the block
  // lies where the old mode puts it, 8 steps of 4 words after 198.
  EXPECT_EQ(m_nTotalLine, 128u);  // the reset happened before the test
  EXPECT_EQ(FLEXOEADDR, 198u + 8u * 4u);
}

}  // namespace
}  // namespace lp
