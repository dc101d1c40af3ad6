// Frame clock counts and idle times of the blanking-time solvers: one small frame per solver
// family, with the register words, OE tables and pulse lists each formula reads.
#include "timingplan/blanking_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>

#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "engines/state.h"
#include "oe/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/state.h"
#include "timingplan/blanking_solver.h"

namespace lp {
namespace {

constexpr uint32_t kBase = 262;  // BLACKADDR

// A frame of G sub-frames, R repeats and N rows at 100 Hz and 125 MHz (P = 10 ms, c = 8 ns);
// X = (shiftLen + 1) x 1.0 + 2.
void SelectFrame(uint32_t chip, uint32_t version, uint32_t rowType, uint32_t subFrames,
                 uint32_t repeat, uint32_t rows, uint32_t shiftBits, uint32_t shiftLen = 15) {
  std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
  std::fill(std::begin(m_nOeTable9929), std::end(m_nOeTable9929), 0);
  nchipID = chip;
  m_nVersionID = version;
  m_n9739Mode = rowType;
  BLACKADDR = kBase;
  // Below the block: the register remapping moves no word of it unless a test says so.
  ZQ9737ADDR = 200;
  FLEXOEADDR = 200;
  m_nFieldFrequence = 100;
  m_nSysClock = 125;
  m_nShiftLen = shiftLen;
  fre = 1.0;
  m_nScanNum = rows;
  m_DefaultPara.nSubFrames = subFrames;
  m_DefaultPara.nRepeatNum = repeat;
  m_DefaultPara.nShiftBits = shiftBits;
  m_nDefaultIndex = 0;
  m_nControlCardID = 1;
  m_nSpecialRefreshMode = 0;
  m_n3Dpara = 0;
  for (uint32_t& v : m_nFirstLine9929) v = 0;
}

// Bits 3..15 of block word B + k, and of an absolute word.
void SetTime(uint32_t k, uint32_t value) { usMain[kBase + k] = static_cast<uint16_t>(value << 3); }
void SetAbsTime(uint32_t word, uint32_t value) { usMain[word] = static_cast<uint16_t>(value << 3); }

double Clocks(double (*frame)(const BlankingCallInputs&)) {
  return frame(TakeBlankingCallInputs());
}

// ---- Chip id 6

TEST(BlankingFrames9930, SumsEveryStepAndRowThroughTheRemappedWords) {
  SelectFrame(6, 3, 0, 2, 1, 2, 3);
  FLEXOEADDR = 600;              // the block from B + 4 is read 7 words later
  usMain[kBase + 0] = 19;        // whole words 0..7 count as they stand
  usMain[kBase + 4] = 100 << 3;  // not a time field of the line: only its whole word counts
  SetTime(4 + 7, 5);             // g(4) = 5
  SetTime(12 + 7, 2);            // g(12) = 2, first word of the S - 1 = 2 bit words
  m_nFirstLine9929[1] = 9;       // the largest first line, on row 0 only
  m_nFirstLine9929[0] = 3;
  m_nOeTable9929[2] = 50;  // last bit of sub-frame 0
  m_nOeTable9929[5] = 70;  // last bit of sub-frame 1
  m_n3Dpara = 7;           // not subtracted by this chip
  // Line = 13 + 4 + 5 = 22 words, + FL on row 0, + oe + 1: 82, 73, 102, 93.
  const double c = Clocks(FrameClocks9930);
  EXPECT_EQ(c, 350.0 + 819.0 + 18.0 + 25.0);
  EXPECT_EQ(IdleTimeNs(c, false), 10000000.0 - 1212.0 * 8.0);
}

struct Pwm4Case {
  const char* name;
  uint32_t version;
  uint32_t special;
  uint32_t card;
  double clocks;
};
void PrintTo(const Pwm4Case& c, std::ostream* os) { *os << c.name; }

class BlankingFramesId4 : public ::testing::TestWithParam<Pwm4Case> {};

// Twelve steps of one row; the line is 14 clocks (24 with the word at 28) against X = 18.
TEST_P(BlankingFramesId4, HoldsTheSelectedStepsToTheLineMinimum) {
  const Pwm4Case& c = GetParam();
  SelectFrame(4, c.version, 0, 12, 1, 1, 1);
  m_nSpecialRefreshMode = c.special;
  m_nControlCardID = c.card;
  FLEXOEADDR = 600;  // control card 3 reads the block from B + 4 six words later
  SetTime(28, 10);
  SetTime(0, 3);
  SetTime(1, 1);
  m_n3Dpara = 2;
  const double clocks = Clocks(FrameClocksId4);
  EXPECT_EQ(clocks, c.clocks);
  EXPECT_EQ(IdleTimeNs(clocks, true), 10000000.0 - c.clocks * 8.0 - 2000.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlankingFramesId4,
                         ::testing::Values(
                             // Version 4 reads the five words from 28: 12 x 24 + (3 + 1) + 18 + 25.
                             Pwm4Case{"Version4", 4, 0, 1, 288.0 + 4 + 18 + 25},
                             // Other versions read them from 36: every line 14, held to 18.
                             Pwm4Case{"OtherVersion", 7, 0, 1, 216.0 + 4 + 18 + 25},
                             // 3960 Hz set: steps 0..10 held, step 11 not.
                             Pwm4Case{"Special3960", 7, 1, 1, 11 * 18.0 + 14 + 4 + 18 + 25},
                             // 3000 Hz set: steps 0..9 held, 10 and 11 not.
                             Pwm4Case{"Special3000", 7, 2, 1, 10 * 18.0 + 2 * 14 + 4 + 18 + 25},
                             // Control card 3: the fields move six words on (the word at 28 is no
                             // longer read) and the three head words count twice.
                             Pwm4Case{"Card3", 4, 0, 3, 216.0 + 8 + 18 + 25}),
                         [](const ::testing::TestParamInfo<Pwm4Case>& info) {
                           return info.param.name;
                         });

struct ColourLayout {
  const char* name;
  uint32_t rowType;
  uint32_t eight0;  // first of the eight words of colour 0
  uint32_t bits1;   // the bit run of colour 1
  uint32_t five2;   // first of the five words of colour 2
};
void PrintTo(const ColourLayout& c, std::ostream* os) { *os << c.name; }

class BlankingFramesId4Colours : public ::testing::TestWithParam<ColourLayout> {};

TEST_P(BlankingFramesId4Colours, SumsThreeColourLinesEachHeldToTheLineMinimum) {
  const ColourLayout& c = GetParam();
  SelectFrame(10, 4, c.rowType, 1, 1, 2, 2, 17);  // X = 20
  SetTime(c.eight0, 4);
  SetTime(c.bits1, 7);
  SetTime(c.five2, 2);
  m_nFirstLine9929[0] = 5;
  m_nFirstLine9929[2] = 30;
  m_nOeTable9929[1] = 10;  // plane 0, plane 1 at S x G = 2, plane 2 at 4
  m_nOeTable9929[5] = 1;
  SetTime(0, 2);
  SetTime(2, 1);
  m_n3Dpara = 1;
  // Colour lines 18, 21, 16 words. Row 0: 34, 22, 48; row 1: 29, 22, 18 held to 20.
  const double clocks = Clocks(FrameClocksId4);
  EXPECT_EQ(clocks, 175.0 + 3 + 20 + 17);
  EXPECT_EQ(IdleTimeNs(clocks, true), 10000000.0 - 215.0 * 8.0 - 1000.0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BlankingFramesId4Colours,
                         ::testing::Values(ColourLayout{"RowType2", 2, 46, 33, 20},
                                           ColourLayout{"RowType10", 10, 62, 41, 28},
                                           ColourLayout{"RowType11", 11, 62, 41, 28}),
                         [](const ::testing::TestParamInfo<ColourLayout>& info) {
                           return info.param.name;
                         });

// ---- Chip id 5

TEST(BlankingFrames9961, SumsRepeatedSubFramesAndTakesTheCameraBudget) {
  SelectFrame(5, 0, 0, 2, 2, 1, 2);
  m_nOeTable9929[1] = 100;  // sub-frame 0 (steps 0 and 1)
  m_nOeTable9929[3] = 200;  // sub-frame 1 (steps 2 and 3)
  SetTime(0, 5);
  const double clocks = Clocks(FrameClocks9961);
  EXPECT_EQ(clocks, 2 * 115.0 + 2 * 215.0 + 5 + 18 + 25);
  EXPECT_EQ(IdleTime9961(clocks), 10000000.0 - 708.0 * 8.0);

  m_nSysClock = 150;  // 6 ns as an integer, 6.67 ns in the camera form
  m_n9935Bipcam = 1;
  const uint32_t times[5] = {10, 20, 30, 40, 50};
  std::copy(std::begin(times), std::end(times), m_nIPCamPara + 1);
  m_nIPCamPara[6] = 4;  // the camera count is not what this chip reads
  // Repeat count 2: t1 + t2 + t3 come off the frame period.
  EXPECT_DOUBLE_EQ(IdleTime9961(clocks), (10000.0 - 60.0) * 1000.0 - 708.0 * (1000.0 / 150.0));
  m_DefaultPara.nRepeatNum = 5;  // no budget for other repeat counts
  EXPECT_DOUBLE_EQ(IdleTime9961(clocks), 10000.0 * 1000.0 - 708.0 * (1000.0 / 150.0));
  m_n9935Bipcam = 0;
  EXPECT_EQ(IdleTime9961(clocks), 10000000.0 - 708.0 * 6.0);
}

// ---- Chip id 6 version 5

TEST(BlankingFrames9930v5, PairedRowTypesSumThreeUnheldColourLines) {
  SelectFrame(6, 5, 2, 1, 1, 1, 2, 40);  // X = 43, above every line
  SetTime(28, 6);                        // bit run of colour 1
  SetTime(61, 2);                        // colour 2 only
  SetTime(62, 1);                        // every colour, twice in colour 2
  m_nFirstLine9929[0] = 1;
  m_nFirstLine9929[1] = 2;
  m_nFirstLine9929[2] = 3;
  m_nOeTable9929[1] = 10;
  m_nOeTable9929[3] = 20;
  m_nOeTable9929[5] = 30;
  usMain[kBase + 0] = 7;  // bits 0..2: only the whole word sees them
  usMain[kBase + 1] = 16;
  m_n3Dpara = 3;
  // Colours: 8 + 1 + 5 + 1 + 10 = 25; 8 + 7 + 5 + 2 + 20 = 42; 8 + 1 + 6 + 3 + 5 + 30 = 53.
  const double clocks = Clocks(FrameClocks9930v5);
  EXPECT_EQ(clocks, 120.0 + 23 + 43 + 17);
  EXPECT_EQ(IdleTimeNs(clocks, true), 10000000.0 - 203.0 * 8.0 - 3000.0);

  // Other row types: one unheld line with five words from 60, FL and oe + 1: 8 + 1 + 8 + 3 + 11.
  m_n9739Mode = 0;
  EXPECT_EQ(Clocks(FrameClocks9930v5), 31.0 + 23 + 43 + 17);
}

// ---- Chip id 20

TEST(BlankingFrames9931, AddsTheAddBrightWordsRowWordsAndSlotWidths) {
  SelectFrame(20, 0, 0, 2, 1, 2, 2);
  m_RefreshRateList[0].Mode9931.pWork = &m_OeWork9931;
  const int32_t widths[4] = {10, 20, 30, 40};
  std::copy(std::begin(widths), std::end(widths), m_OeWork9931.slotWidth);
  m_nOEHiLevel = 5;
  m_dErrorR[0] = 1.0;
  m_dErrorG[0] = 2.0;
  SetAbsTime(508, 4);
  SetAbsTime(510, 1);
  for (uint32_t w = 511; w <= 514; ++w) SetAbsTime(w, 2);  // only in the words after the lines
  SetAbsTime(1024, 3);                                     // first row word of step 0
  SetTime(3, 6);
  m_n3Dpara = 2;
  // Words 508..510: 8. Step 0: 8 + 6 + trunc(17.5) + 21; step 1: 8 + 3 + trunc(37.5) + 41.
  const double clocks = FrameClocks9931(TakeBlankingCallInputs(), 2);
  EXPECT_EQ(clocks, 2 * (52.0 + 89.0) + 6 + 13);
  EXPECT_EQ(IdleTimeNs(clocks, true), 10000000.0 - 301.0 * 8.0 - 2000.0);
  // The plain 9931 takes the words 508..515 in each line: 13 more per step.
  EXPECT_EQ(FrameClocks9931(TakeBlankingCallInputs(), 7), 2 * (65.0 + 102.0) + 6 + 13);
}

// ---- Chip ids 7, 9 and 11

struct SlotCase {
  const char* name;
  uint32_t shiftBits;
  uint32_t colBlanking;  // 2 moves words 13..20 into the line base
  bool commonGain;       // colour-0 gain 63
  double lines;          // the sum of both lines
};
void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

class BlankingFramesId7 : public ::testing::TestWithParam<SlotCase> {};

TEST_P(BlankingFramesId7, WalksTheSlotsOfEachSubFrame) {
  const SlotCase& c = GetParam();
  SelectFrame(7, 0, 0, 2, 1, 1, c.shiftBits, 19);  // X = 22
  bLoad = 1;
  m_nColBlankingStatus = c.colBlanking;
  // The colour-0 gain: slot 1 of the IP block (RGB order 2), bits 4..9 of IPREGADDR + 1.
  IPREGADDR = 10;
  m_nRGBSeq = 2;
  m_nOELoLevel = 3;
  usMain[11] = static_cast<uint16_t>((c.commonGain ? 63 : 40) << 4);
  RefreshRatePara& selected = m_RefreshRateList[0];
  selected.SlotMode.nSlotsPerRow = 4;  // pulses 1, 2, 2, 3
  selected.SlotMode.nPulsesPerRow = 8;
  const uint32_t pulses[16] = {100, 1, 2, 3, 4, 5, 6, 7, 9, 10, 20, 30, 40, 50, 60, 70};
  std::copy(std::begin(pulses), std::end(pulses), m_nPulseWidthList);
  for (uint32_t k = 13; k <= 20; ++k) SetTime(k, 1);
  const uint32_t times[][2] = {{21, 2}, {22, 3}, {23, 4}, {24, 1}, {25, 1}, {26, 2},
                               {27, 7}, {28, 3}, {29, 1}, {30, 6}, {31, 1}, {32, 1}};
  for (const auto& t : times) SetTime(t[0], t[1]);
  for (uint32_t k = 101; k <= 107; ++k) SetTime(k, 2);
  FLEXOEADDR = 700;  // FX(j) of sub-frame 0; sub-frame 1's are 0
  const uint32_t flex[4] = {2, 5, 1, 1};
  for (uint32_t j = 0; j < 4; ++j) SetAbsTime(700 + j, flex[j]);
  usMain[kBase + 0] = 5;
  const double clocks = Clocks(FrameClocksId7);
  EXPECT_EQ(clocks, c.lines + 5 + 22 + 3);
  EXPECT_EQ(IdleTimeNs(clocks, false), 10000000.0 - (c.lines + 30) * 8.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlankingFramesId7,
                         ::testing::Values(
                             // 5 + 22 + 7 + tail (26, 24).
                             SlotCase{"TwoBits", 2, 0, false, 60.0 + 58.0},
                             // 5 + 22 + 7 + 22 + 6 + tail.
                             SlotCase{"ThreeBits", 3, 0, false, 88.0 + 86.0},
                             // Base 13; the tail loses words 13..20 and is held to 22.
                             SlotCase{"ColumnBlankingMoved", 2, 2, false, 64.0 + 64.0},
                             // 34 + slots (29, 29, 50) and (42, 82, 212).
                             SlotCase{"SlotTable", 4, 0, false, 142.0 + 370.0},
                             // At the common gain the last slot counts only word 107 of 101..107.
                             SlotCase{"SlotTableCommonGain", 4, 0, true, 130.0 + 358.0}),
                         [](const ::testing::TestParamInfo<SlotCase>& info) {
                           return info.param.name;
                         });

// ---- Chip id 8

TEST(BlankingFrames9935, CountsTheFrameInClosedForm) {
  SelectFrame(8, 7, 0, 2, 1, 3, 10);  // K = 2 steps, N = 3
  m_RefreshRateList[0].Mode9935.nParamC = 13;
  SetTime(0, 5);
  SetTime(50, 10);    // one of the K - 1 gaps
  SetTime(119, 7);    // step word of step 1
  SetTime(120, 100);  // there is no step 2
  // All-zero words give 268; then + 5, + (K - 1) x N x 10, + N x 7.
  const double clocks = Clocks(FrameClocks9935);
  EXPECT_EQ(clocks, 268.0 + 5 + 30 + 21);
  EXPECT_EQ(IdleTimeNs(clocks, false), 10000000.0 - 324.0 * 8.0);
}

TEST(BlankingFrames9935v9, CountsSingleAndPairedRowLayouts) {
  SelectFrame(8, 9, 0, 2, 1, 2, 10);  // K = 2, N = 2, R = 1
  bLoad = 1;
  m_RefreshRateList[0].Mode9935.nParamC = 13;  // the run at 38: 38..62, then 38..41
  SetTime(40, 3);                              // in both stretches and in the row run
  SetAbsTime(1923, 5);                         // the second of G = 2 words from 1921, two apart
  SetAbsTime(1925, 50);                        // a third is not read
  EXPECT_EQ(Clocks(FrameClocks9935v9), 208.0 + 12 + 10);

  m_n9739Mode = 2;         // paired: three rows per line and the long runs
  usMain[1003] = 1u << 5;  // MPad: the row run is 8 words
  EXPECT_EQ(Clocks(FrameClocks9935v9), 414.0);
}

TEST(BlankingFrames9935v9, TakesTheCameraTimesOfTheCameraCount) {
  SelectFrame(8, 9, 0, 2, 3, 2, 10);
  m_nSysClock = 150;
  m_n9935Bipcam = 1;
  const uint32_t times[5] = {10, 20, 30, 40, 50};
  std::copy(std::begin(times), std::end(times), m_nIPCamPara + 1);
  m_nIPCamPara[6] = 2;  // t1 + t2 + t3, whatever the repeat count
  EXPECT_DOUBLE_EQ(IdleTime9935v9(500.0), (10000.0 - 60.0) * 1000.0 - 500.0 * (1000.0 / 150.0));
  m_nIPCamPara[6] = 0;
  EXPECT_DOUBLE_EQ(IdleTime9935v9(500.0), 10000.0 * 1000.0 - 500.0 * (1000.0 / 150.0));
  m_n9935Bipcam = 0;
  EXPECT_EQ(IdleTime9935v9(500.0), 10000000.0 - 500.0 * 6.0);
}

// ---- Chip ids 12 and 17

struct Id12Case {
  const char* name;
  uint32_t rowType;
  uint32_t greenStart;  // with blueStart, the row-chip code of the grouped types
  uint32_t blueStart;
  uint32_t startFlag;  // fourth start-colour value
  uint32_t repeatRow;  // the 9935 row's repeat; 2 (with 60 sub-frames) halves the fields
  bool sclkPra;        // word 18 bit 8
  bool shortRun;       // word 1003 bit 5
  double clocks;
};
void PrintTo(const Id12Case& c, std::ostream* os) { *os << c.name; }

class BlankingFramesId12 : public ::testing::TestWithParam<Id12Case> {};

TEST_P(BlankingFramesId12, AddsTheElevenTermsOfTheRowSetup) {
  const Id12Case& c = GetParam();
  SelectFrame(12, 0, c.rowType, 2, 1, 2, 10, 64);  // L16 = 4
  bLoad = 1;
  m_nShiftClockDiv = 2;
  m_nTotalLine = 20;  // ceil(20 / 8) = 3 < L16
  m_nOEHiLevel = 4;
  m_nOELoLevel = 3;
  m_nStartColor[1] = c.greenStart;
  m_nStartColor[2] = c.blueStart;
  m_nStartColor[3] = c.startFlag;
  RefreshRatePara& selected = m_RefreshRateList[0];
  selected.Mode9935.nParamC = 13;
  selected.Mode9935.nRepeat = c.repeatRow;
  selected.Mode9935.nSubFrames = 60;
  if (c.sclkPra) usMain[18] = 1u << 8;
  if (c.shortRun) usMain[1003] = 1u << 5;
  const uint32_t lowFirst[3] = {1, 2, 3};
  std::copy(std::begin(lowFirst), std::end(lowFirst), m_nLowFirstLine);
  SetAbsTime(481, 5);
  EXPECT_EQ(Clocks(FrameClocksId12), c.clocks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlankingFramesId12,
    ::testing::Values(
        // Code 4: head 304, 290, 32, 88, 24, 52, 4, 12, 16, 291, 24.
        Id12Case{"SingleRowDecoder", 0, 0, 0, 0, 1, false, false, 1137.0},
        // d = 2: q(0) = 3 and e(5) = 3 in the terms that use them.
        Id12Case{"HalvedFields", 0, 0, 0, 0, 2, false, false, 1271.0},
        // Paired: long line run, x 3 rows, and gaps (0 - H) / d + 1 = -3 without + H.
        Id12Case{"PairedRowDecoder", 2, 0, 0, 0, 1, false, false, 1285.0},
        // Code 2: the run at 38 in the second term, v(18) replaced by 2H + 1.
        Id12Case{"GroupedCode2", 6, 1, 0, 2, 1, false, false, 867.0},
        // Code 3: the short head doubled by word 18; the short row run from 464; low first
        // lines not multiplied.
        Id12Case{"GroupedCode3", 7, 1, 2, 0, 1, true, true, 1195.0}),
    [](const ::testing::TestParamInfo<Id12Case>& info) { return info.param.name; });

TEST(BlankingFramesId12, IdleTimeOfOneRepeat) {
  SelectFrame(12, 0, 0, 2, 2, 1, 10);
  m_nControlCardID = 2;
  EXPECT_EQ(IdleTimeId12(1000.0), 1000000000.0 / 200.0 - 8000.0);
  m_nControlCardID = 1;
  EXPECT_DOUBLE_EQ(IdleTimeId12(1000.0), 1000000000.0 / (200.0 * 1.00025) - 8000.0);

  m_nControlCardID = 2;
  m_n9935Bipcam = 1;
  const uint32_t times[5] = {10, 20, 30, 40, 50};
  std::copy(std::begin(times), std::end(times), m_nIPCamPara + 1);
  m_nIPCamPara[6] = 3;  // t1 + ... + t4
  EXPECT_EQ(IdleTimeId12(1000.0), (10000.0 - 100.0) * 1000.0 / 2.0 - 8000.0);
  nchipID = 17;  // the camera budget is chip 12's only
  EXPECT_EQ(IdleTimeId12(1000.0), 1000000000.0 / 200.0 - 8000.0);
}

}  // namespace
}  // namespace lp
