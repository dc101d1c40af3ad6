// The 3D delay register and the automatic 3D gap.
#include <gtest/gtest.h>

#include <string>

#include "core/image.h"
#include "core/state.h"
#include "core/timing_3d.h"
#include "core/timing_state.h"
#include "params/column.h"
#include "params/timing.h"

namespace lp {
namespace {

// Checks two linked calculations that work on global parameters and the register image.
// Calc3DDelay turns the gap m_n3Dpara, the frame rate, the clock and the head share of the
// selected candidate into the low ten bits of usMain[45]. Calc3DBlankTime derives the gap from the
// time a frame leaves free, stores it and brings that delay up to date. The globals keep their
// values from test to test, so the inputs have to be set before the call.
uint32_t DelayField() { return usMain[45] & 0x3FFu; }

// The selected candidate of a PWM-mode chip: head planes a + b of `rows` slot rows.
void SelectPwm(uint32_t chip, int32_t a, int32_t b, int32_t rest, uint32_t rows) {
  nchipID = chip;
  m_nVersionID = 3;
  // The index must name the same candidate whose record is filled below, because the head share is
  // taken from the selected one.
  m_nDefaultIndex = 3;
  PwmModeRecord& r = m_RefreshRateList[3].PwmMode;
  r.nPrefixBits = a;
  r.nGroupBits = b;
  r.nRowBits = rest;
  r.nSlotRows = rows;
}

// The selected candidate of the 9931.
void Select9931(int32_t high, int32_t half, int32_t subFrames, int32_t halfSubFrames) {
  nchipID = 20;
  m_nDefaultIndex = 3;
  ModeRecord9931& r = m_RefreshRateList[3].Mode9931;
  r.nHighBits = high;
  r.nHalfBits = half;
  r.nSubFrames = subFrames;
  r.nHalfSubFrames = halfSubFrames;
}

// ---- Calc3DDelay

TEST(Calc3DDelay, OffWritesZeroAndKeepsTheBitsAbove) {
  Select9931(2, 1, 30, 15);
  m_nFieldFrequence = 60;
  m_nSysClock = 100;
  // Share, frame rate and clock are all usable, and a gap of 0 put through the formula would still
  // give 2 x 0.1 / 60 x 1e8 / 1024 = 325. The expected zero therefore comes from the off case
  // alone.
  m_n3Dpara = 0;
  usMain[45] = 0xFFFF;
  Calc3DDelay();
  EXPECT_EQ(usMain[45], 0xFC00);
}

TEST(Calc3DDelay, Chip20Example) {
  // Head share (2 + 1) / 30 = 0.1: v = 2 x ((0.1 x (1/60 - 0.001) + 0.001) x 1e8 / 1024) = 501.3.
  Select9931(2, 1, 30, 15);
  m_nFieldFrequence = 60;
  m_nSysClock = 100;
  m_n3Dpara = 1000;
  usMain[45] = 0xA800;
  Calc3DDelay();
  EXPECT_EQ(DelayField(), 501u);
  EXPECT_EQ(usMain[45] & 0xFC00, 0xA800);
}

struct ModeCase {
  uint32_t chip;
  uint32_t mode;
  uint32_t delay;
};

class DelayMultiplierTest : public ::testing::TestWithParam<ModeCase> {};

// Modes 2 and 3 double and triple the delay on chip 6 only: chip 4 in mode 3 and chip 10 in mode 2
// keep the single value 207.
TEST_P(DelayMultiplierTest, The9930ModeMultipliesTheDelayOfChip6) {
  const ModeCase& c = GetParam();
  SelectPwm(c.chip, 8, 8, 2, 64);  // head share 0.25
  m_n9930Mode = c.mode;
  m_nFieldFrequence = 60;
  m_nSysClock = 50;
  m_n3Dpara = 100;
  Calc3DDelay();
  EXPECT_EQ(DelayField(), c.delay);
}

// (0.25 x (1/60 - 0.0001) + 0.0001) x 50e6 / 1024 = 207.11.
const ModeCase kModeCases[] = {
    {6, 0, 207}, {6, 1, 207}, {6, 2, 414}, {6, 3, 621}, {4, 3, 207}, {10, 2, 207},
};

INSTANTIATE_TEST_SUITE_P(Modes, DelayMultiplierTest, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) {
                           return "Chip" + std::to_string(info.param.chip) + "Mode" +
                                  std::to_string(info.param.mode);
                         });

TEST(Calc3DDelay, LongGapsAreLimitedTo1023) {
  Select9931(20, 10, 30, 15);  // head share 1.0
  m_nFieldFrequence = 24;
  m_nSysClock = 255;
  // With a head share of 1.0 the gap cancels out and the whole frame remains: 2 x (1 / 24) x 255e6
  // / 1024 = 20751. Merely masking that to ten bits would leave 271, so 1023 proves a limit and
  // not a wrap.
  m_n3Dpara = 4000;  // the formula gives 20751
  usMain[45] = 0x5400;
  Calc3DDelay();
  EXPECT_EQ(usMain[45], 0x5400 | 1023);
}

TEST(Calc3DDelay, NoUsableCandidateLeavesTheField) {
  m_nFieldFrequence = 60;
  m_nSysClock = 100;
  m_n3Dpara = 1000;
  usMain[45] = 0x1234;
  SelectPwm(4, 8, 8, 2, 0);  // no slot rows: no share
  Calc3DDelay();
  EXPECT_EQ(usMain[45], 0x1234);
  SelectPwm(4, 8, 8, 2, 64);
  // The record has slot rows again, so the index alone has to stop the write.
  m_nDefaultIndex = kMaxRefreshCandidates;
  Calc3DDelay();
  EXPECT_EQ(usMain[45], 0x1234);
}

// ---- Calc3DBlankTime

struct BlankCase {
  const char* name;
  uint32_t chip;
  uint32_t mode;
  uint32_t shiftLen;
  uint32_t frame;
  uint32_t spare;  // m_n3DMax
  uint32_t gap;    // m_n3Dpara
};

class BlankTimeTest : public ::testing::TestWithParam<BlankCase> {};

TEST_P(BlankTimeTest, GapIsNinetyPercentOfTheSpareTime) {
  const BlankCase& c = GetParam();
  if (c.chip == 20) {
    Select9931(2, 1, 64, 32);
  } else {
    SelectPwm(c.chip, 4, 4, 2, 80);
  }
  m_n9930Mode = c.mode;
  m_nShiftLen = c.shiftLen;
  m_DefaultPara.nSubFrames = 64;
  m_nScanNum = 16;
  m_nSysClock = 100;
  fre = 1.0;
  m_nFieldFrequence = c.frame;
  // The manual flag and bit 13 of word 1017 start set so that clearing them shows; the other 15
  // bits must survive.
  m_n3DManual = 1;
  usMain[1017] = 0xFFFF;
  Calc3DBlankTime();
  // Chip 4 in mode 0 uses 256 / 0.9025 x 64 x 16 / 1e8 s = 2904.6 us of a 5000 us frame. That
  // leaves 2095, and 90 percent of it, cut to whole microseconds, is 1885.
  EXPECT_EQ(m_n3DMax, c.spare);
  EXPECT_EQ(m_n3Dpara, c.gap);
  EXPECT_EQ(usMain[968], c.gap);
  EXPECT_EQ(m_n3DManual, 0u);
  EXPECT_EQ(usMain[1017], 0xDFFF);
  EXPECT_EQ(DelayField() == 0, c.gap == 0);
}

// t = shift x r / 0.9025 x 64 x 16 / 1e8 s; spare = (1 / frame - t) in us, within 0..5000.
const BlankCase kBlankCases[] = {
    {"Chip4Mode0", 4, 0, 256, 200, 2095, 1885},
    {"Chip6Mode2", 6, 2, 256, 200, 3386, 3047},  // r = 10 / 18
    {"Chip6Mode3", 6, 3, 256, 200, 2925, 2632},  // r = 20 / 28
    {"Chip10Mode2", 10, 2, 256, 200, 3386, 3047},
    {"Chip20", 20, 0, 256, 200, 3397, 3057},  // r = 32 / 58
    {"FrameFullyUsed", 4, 0, 4096, 60, 0, 0},
    {"MoreThan5000Free", 4, 0, 16, 60, 5000, 4500},
};

INSTANTIATE_TEST_SUITE_P(Chips, BlankTimeTest, ::testing::ValuesIn(kBlankCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Calc3DBlankTime, DelayFollowsTheNewGap) {
  SelectPwm(4, 4, 4, 2, 80);
  m_nShiftLen = 256;
  m_DefaultPara.nSubFrames = 64;
  m_nScanNum = 16;
  m_nSysClock = 100;
  fre = 1.0;
  m_nFieldFrequence = 200;
  // m_n3Dpara is not set here, so the delay is right only if the new gap is stored before the
  // delay is calculated: (0.1 x (0.005 - 0.001885) + 0.001885) x 1e8 / 1024 = 214.5.
  Calc3DBlankTime();
  // Gap 1885 us, head share 8 / 80.
  EXPECT_EQ(DelayField(), 214u);
}

TEST(Calc3DBlankTime, OtherChipsAndUnusableClocksChangeNothing) {
  // Apart from the chip these inputs give a gap of 1885, and the outputs start at values such a
  // run would replace, so a calculation that wrongly goes ahead is noticed.
  const auto setUp = [](uint32_t chip) {
    SelectPwm(chip, 4, 4, 2, 80);
    m_nShiftLen = 256;
    m_DefaultPara.nSubFrames = 64;
    m_nScanNum = 16;
    m_nSysClock = 100;
    fre = 1.0;
    m_nFieldFrequence = 200;
    m_n3Dpara = 77;
    m_n3DMax = 88;
    m_n3DManual = 1;
    usMain[968] = 77;
    usMain[1017] = 0x2000;
  };
  const auto unchanged = [] {
    EXPECT_EQ(m_n3Dpara, 77u);
    EXPECT_EQ(m_n3DMax, 88u);
    EXPECT_EQ(m_n3DManual, 1u);
    EXPECT_EQ(usMain[968], 77);
    EXPECT_EQ(usMain[1017], 0x2000);
  };
  setUp(8);
  Calc3DBlankTime();
  unchanged();
  // Setting up afresh restores the previous fault, so each run has a single reason to be refused.
  setUp(4);
  m_nSysClock = 0;
  Calc3DBlankTime();
  unchanged();
  setUp(4);
  fre = 0.0;
  Calc3DBlankTime();
  unchanged();
  setUp(6);
  m_nFieldFrequence = 0;
  Calc3DBlankTime();
  unchanged();
}

}  // namespace
}  // namespace lp
