// The OE table dispatcher: its rows, the common preparation, the delta mode and mode
// parameters of chip ids 12 and 17, and whole runs of chip ids 17 and 20 through it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "core/image.h"
#include "core/mode_record_9931.h"
#include "core/mode_table_adjust.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "engines/state.h"
#include "oe/calc_oe_table.h"
#include "oe/calc_oe_table_9935.h"
#include "oe/calc_oe_table_9936.h"
#include "oe/calc_oe_table_id12.h"
#include "oe/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/field/field_schedule_build.h"
#include "subframe/state.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

// One expected dispatch result. The chip id and version are the lookup key, the calculator text
// and the three flags are what the selected row must hold, and name only becomes the suffix of the
// generated test.
struct RowCase {
  const char* name;
  uint32_t chip;
  uint32_t version;
  const char* calculator;
  bool hook;
  bool hdrDump;
  bool checkFix;
};

class OeDispatchRows : public ::testing::TestWithParam<RowCase> {};

// Looks the row up without running a calculator, so no image or sandbox is needed. The calculator
// is compared as text, not by pointer.
TEST_P(OeDispatchRows, CalculatorAndAfterSteps) {
  const RowCase& c = GetParam();
  const OeDispatchRow& row = SelectOeDispatchRow(c.chip, c.version);
  EXPECT_STREQ(row.calculator, c.calculator);
  EXPECT_EQ(row.hook, c.hook);
  EXPECT_EQ(row.hdrDump, c.hdrDump);
  EXPECT_EQ(row.checkFix, c.checkFix);
}

// The version decides between two calculators only for chip 8 here: 9 and 10 give "9935_v9", while
// 0 and 11, on either side of that range, give "9935". Chip 12 at version 9 still gets "id12", so
// the chip id must be matched before the version has a say. Ids 0, 3, 22 and 99 cover the fallback
// row.
INSTANTIATE_TEST_SUITE_P(Chips, OeDispatchRows,
                         ::testing::Values(RowCase{"c20", 20, 0, "9931", false, false, true},
                                           RowCase{"c17", 17, 0, "9936", true, false, true},
                                           RowCase{"c12", 12, 9, "id12", true, true, true},
                                           RowCase{"c8v9", 8, 9, "9935_v9", true, false, true},
                                           RowCase{"c8v10", 8, 10, "9935_v9", true, false, true},
                                           RowCase{"c8v0", 8, 0, "9935", false, false, false},
                                           RowCase{"c8v11", 8, 11, "9935", false, false, false},
                                           RowCase{"c7", 7, 0, "id7", false, false, false},
                                           RowCase{"c9", 9, 0, "id7", false, false, false},
                                           RowCase{"c11", 11, 12, "id7", false, false, false},
                                           RowCase{"c4", 4, 0, "9929", false, false, true},
                                           RowCase{"c5", 5, 0, "9929", false, false, true},
                                           RowCase{"c6", 6, 0, "9929", false, false, true},
                                           RowCase{"c10", 10, 0, "9929", false, false, true},
                                           RowCase{"c13", 13, 0, "9929", false, false, true},
                                           RowCase{"c0", 0, 0, "default", false, false, false},
                                           RowCase{"c3", 3, 0, "default", false, false, false},
                                           RowCase{"c22", 22, 0, "default", false, false, false},
                                           RowCase{"c99", 99, 0, "default", false, false, false}),
                         [](const ::testing::TestParamInfo<RowCase>& i) {
                           // The returned text becomes part of the test name, so it must be unique
                           // in the list and hold only letters, digits and underscores.
                           return std::string(i.param.name);
                         });

// Compares function addresses and runs nothing. The two selectors treat a high mode differently: 7
// falls back to the Fix2 calculator for 9936, but 5 yields a null pointer for id12, so a caller
// has to test the id12 result before calling it.
TEST(OeDispatchFixModes, CalculatorByFixMode) {
  EXPECT_EQ(Select9936Calculator(0), &CalcOeTable9936Fix0);
  EXPECT_EQ(Select9936Calculator(1), &CalcOeTable9936Fix1);
  EXPECT_EQ(Select9936Calculator(2), &CalcOeTable9936Fix2);
  EXPECT_EQ(Select9936Calculator(7), &CalcOeTable9936Fix2);
  EXPECT_EQ(SelectId12Calculator(0), &CalcOeTableId12Fix0);
  EXPECT_EQ(SelectId12Calculator(1), &CalcOeTableId12Fix1);
  EXPECT_EQ(SelectId12Calculator(2), &CalcOeTableId12Fix2);
  EXPECT_EQ(SelectId12Calculator(5), nullptr);  // chip 12 with fix mode 5 runs no calculator
}

TEST(OeDispatchFlag, SetsTheFlagFieldOnly) {
  OeModeParams p{};
  p.k3 = 4;
  SetOeModeParamsFlag(1, &p);
  EXPECT_EQ(p.mpadflag, 1);
  EXPECT_EQ(p.k3, 4);
  SetOeModeParamsFlag(1, nullptr);  // no crash, nothing to write
}

class CalcOeTableDispatch : public test::SandboxTest {
 protected:
  // Sets up the chip id first, then loads that chip's family image with word 1003 replaced; the
  // default of 0 clears all its bits. A failed ASSERT_EQ leaves only this helper, and the calling
  // test goes on with its next statement.
  void LoadChip(uint32_t chip, uint16_t word1003 = 0) {
    iniDLL6619(chip);
    test::ImageBuilder b = test::FamilyImage(chip);
    b.Word(1003, word1003);
    ASSERT_EQ(test::Load(b), LP_OK);
  }
  uint32_t slotCount_ = 0;
  // The default of -1 makes a trial run; passing a candidate index asks for the commit as well.
  void Run(int32_t plan = -1) {
    CalcOeTable6619(plan, nullptr, &slotCount_, nullptr, nullptr, nullptr);
  }
};

// Every call clears the slot area and refills the header, also for a chip whose calculator
// never reads the schedule.
TEST_F(CalcOeTableDispatch, PreparesTheFieldScheduleOnEveryCall) {
  LoadChip(8);
  // A non-zero marker in every slot, so that a slot the run skips still shows 77 in the check
  // below.
  for (FieldSlot& s : m_FieldSchedule.Slots) s.nWidthA = 77;
  // The loop above fills the slots directly, so the full slot count is reported by hand before the
  // run that has to clear them.
  NoteFieldSlotsWritten(kFieldSlotCount);
  m_FieldSchedule.nTrim = 9;
  m_FieldSchedule.nSlotCount[3] = 5;
  // Each input gets a distinct value, so a header field filled from the wrong source shows up: 321
  // and 17 keep their names, while nFieldFrequence 60 must arrive as nFrameRate.
  m_RefreshCalcInput.nShiftLen = 321;
  m_RefreshCalcInput.nScanNum = 17;
  m_RefreshCalcInput.dFre = 2.5;
  m_RefreshCalcInput.nFieldFrequence = 60;
  // The run below gets plan -1, yet nPlanIndex must become 4: the header takes its index from this
  // variable and not from the argument.
  m_nDefaultIndex = 4;
  Run();
  for (const FieldSlot& s : m_FieldSchedule.Slots) ASSERT_EQ(s.nWidthA, 0);
  EXPECT_EQ(m_FieldSchedule.nShiftLen, 321);
  EXPECT_EQ(m_FieldSchedule.nScanNum, 17u);
  EXPECT_EQ(m_FieldSchedule.dFre, 2.5);
  EXPECT_EQ(m_FieldSchedule.nFrameRate, 60u);
  // Pointer equality: the header refers to the shared weight array and holds no copy, so a later
  // change to that array is seen through the schedule.
  EXPECT_EQ(m_FieldSchedule.pBitWeight, m_dFieldBitWeights);
  EXPECT_EQ(m_FieldSchedule.pBitWeight[13], 5759.0);
  EXPECT_EQ(m_FieldSchedule.nOverheadSingle, 16);
  EXPECT_EQ(m_FieldSchedule.nOverheadFill, 24);
  EXPECT_EQ(m_FieldSchedule.nOverheadFit, 24);
  EXPECT_EQ(m_FieldSchedule.dOverheadMean, 20.0);
  EXPECT_EQ(m_FieldSchedule.nPlanIndex, 4);
  // The header is refilled field by field, not wiped: nTrim goes from 9 to 0, while the slot count
  // set to 5 above survives.
  EXPECT_EQ(m_FieldSchedule.nTrim, 0);
  EXPECT_EQ(m_FieldSchedule.nSlotCount[3], 5);  // filled later by the default calculator
}

TEST_F(CalcOeTableDispatch, PreparationKeepsTheUnchangedImageFlag) {
  LoadChip(8);
  // Establishes the starting value; without it, the check after the run could not tell a kept flag
  // from one that was never set.
  ASSERT_EQ(bUnchangedSinceLoad, 1u);
  Run();
  EXPECT_EQ(bUnchangedSinceLoad, 1u);  // the 16-to-16 version is re-applied, not changed
}

TEST_F(CalcOeTableDispatch, ReadsTheOeFixFileOnEveryCall) {
  LoadChip(8);
  sandbox_.WriteFile("oefix.dat", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,\n");
  Run();
  EXPECT_EQ(bOeFixLoaded, 1u);
  EXPECT_EQ(m_nOeFixTable[15], 16u);
  // With the file gone, the next run must drop both the loaded flag and the sixteen values, so
  // entry 15 goes from 16 back to 0 and no fix of an earlier run lingers.
  std::filesystem::remove(sandbox_.File("oefix.dat"));
  Run();
  EXPECT_EQ(bOeFixLoaded, 0u);
  EXPECT_EQ(m_nOeFixTable[15], 0u);
}

struct DeltaFileCase {
  const char* name;
  const char* content;  // nullptr: no file
  uint16_t word1003;
  uint32_t deltaMode;
};

// The fixture already derives from the test base class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in that base a second time.
class Id12DeltaMode : public CalcOeTableDispatch,
                      public ::testing::WithParamInterface<DeltaFileCase> {};

TEST_P(Id12DeltaMode, FromMPadOrFile) {
  const DeltaFileCase& c = GetParam();
  LoadChip(12, c.word1003);
  if (c.content != nullptr) sandbox_.WriteFile("usepuredelta.dat", c.content);
  // 9 is none of the expected results, so a run that leaves the mode untouched fails every case.
  m_nDeltaMode = 9;
  Run();
  EXPECT_EQ(m_nDeltaMode, c.deltaMode);
}

// Without a file, bit 3 of word 1003 decides: 8 gives mode 2, while 4 (bit 2 alone) gives 0. An
// existing file overrides the word even when no number can be read from it: "mode=" with bit 3 set
// gives 0, not 2.
INSTANTIATE_TEST_SUITE_P(Files, Id12DeltaMode,
                         ::testing::Values(DeltaFileCase{"MPadClear", nullptr, 0, 0},
                                           DeltaFileCase{"MPadBit3", nullptr, 1u << 3, 2},
                                           DeltaFileCase{"MPadBit2Only", nullptr, 1u << 2, 0},
                                           DeltaFileCase{"FileMode1", "mode=1\n", 1u << 3, 1},
                                           DeltaFileCase{"FileMode3", "mode=3\n", 0, 3},
                                           DeltaFileCase{"FileNoNumber", "mode=\n", 1u << 3, 0},
                                           DeltaFileCase{"FileOtherText", "delta 2\n", 1u << 3, 0}),
                         [](const ::testing::TestParamInfo<DeltaFileCase>& i) {
                           return std::string(i.param.name);
                         });

// Delta mode 3 fills no mode parameters: the record keeps the previous run's values.
TEST_F(CalcOeTableDispatch, Id12PureDeltaKeepsTheModeParams) {
  LoadChip(12);
  m_OeModeParams = {};
  // A marker total that the later mode-0 fill is expected to replace; if it survives that second
  // run, the fill did not happen.
  m_OeModeParams.total = 4242;
  m_OeModeParams.k3 = 1;
  sandbox_.WriteFile("usepuredelta.dat", "mode=3\n");
  Run();
  EXPECT_EQ(m_OeModeParams.total, 4242);
  EXPECT_EQ(m_OeModeParams.k3, 1);

  sandbox_.WriteFile("usepuredelta.dat", "mode=\n");  // delta mode 0: the mode-0 fill runs
  Run();
  EXPECT_NE(m_OeModeParams.total, 4242);
  EXPECT_EQ(m_OeModeParams.bits, AdjustModeTableBits());
}

// Chip 17: delta mode 2 keeps the flag field; delta mode 0 takes it from word 1003 bit 5.
TEST_F(CalcOeTableDispatch, Chip17DeltaModeAndFlag) {
  // Word 1003 is 8 + 32 = 40 here. Bit 5 alone would turn the flag into 1, so the surviving 7
  // shows that delta mode 2, chosen by bit 3, skips the flag step.
  LoadChip(17, (1u << 3) | (1u << 5));
  m_OeModeParams.mpadflag = 7;
  Run();
  EXPECT_EQ(m_nDeltaMode, 2u);
  EXPECT_EQ(m_OeModeParams.mpadflag, 7);

  LoadChip(17, 1u << 5);
  m_OeModeParams.mpadflag = 7;
  Run();
  EXPECT_EQ(m_nDeltaMode, 0u);
  EXPECT_EQ(m_OeModeParams.mpadflag, 1);

  // Bit 5 clear must write 0, so the flag follows the bit both ways and is not merely set when the
  // bit is.
  LoadChip(17, 0);
  Run();
  EXPECT_EQ(m_OeModeParams.mpadflag, 0);
}

// A whole chip-17 run: the mode parameters choose the fix mode, the fixed register bits are
// set, the calculator writes its OE words and commits only with a plan index.
TEST_F(CalcOeTableDispatch, Chip17RunsItsCalculator) {
  LoadChip(17);
  ASSERT_GT(m_nRefreshRateNum, 0u);
  // Zeroed first because the checks on 280..282 and 288..290 compare the whole word: exactly 32
  // and 16 must remain, with no bits left over from the image.
  for (int64_t w : {280, 281, 282, 288, 289, 290, 47, 51}) SetMainWord(w, 0);
  SetMainWord(1005, 0xABCD);
  // A marker for the commit: it must outlast the trial and be replaced only by the run with a plan
  // index.
  m_nFixMode17 = 9;
  Run(-1);
  EXPECT_EQ(m_nFixMode17, static_cast<uint32_t>(m_OeModeParams.k3));
  EXPECT_EQ(MainWord(1005), 0xABCDu);  // a trial commits nothing
  for (int64_t w : {280, 281, 282}) EXPECT_EQ(MainWord(w), 1u << 5) << w;
  for (int64_t w : {288, 289, 290}) EXPECT_EQ(MainWord(w), 1u << 4) << w;
  EXPECT_EQ(MainWord(47) >> 12, 2u);
  // The mask keeps bits 12..14, so bit 15 of word 51 is left out of this check, unlike word 47,
  // where all four top bits must read 2.
  EXPECT_EQ((MainWord(51) >> 12) & 7u, 3u);
  const RefreshRatePara& c = m_RefreshRateList[m_nDefaultIndex];
  EXPECT_EQ(c.Mode9935.nParamC, static_cast<uint32_t>(m_OeCalcState.nt + 2));

  Run(static_cast<int32_t>(m_nDefaultIndex));
  // The shift bits sit in the low part and the sub-frame count starts at bit 8, cut to the 16-bit
  // word. For example, 4 shift bits and 32 sub-frames would give 4 + 8192 = 0x2004.
  EXPECT_EQ(MainWord(1005), (m_DefaultPara.nShiftBits | m_DefaultPara.nSubFrames << 8) & 0xFFFFu);
  EXPECT_EQ(MainWord(1004), c.nRefreshRateLo & 0xFFFFu);
}

// A whole chip-20 run through the dispatcher: the 9931 calculator writes its OE words and
// dumps on a trial and commits with a plan index.
TEST_F(CalcOeTableDispatch, Chip20RunsItsCalculator) {
  LoadChip(20);
  ASSERT_GT(m_nRefreshRateNum, 0u);
  SetMainWord(1005, 0xABCD);
  // Cleared so that a non-zero value after the trial can only come from the run.
  SetMainWord(1027, 0);
  Run(-1);
  EXPECT_EQ(MainWord(1005), 0xABCDu);
  // The shift drops the low three bits, so a word holding nothing but those, such as 7, would not
  // pass.
  EXPECT_NE(MainWord(1027) >> 3, 0u);
  EXPECT_TRUE(std::filesystem::exists(sandbox_.File("OETable.txt")));

  // The same candidate again, now committed: its refresh rate must reach both the default
  // parameters and image word 1004, which takes only the low 16 bits.
  Run(static_cast<int32_t>(m_nDefaultIndex));
  const RefreshRatePara& c = m_RefreshRateList[m_nDefaultIndex];
  EXPECT_EQ(m_DefaultPara.nRefreshRateLo, c.nRefreshRateLo);
  EXPECT_EQ(MainWord(1004), c.nRefreshRateLo & 0xFFFFu);
}

}  // namespace
}  // namespace lp
