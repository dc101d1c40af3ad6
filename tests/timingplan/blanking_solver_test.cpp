// The blanking-time solver: the shared iteration driven by a fake idle time (bisection,
// repeat stop, start-below walk, pass cap), the end corrections, the start value file, the
// dispatch and word 1013, and the 9931 add-bright codes.
#include "timingplan/blanking_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/numeric.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam/core.h"
#include "params/column.h"
#include "params/timing.h"
#include "support/sandbox.h"

namespace lp {
namespace {

constexpr double kTarget = 400000.0;
constexpr double kTooMuch = 500000.0;
constexpr double kTooLittle = 300000.0;
constexpr double kInWindow = 410000.0;

// A fake pass that records every m_dDeltaK it is run at.
struct Recorder {
  std::vector<double> tried;
  IdleTimeFn With(double (*idle)(double)) {
    return [this, idle](double d) {
      EXPECT_EQ(d, m_dDeltaK);
      tried.push_back(d);
      return idle(d);
    };
  }
};

// ---- The iteration

TEST(DeltaKIteration, StepsUpThenBisectsBetweenTheLastTwoValues) {
  {
    // Too much idle time up to 0.3, too little from 0.35 on, the window at 0.325.
    Recorder rec;
    const DeltaKOutcome out =
        RunDeltaKIteration(0.1, kTarget, StopRules::kPlain, rec.With([](double d) {
          return d < 0.31 ? kTooMuch : (d < 0.33 ? kInWindow : kTooLittle);
        }));
    const double d3 = 0.1 + 0.1 + 0.1;
    EXPECT_NE(d3, 0.3);  // sums of 0.1 steps
    const std::vector<double> expected = {
        0.1, 0.1 + 0.1, d3, d3 + 0.1, (d3 + 0.1 + d3) / 2, ((d3 + 0.1 + d3) / 2 + d3) / 2};
    EXPECT_EQ(rec.tried, expected);
    EXPECT_EQ(out.stop, DeltaKStop::kWindow);
    EXPECT_EQ(m_dDeltaK, expected.back());
  }
  {
    // Too much at 0.35 as well: the next value is the midpoint of 0.35 and 0.4.
    Recorder rec;
    RunDeltaKIteration(0.1, kTarget, StopRules::kPlain, rec.With([](double d) {
      return d < 0.36 ? kTooMuch : (d < 0.38 ? kInWindow : kTooLittle);
    }));
    const double d3 = 0.1 + 0.1 + 0.1;
    const double d5 = (d3 + 0.1 + d3) / 2;
    ASSERT_EQ(rec.tried.size(), 6u);
    EXPECT_EQ(rec.tried[5], (d5 + (d3 + 0.1)) / 2);
  }
}

TEST(DeltaKIteration, WindowBoundsAreStrict) {
  for (double idle : {kTarget, kTarget + kIdleWindowNs}) {
    Recorder rec;
    static double fixed;
    fixed = idle;
    const DeltaKOutcome out =
        RunDeltaKIteration(0.5, kTarget, StopRules::kPlain, rec.With([](double) { return fixed; }));
    EXPECT_EQ(out.stop, DeltaKStop::kRepeat) << idle;
  }
  Recorder rec;
  const DeltaKOutcome out = RunDeltaKIteration(0.5, kTarget, StopRules::kPlain,
                                               rec.With([](double) { return kTarget + 1.0; }));
  EXPECT_EQ(out.stop, DeltaKStop::kWindow);
  EXPECT_EQ(out.passes, 1u);
  EXPECT_EQ(m_dDeltaK, 0.5);
}

struct RepeatCase {
  const char* name;
  double (*idle)(double);
  uint32_t passes;
};
void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class DeltaKRepeatStop : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(DeltaKRepeatStop, StopsAtTheTenthPassThatRepeatsThePassBefore) {
  Recorder rec;
  const DeltaKOutcome out =
      RunDeltaKIteration(0.1, kTarget, StopRules::kPlain, rec.With(GetParam().idle));
  EXPECT_EQ(out.stop, DeltaKStop::kRepeat);
  EXPECT_EQ(out.passes, GetParam().passes);
  EXPECT_EQ(m_dDeltaK, rec.tried.back());  // the value of the stopping pass
}

// Too much idle time on every pass, so each pass steps 0.1 up.
double AlwaysTooMuch(double) { return kTooMuch; }
double TooLittle(double) { return kTooLittle; }
// Two equal passes, then a different one: one repeat every three passes.
double PairsApart(double d) {
  const int32_t pass = TruncI32((d + 0.05) / 0.1);  // 1, 2, 3, ...
  return pass % 3 == 0 ? kTooMuch + 1000.0 : kTooMuch;
}

INSTANTIATE_TEST_SUITE_P(Cases, DeltaKRepeatStop,
                         ::testing::Values(RepeatCase{"Consecutive", AlwaysTooMuch, 11},
                                           RepeatCase{"NotConsecutive", PairsApart, 29}),
                         [](const ::testing::TestParamInfo<RepeatCase>& info) {
                           return info.param.name;
                         });

TEST(DeltaKIteration, StartBelowWalksUpAndStepsBackWhereTheIdleTimeFalls) {
  Recorder rec;
  const DeltaKOutcome out = RunDeltaKIteration(
      0.1, kTarget, StopRules::kStartBelow,
      rec.With([](double d) { return d < 0.135 ? kTooLittle : kTooLittle - 1.0; }));
  EXPECT_EQ(out.stop, DeltaKStop::kStepBack);
  const double last = 0.1 + 0.01 + 0.01 + 0.01 + 0.01;
  EXPECT_EQ(rec.tried.back(), last);
  EXPECT_EQ(rec.tried.size(), 5u);
  EXPECT_EQ(m_dDeltaK, last - 0.01);
}

TEST(DeltaKIteration, StartBelowGivesUpAboveTwo) {
  Recorder rec;
  const DeltaKOutcome out = RunDeltaKIteration(0.1, kTarget, StopRules::kStartBelow,
                                               rec.With([](double d) { return kTooLittle + d; }));
  EXPECT_EQ(out.stop, DeltaKStop::kGiveUp);
  EXPECT_GT(rec.tried.back(), 2.0);
  EXPECT_LE(rec.tried[rec.tried.size() - 2], 2.0);
  EXPECT_EQ(m_dDeltaK, 0.1);
}

TEST(DeltaKIteration, StartBelowHandsOverToTheBisectionOnceTheIdleTimeRises) {
  Recorder rec;
  RunDeltaKIteration(0.1, kTarget, StopRules::kStartBelow, rec.With([](double d) {
    return d < 0.105 ? kTooLittle : (d < 0.115 ? kTooMuch : kInWindow);
  }));
  // 0.1 walks to 0.11; there the idle time is too much, so the plain steps take over.
  const std::vector<double> expected = {0.1, 0.1 + 0.01, 0.1 + 0.01 + 0.1};
  EXPECT_EQ(rec.tried, expected);
}

TEST(DeltaKIteration, PlainRulesStayAtAStartThatLeavesTooLittleIdleTime) {
  // The lower bracket is the start itself, so every bisection returns to it.
  Recorder rec;
  const DeltaKOutcome out =
      RunDeltaKIteration(0.4, kTarget, StopRules::kPlain, rec.With(TooLittle));
  EXPECT_EQ(out.stop, DeltaKStop::kRepeat);
  EXPECT_EQ(rec.tried, std::vector<double>(11, 0.4));
}

TEST(DeltaKIteration, PassCapEndsWithTheValueOfTheLastPass) {
  Recorder rec;
  const DeltaKOutcome out =
      RunDeltaKIteration(0.1, kTarget, StopRules::kPlain, rec.With([](double d) {
        return kTooMuch + d;  // never repeats, never fits
      }));
  EXPECT_EQ(out.stop, DeltaKStop::kPassCap);
  EXPECT_EQ(out.passes, kMaxDeltaKPasses);
  EXPECT_EQ(rec.tried.size(), size_t{kMaxDeltaKPasses});
  EXPECT_EQ(m_dDeltaK, rec.tried.back());
}

// ---- Members: divisors, start value and end corrections

class DeltaKMemberTest : public test::SandboxTest {
 protected:
  void SetUp() override { Select(12); }
  // A selection resets the timing; the solver's divisors are set again after it.
  void Select(uint32_t chip) {
    iniDLL6619(chip);
    m_nFieldFrequence = 60;
    m_nSysClock = 125;
    m_DefaultPara.nRepeatNum = 1;
  }
};

TEST_F(DeltaKMemberTest, ZeroDivisorsLeaveDeltaKAlone) {
  uint32_t* const divisors[] = {&m_nFieldFrequence, &m_nSysClock, &m_DefaultPara.nRepeatNum};
  for (uint32_t* divisor : divisors) {
    const uint32_t kept = *divisor;
    *divisor = 0;
    m_dDeltaK = 0.77;
    Recorder rec;
    const DeltaKOutcome out = SolveDeltaK(
        {true, kTarget, StopRules::kPlain, EndCorrection::kNone, 0}, rec.With(AlwaysTooMuch));
    EXPECT_EQ(out.stop, DeltaKStop::kNotRun);
    EXPECT_TRUE(rec.tried.empty());
    EXPECT_EQ(m_dDeltaK, 0.77);
    *divisor = kept;
  }
}

// The value of the eleventh pass of a call that only ever steps up by 0.1 from 0.1.
double EleventhStepUp() {
  double d = 0.1;
  for (int32_t k = 0; k < 10; ++k) d += 0.1;
  return d;
}
double InWindow(double) { return kInWindow; }
// A start that leaves too little idle time, and less from the next step on.
double FallsAfterStart(double d) { return d < 0.105 ? kTooLittle : kTooLittle - 1.0; }
// Positive idle time only at the start, then a constant negative one.
double NegativeAfterStart(double d) { return d == 0.1 ? kTooMuch : -5.0; }
double NeverSettles(double d) { return kTooMuch + d; }

struct EndCase {
  const char* name;
  EndCorrection end;
  StopRules rules;
  double (*idle)(double);
  double (*expected)();
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class DeltaKEndCorrection : public DeltaKMemberTest,
                            public ::testing::WithParamInterface<EndCase> {};

TEST_P(DeltaKEndCorrection, AppliesOnlyAfterItsStops) {
  const EndCase& c = GetParam();
  Recorder rec;
  SolveDeltaK({false, kTarget, c.rules, c.end, 0}, rec.With(c.idle));
  EXPECT_EQ(m_dDeltaK, c.expected());
}

constexpr StopRules kBelow = StopRules::kStartBelow;
constexpr StopRules kPlain = StopRules::kPlain;

INSTANTIATE_TEST_SUITE_P(
    Cases, DeltaKEndCorrection,
    ::testing::Values(
        EndCase{"ScaleAfterWindow", EndCorrection::kScale0995, kBelow, InWindow,
                [] { return 0.1 * 0.995; }},
        EndCase{"ScaleAfterRepeat", EndCorrection::kScale0995, kBelow, AlwaysTooMuch,
                [] { return EleventhStepUp() * 0.995; }},
        EndCase{"NoScaleAfterStepBack", EndCorrection::kScale0995, kBelow, FallsAfterStart,
                [] { return 0.1 + 0.01 - 0.01; }},
        EndCase{"NoScaleAfterGiveUp", EndCorrection::kScale0995, kBelow, TooLittle,
                [] { return 0.1; }},
        EndCase{"MinusAfterWindow", EndCorrection::kMinus0013, kBelow, InWindow,
                [] { return 0.1 - 0.013; }},
        EndCase{"NoMinusAfterRepeat", EndCorrection::kMinus0013, kBelow, AlwaysTooMuch,
                EleventhStepUp},
        EndCase{"NoMinusAfterStepBack", EndCorrection::kMinus0013, kBelow, FallsAfterStart,
                [] { return 0.1 + 0.01 - 0.01; }},
        EndCase{"KbStepAfterWindow", EndCorrection::kKbStep, kPlain, InWindow,
                [] { return 0.1 - 0.0001; }},
        EndCase{"KbStepAfterRepeat", EndCorrection::kKbStep, kPlain, AlwaysTooMuch,
                [] { return EleventhStepUp() - 0.0001; }},
        // The repeat stop in negative idle time falls back to the start, the last good value.
        EndCase{"KbStepBackToLastGood", EndCorrection::kKbStep, kPlain, NegativeAfterStart,
                [] { return 0.1 - 0.0001; }}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST_F(DeltaKMemberTest, KbStepClearsTheBlankingSplitOnEveryPath) {
  BLACKADDR = 262;
  ZQ9737ADDR = 400;  // word 967 lies outside the remapped window
  for (double (*idle)(double) : {InWindow, NeverSettles}) {
    usMain[967] = 0xFFFF;
    m_nKbWhole = 5;
    m_nKbRest = 6;
    Recorder rec;
    const DeltaKOutcome out =
        SolveDeltaK({false, 40000.0, StopRules::kPlain, EndCorrection::kKbStep, 2}, rec.With(idle));
    EXPECT_EQ(usMain[967], 0x0001);
    EXPECT_EQ(m_nKbWhole, 0u);
    EXPECT_EQ(m_nKbRest, 0u);
    if (out.stop == DeltaKStop::kPassCap) {
      EXPECT_EQ(m_dDeltaK, rec.tried.back());  // no - 0.0001 after the cap
    }
  }
}

// ---- The start value file

struct StartFileCase {
  const char* name;
  const char* content;  // nullptr: no file
  double start;
};
void PrintTo(const StartFileCase& c, std::ostream* os) { *os << c.name; }

class BlackStartValue : public DeltaKMemberTest,
                        public ::testing::WithParamInterface<StartFileCase> {};

TEST_P(BlackStartValue, StartsTheMembersThatReadIt) {
  const StartFileCase& c = GetParam();
  if (c.content != nullptr) sandbox_.WriteFile("black.txt", c.content);
  EXPECT_EQ(ReadBlackStartValue(), c.start);
  Recorder rec;
  SolveDeltaK({true, kTarget, StopRules::kPlain, EndCorrection::kNone, 0}, rec.With(InWindow));
  ASSERT_EQ(rec.tried.size(), 1u);
  EXPECT_EQ(rec.tried[0], c.start);
  // The 9931 members start at 0.1 whatever the file holds.
  Recorder fixed;
  SolveDeltaK({false, kTarget, StopRules::kPlain, EndCorrection::kNone, 0}, fixed.With(InWindow));
  EXPECT_EQ(fixed.tried[0], 0.1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BlackStartValue,
    ::testing::Values(
        StartFileCase{"Absent", nullptr, 0.1}, StartFileCase{"Number", "0.25\n", 0.25},
        StartFileCase{"CrLfAndSpaces", "  0.25\r\n0.5\r\n", 0.25},
        StartFileCase{"AfterBlankLines", "\n \r\n0.4 rest\n", 0.4},
        StartFileCase{"Negative", "-1.5", -1.5}, StartFileCase{"Empty", "", 0.1},
        StartFileCase{"NoNumber", "abc\n0.25\n", 0.1}, StartFileCase{"NotANumber", "nan\n", 0.1},
        StartFileCase{"Infinity", "-inf\n", 0.1}, StartFileCase{"BeyondTheRange", "1e400\n", 0.1}),
    [](const ::testing::TestParamInfo<StartFileCase>& info) { return info.param.name; });

// ---- Dispatch and word 1013

struct SelectCase {
  const char* name;
  uint32_t chip;
  uint32_t version;
  uint32_t rowType;
  BlankingSolver solver;
};
void PrintTo(const SelectCase& c, std::ostream* os) { *os << c.name; }

class BlankingSolverSelection : public ::testing::TestWithParam<SelectCase> {};

TEST_P(BlankingSolverSelection, PicksTheMemberOfTheChipVersionAndRowType) {
  const SelectCase& c = GetParam();
  EXPECT_EQ(SelectBlankingSolver(c.chip, c.version, c.rowType), c.solver);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlankingSolverSelection,
    ::testing::Values(SelectCase{"Id20Grouped", 20, 0, 21, SolveDeltaK9931Grouped},
                      SelectCase{"Id20Other", 20, 0, 2, SolveDeltaK9931},
                      SelectCase{"Id17", 17, 9, 0, SolveDeltaKId12},
                      SelectCase{"Id8Version10", 8, 10, 0, SolveDeltaK9935v9},
                      SelectCase{"Id8Version7", 8, 7, 0, SolveDeltaK9935},
                      SelectCase{"Id10Version8", 10, 8, 0, SolveDeltaK9930v5},
                      SelectCase{"Id6Version5", 6, 5, 0, SolveDeltaK9930v5},
                      SelectCase{"Id6Version3", 6, 3, 0, SolveDeltaK9930},
                      SelectCase{"Id4Version3", 4, 3, 0, SolveDeltaKId4},
                      SelectCase{"Id9", 9, 0, 0, SolveDeltaKId7},
                      SelectCase{"Id5", 5, 0, 0, SolveDeltaK9961},
                      SelectCase{"Id13", 13, 0, 0, nullptr}, SelectCase{"Id24", 24, 0, 0, nullptr},
                      SelectCase{"WordChip", 2, 0, 0, nullptr}),
    [](const ::testing::TestParamInfo<SelectCase>& info) { return info.param.name; });

struct WordCase {
  const char* name;
  double deltaK;
  uint16_t word;
};
void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

class DeltaKWord : public DeltaKMemberTest, public ::testing::WithParamInterface<WordCase> {};

// Chip 8 at version 7 with row type 2 does not solve; calcBlack still rewrites the word.
TEST_P(DeltaKWord, KeepsTheTruncatedLow16BitsOfTenThousandTimesDeltaK) {
  iniDLL6619(8);
  m_nVersionID = 7;
  m_n9739Mode = 2;
  m_dDeltaK = GetParam().deltaK;
  EXPECT_EQ(calcBlack(), 0u);
  EXPECT_EQ(m_dDeltaK, GetParam().deltaK);
  EXPECT_EQ(usMain[1013], GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeltaKWord,
    ::testing::Values(WordCase{"Truncated", 0.57, 5699}, WordCase{"Exact", 0.3, 3000},
                      WordCase{"Low16Bits", 6.6, 464}, WordCase{"Negative", -0.01, 0xFF9C}),
    [](const ::testing::TestParamInfo<WordCase>& info) { return info.param.name; });

TEST_F(DeltaKMemberTest, ChipsWithoutASolverChangeNothing) {
  for (uint32_t chip : {22u, 24u, 28u, 33u, 36u, 2u}) {
    iniDLL6619(chip);
    m_dDeltaK = 0.77;
    usMain[1013] = 0x1234;
    EXPECT_EQ(calcBlack(), 0u);
    EXPECT_EQ(m_dDeltaK, 0.77) << chip;
    EXPECT_EQ(usMain[1013], 0x1234) << chip;
  }
}

TEST_F(DeltaKMemberTest, Chip20SolvesButKeepsWord1013) {
  Select(20);
  m_n9739Mode = 0;
  m_nScanNum = 1;
  m_nShiftLen = 64;
  fre = 1.0;
  m_DefaultPara.nSubFrames = 8;
  m_DefaultPara.nShiftBits = 4;
  m_dDeltaK = 0.77;
  usMain[1013] = 0x1234;
  EXPECT_EQ(calcBlack(), 0u);
  EXPECT_NE(m_dDeltaK, 0.77);
  EXPECT_EQ(usMain[1013], 0x1234);
}

TEST_F(DeltaKMemberTest, ZeroFieldFrequencyKeepsDeltaKAndRewritesTheWord) {
  iniDLL6619(4);
  m_nVersionID = 4;
  m_nFieldFrequence = 0;
  m_dDeltaK = 0.57;
  calcBlack();
  EXPECT_EQ(m_dDeltaK, 0.57);
  EXPECT_EQ(usMain[1013], 5699);
}

// A stale decode of another chip's image can leave timing no plan gives; the frame formulas
// walk every line of the frame on every pass, so such a frame is not solved (the test fails by
// its timeout otherwise).
TEST_F(DeltaKMemberTest, FrameOfMoreLinesThanAnyPlanKeepsDeltaKAndRewritesTheWord) {
  iniDLL6619(6);
  m_DefaultPara.nSubFrames = 20303;
  m_DefaultPara.nRepeatNum = 20515;
  m_nScanNum = 32;
  m_dDeltaK = 0.57;
  calcBlack();
  EXPECT_EQ(m_dDeltaK, 0.57);
  EXPECT_EQ(usMain[1013], 5699);
}

// A whole call of the chip-8 solver: the trial calculation leaves the image as it is, so the
// frame of an empty image (268 clocks of 8 ns) leaves 416666 - 2144 ns, inside the window of
// 400 us, at the first pass.
TEST_F(DeltaKMemberTest, Chip8EndsAtTheStartValueWhenTheFirstPassFits) {
  for (const char* file : {static_cast<const char*>(nullptr), "0.25\n"}) {
    Select(8);
    if (file != nullptr) sandbox_.WriteFile("black.txt", file);
    std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
    m_nVersionID = 7;
    m_n9739Mode = 0;
    BLACKADDR = 262;
    m_nFieldFrequence = 2400;
    m_nScanNum = 3;
    m_nShiftLen = 16;
    fre = 1.0;
    m_DefaultPara.nSubFrames = 2;
    m_DefaultPara.nRepeatNum = 1;
    m_nDefaultIndex = 0;
    for (RefreshRatePara& c : m_RefreshRateList) c.Mode9935.nParamC = 13;
    calcBlack();
    const double start = file != nullptr ? 0.25 : 0.1;
    EXPECT_EQ(m_dDeltaK, start);
    EXPECT_EQ(usMain[1013], file != nullptr ? 2500 : 1000);
  }
}

// ---- Add-bright codes of the 9931

struct AddBrightCase {
  const char* name;
  uint32_t rowType;
  uint32_t mode;
  int32_t firstSlots;
  uint32_t code1;
  uint32_t code2;
};
void PrintTo(const AddBrightCase& c, std::ostream* os) { *os << c.name; }

class AddBrightCodes : public ::testing::TestWithParam<AddBrightCase> {};

TEST_P(AddBrightCodes, FollowTheRowTypeModeAndFirstSlotCount) {
  const AddBrightCase& c = GetParam();
  m_nDefaultIndex = 3;
  m_RefreshRateList[3].Mode9931.nHighBits = c.firstSlots;
  m_n9739Mode = c.rowType;
  m_n9931AddBrightMode = c.mode;
  uint32_t code1 = 99;
  uint32_t code2 = 99;
  EXPECT_EQ(GetAddBrightCodes9931(&code1, &code2), 0u);
  EXPECT_EQ(code1, c.code1);
  EXPECT_EQ(code2, c.code2);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddBrightCodes,
                         ::testing::Values(AddBrightCase{"RowType22Slots3", 22, 0, 3, 7, 10},
                                           AddBrightCase{"RowType25Slots5", 25, 2, 5, 9, 12},
                                           AddBrightCase{"Mode2Slots5", 6, 2, 5, 9, 2},
                                           AddBrightCase{"Mode1Slots2", 7, 1, 2, 7, 0},
                                           AddBrightCase{"Mode1Slots4", 0, 1, 4, 8, 1},
                                           // Negative as a signed value, so below 3.
                                           AddBrightCase{"ModeNegative", 6, 0xFFFFFFFFu, 4, 8, 1},
                                           AddBrightCase{"Mode0Slots2", 6, 0, 2, 11, 4},
                                           AddBrightCase{"Mode3Slots5", 6, 3, 5, 11, 4}),
                         [](const ::testing::TestParamInfo<AddBrightCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace lp
