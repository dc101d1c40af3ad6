// The blanking-time solver: the shared iteration on m_dDeltaK (window, bisection, repeat
// stop, start-below walk, pass cap), the start value file, the members and their dispatch.
#include "timingplan/blanking_solver.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/timing/refresh_choice.h"
#include "core/image.h"
#include "core/kb_words.h"
#include "core/numeric.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "oe/calc_oe_table.h"
#include "oe/calc_oe_table_9931.h"
#include "params/column.h"
#include "params/timing.h"
#include "platform/number_text.h"
#include "platform/text_file.h"
#include "platform/text_writer.h"
#include "timingplan/blanking_frames.h"
#include "timingplan/refresh_plan.h"

namespace lp {
namespace {

constexpr double kTarget400us = 400000.0;
constexpr double kTarget100us = 100000.0;
constexpr double kTarget40us = 40000.0;

constexpr double kPreviousIdleStart = 1e7 + 1;
constexpr double kBisectUpStep = 0.1;
constexpr double kWalkStep = 0.01;
constexpr double kWalkLimit = 2.0;
constexpr double kWalkRestart = 0.1;

constexpr int64_t kDeltaKWord = 1013;
constexpr double kDeltaKWordScale = 10000.0;

// Outputs of the trial OE calculation; the solvers read nothing from them.
constexpr uint32_t kTrialScratchEntries = 4096;
uint32_t g_trialOut1[kTrialScratchEntries];
uint32_t g_trialOut2[kTrialScratchEntries];
uint16_t g_trialOut3[kTrialScratchEntries];
uint32_t g_trialOut4[kTrialScratchEntries];

// The words the 16-to-16 grey tables fill: from 1024 on, and in the plain mode of the 9929
// group 24 weight words from IPREGADDR + 16.
constexpr int64_t kGreyTableFirstWord = 1024;
constexpr int64_t kGreyWeightWordOffset = 16;
constexpr int64_t kGreyWeightWords = 24;
// The black-time block words an idle time reads lie within this many words of BLACKADDR, also
// after the register remapping moves them.
constexpr int64_t kIdleBlockReach = 160;

// Whether no word an idle time reads is one the grey tables fill, so that a trial pass may
// leave the tables to the final pass: the black-time block, and (lastFlexWord >= 0) the
// flexible OE words up to lastFlexWord.
bool IdleClearOfGreyTables(int64_t lastFlexWord) {
  const int64_t blockFrom = BLACKADDR;
  const int64_t blockTo = blockFrom + kIdleBlockReach;  // exclusive
  const int64_t flexFrom = lastFlexWord < 0 ? blockFrom : int64_t{FLEXOEADDR};
  const int64_t flexTo = lastFlexWord < 0 ? blockTo : lastFlexWord + 1;
  const int64_t weightsFrom = int64_t{IPREGADDR} + kGreyWeightWordOffset;
  const int64_t weightsTo = weightsFrom + kGreyWeightWords;
  const auto clear = [&](int64_t from, int64_t to) {
    return to <= kGreyTableFirstWord && (weightsTo <= from || weightsFrom >= to);
  };
  return clear(blockFrom, blockTo) && clear(flexFrom, flexTo);
}

// Re-plans and recalculates the OE tables for the current m_dDeltaK, committing nothing. A
// trial pass writes none of the calculators' files: only the last pass's would survive, and
// the final pass writes them from the same state; for the same reason it leaves the 16-to-16
// grey tables to the final pass where greyTablesToFinal says that the idle time reads none of
// their words. slotStagesOnly(), asked between the re-plan and the calculation, says whether a
// trial pass may run only the 9931 calculator's slot stages; a keptPlan re-plans the pass.
template <typename SlotStagesOnly>
void RunTrialCalculation(bool trial, bool greyTablesToFinal, SlotStagesOnly slotStagesOnly,
                         KeptPlan* keptPlan = nullptr) {
  const double clock = static_cast<double>(m_nSysClock);
  if (keptPlan != nullptr) {
    keptPlan->Plan(m_nShiftLen, m_nScanNum, clock, fre, 12.0, 0.0, m_nFieldFrequence);
  } else {
    calcRefreshRate(m_nShiftLen, m_nScanNum, clock, fre, 12.0, 0.0, m_nFieldFrequence);
  }
  std::optional<platform::DiscardTextFiles> noFiles;
  std::optional<GreyTablesToFinalPass> noGreyTables;
  std::optional<SlotStagesOnly9931> slotsOnly;
  if (trial) noFiles.emplace();
  if (trial && greyTablesToFinal) noGreyTables.emplace();
  if (trial && slotStagesOnly()) slotsOnly.emplace();
  CalcOeTable6619(-1, nullptr, g_trialOut1, g_trialOut2, g_trialOut3, g_trialOut4);
}

void RunTrialCalculation(bool trial, bool greyTablesToFinal = false) {
  RunTrialCalculation(trial, greyTablesToFinal, [] { return false; });
}

// A pass of a member: the trial calculation, then the idle time its tables leave.
template <typename F>
IdleTimeFn TrialPass(F idleOfTables, bool greyTablesToFinal) {
  return [idleOfTables, greyTablesToFinal](double) {
    RunTrialCalculation(true, greyTablesToFinal);
    return idleOfTables();
  };
}

// The last pass again with its files.
void FinalPass() { RunTrialCalculation(false); }

// SolveDeltaK with the trial passes and the final pass of every member; lastFlexWord is the
// last flexible OE word the member's idle time reads (-1: none).
template <typename F>
DeltaKOutcome SolveWithTrials(const DeltaKMember& member, F idleOfTables,
                              int64_t lastFlexWord = -1) {
  return SolveDeltaK(member, TrialPass(idleOfTables, IdleClearOfGreyTables(lastFlexWord)),
                     FinalPass);
}

// The code tables of chip ids 12 and 17 fill the dm words from 2048 on. Their idle time reads
// the black-time block up to B + 187 (the segment count there is at most 66 entries + 2, read
// up to B + count + 66), the row words up to 1024 + 6 (k - 1) and the sub-frame words
// 1408 .. 1792 + 2k - 1 of k sub-frames.
constexpr int64_t kDmFirstWordId12 = 2048;
constexpr int64_t kIdleBlockReachId12 = 188;
constexpr int64_t kLastSubFrameRunId12 = 1792;

bool IdleClearOfCodeTablesId12(uint32_t subFrames) {
  return int64_t{BLACKADDR} + kIdleBlockReachId12 <= kDmFirstWordId12 &&
         kLastSubFrameRunId12 + 2 * int64_t{subFrames} <= kDmFirstWordId12;
}

// The 9931 idle-time test reads the row words 1024 + 8i .. + 2 of every sub-frame step i;
// steps past this many reach the dm tables from word 2048 on.
constexpr uint64_t kStepsBelowDm9931 = 128;

// SolveWithTrials whose trial passes keep the plan of the first (KeptPlan) and its scan
// program and register block while the selected candidate and summary stay (KeptScanBuild):
// the 9929-group members, whose selection rebuilds them after every re-plan.
template <typename F>
DeltaKOutcome SolveWithKeptScanTrials(const DeltaKMember& member, F idleOfTables) {
  const KeptScanBuild keptScanBuild;
  KeptPlan keptPlan;
  const bool greyTablesToFinal = IdleClearOfGreyTables(-1);
  const auto trial = [&](double) {
    const KeptScanBuild::TrialPass keepScanBuild;
    RunTrialCalculation(
        true, greyTablesToFinal, [] { return false; }, &keptPlan);
    return idleOfTables();
  };
  return SolveDeltaK(member, trial, FinalPass);
}

// SolveWithTrials for the 9931 members. A trial pass whose idle-time test reads no dm word
// runs only the calculator's slot stages: the skipped stages write nothing else the test or
// the next pass reads (the pulse stage and the registers below word 2048 depend only on the
// pass's own inputs), and the final pass, at the last pass's value, rebuilds every table from
// them. Only where the final pass's gray-code stage finds nothing to build (so the tables of
// the last pass that built them stay) are the passes run again in full, in their order. The
// trial passes keep the scan program and register block of the first (KeptScanBuild).
template <typename F>
DeltaKOutcome SolveWithSlotTrials9931(const DeltaKMember& member, uint32_t subFrames,
                                      F idleOfTables) {
  std::vector<double> tried;  // the value of every pass, in order
  bool narrowed = false;
  const KeptScanBuild keptScanBuild;
  const auto trial = [&](double deltaK) {
    const KeptScanBuild::TrialPass keepScanBuild;
    RunTrialCalculation(true, false, [&] {
      const bool belowDm = uint64_t{subFrames} * m_DefaultPara.nRepeatNum <= kStepsBelowDm9931;
      narrowed = narrowed || belowDm;
      return belowDm;
    });
    tried.push_back(deltaK);
    return idleOfTables();
  };
  const auto final = [&] {
    FinalPass();
    if (!narrowed || LastRunRebuiltTables9931()) return;
    const double last = m_dDeltaK;
    for (const double deltaK : tried) {
      m_dDeltaK = deltaK;
      RunTrialCalculation(true);
    }
    m_dDeltaK = last;
    FinalPass();
  };
  return SolveDeltaK(member, trial, final);
}

// Lines of one frame the frame formulas walk: sub-frames x repeats x scan lines.
constexpr double kMaxFrameLines = 1048576.0;

bool FrameLinesBounded() {
  const double lines = static_cast<double>(m_DefaultPara.nSubFrames) *
                       static_cast<double>(m_DefaultPara.nRepeatNum) *
                       static_cast<double>(m_nScanNum);
  return lines <= kMaxFrameLines;
}

bool HasBlankingDivisors() {
  return m_nFieldFrequence != 0 && m_nSysClock != 0 && m_DefaultPara.nRepeatNum != 0;
}

bool IsBlankLine(const std::string& line) {
  for (char ch : line) {
    if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n' && ch != '\v' && ch != '\f') {
      return false;
    }
  }
  return true;
}

bool IsGroupedRowType9931(uint32_t rowType) {
  switch (rowType) {
    case 6:
    case 7:
    case 8:
    case 21:
    case 22:
    case 24:
    case 25: return true;
    default: return false;
  }
}

// The row types 21, 22, 24 and 25 of the 9931 (they also end a grouped solve 0.5 % lower).
bool IsLongGroupRowType9931(uint32_t rowType) {
  return rowType == 21 || rowType == 22 || rowType == 24 || rowType == 25;
}

// ---- Add-bright codes

// Column by the first slot count: 2, 3, 4, any other.
struct AddBrightRow {
  bool (*matches)(uint32_t rowType, uint32_t addBrightMode);
  uint32_t codes[4][2];
};

constexpr AddBrightRow kAddBrightRows[] = {
    {[](uint32_t t, uint32_t) { return IsLongGroupRowType9931(t); },
     {{6, 9}, {7, 10}, {8, 11}, {9, 12}}},
    {[](uint32_t, uint32_t mode) {
       const int32_t m = static_cast<int32_t>(mode);
       return m != 0 && m < 3;
     },
     {{7, 0}, {7, 0}, {8, 1}, {9, 2}}},
    {[](uint32_t, uint32_t) { return true; }, {{11, 4}, {11, 4}, {11, 4}, {11, 4}}},
};

uint32_t AddBrightColumn(int32_t firstSlotCount) {
  switch (firstSlotCount) {
    case 2: return 0;
    case 3: return 1;
    case 4: return 2;
    default: return 3;
  }
}

// ---- Dispatch

struct SolverRow {
  bool (*matches)(uint32_t chip, uint32_t version, uint32_t rowType);
  BlankingSolver solve;
  bool writesDeltaKWord;
};

// Tested from the top; the first row that matches runs.
constexpr SolverRow kSolverRows[] = {
    {[](uint32_t c, uint32_t, uint32_t t) { return c == 20 && IsGroupedRowType9931(t); },
     SolveDeltaK9931Grouped, false},
    {[](uint32_t c, uint32_t, uint32_t) { return c == 20; }, SolveDeltaK9931, false},
    {[](uint32_t c, uint32_t, uint32_t) { return c == 12 || c == 17; }, SolveDeltaKId12, true},
    {[](uint32_t c, uint32_t v, uint32_t) { return c == 8 && (v == 9 || v == 10); },
     SolveDeltaK9935v9, true},
    {[](uint32_t c, uint32_t, uint32_t) { return c == 8; }, SolveDeltaK9935, true},
    {[](uint32_t c, uint32_t v, uint32_t) {
       return (c == 6 && v == 5) || ((c == 4 || c == 10) && v == 8);
     },
     SolveDeltaK9930v5, true},
    {[](uint32_t c, uint32_t, uint32_t) { return c == 6; }, SolveDeltaK9930, true},
    {[](uint32_t c, uint32_t, uint32_t) { return c == 5; }, SolveDeltaK9961, true},
    {[](uint32_t c, uint32_t, uint32_t) { return c == 7 || c == 11 || c == 9; }, SolveDeltaKId7,
     true},
    {[](uint32_t c, uint32_t, uint32_t) { return c == 4 || c == 10; }, SolveDeltaKId4, true},
};

const SolverRow* FindSolverRow(uint32_t chip, uint32_t version, uint32_t rowType) {
  for (const SolverRow& row : kSolverRows) {
    if (row.matches(chip, version, rowType)) return &row;
  }
  return nullptr;
}

}  // namespace

// ---- Start value and iteration

double ReadBlackStartValue() {
  platform::LineReader reader(m_strAppFolder + "black.txt");
  std::string line;
  // Like "%lf", the number may follow blank lines; the first other text decides.
  while (reader.Next(line)) {
    if (IsBlankLine(line)) continue;
    double value = 0.0;
    if (!platform::ParseDouble(line.c_str(), &value) || !std::isfinite(value)) break;
    return value;
  }
  return kDeltaKStartDefault;
}

DeltaKOutcome RunDeltaKIteration(double start, double target, StopRules rules,
                                 const IdleTimeFn& idleAt) {
  m_dDeltaK = start;
  double lo = start;
  double hi = start;
  bool bisecting = false;
  bool below = false;
  uint32_t equalCount = 0;
  double previous = kPreviousIdleStart;
  DeltaKOutcome out{DeltaKStop::kPassCap, 0.0, start, 0, start};
  double tried = start;
  while (out.passes < kMaxDeltaKPasses) {
    tried = m_dDeltaK;
    out.lastTried = tried;
    const double idle = idleAt(tried);
    ++out.passes;
    out.idle = idle;
    if (idle > 0.0) out.lastGood = tried;

    if (rules == StopRules::kStartBelow) {
      // A start that already leaves too little idle time: walk up while it does not fall.
      if (tried == start && idle <= target) below = true;
      if (idle <= target && below) {
        if (tried == start) previous = idle;
        if (previous > idle) {
          m_dDeltaK -= kWalkStep;
          out.stop = DeltaKStop::kStepBack;
          return out;
        }
        if (m_dDeltaK > kWalkLimit) {
          m_dDeltaK = kWalkRestart;
          out.stop = DeltaKStop::kGiveUp;
          return out;
        }
        m_dDeltaK += kWalkStep;
        previous = idle;
        continue;
      }
      below = false;
    }

    // Counts every pass of the call that repeats the pass before, consecutive or not.
    if (idle == previous && ++equalCount >= kRepeatStopCount) {
      out.stop = DeltaKStop::kRepeat;
      return out;
    }
    previous = idle;
    if (target < idle && idle - target < kIdleWindowNs) {
      out.stop = DeltaKStop::kWindow;
      return out;
    }
    if (idle <= target) {
      hi = m_dDeltaK;
      m_dDeltaK = (m_dDeltaK + lo) / 2;
      bisecting = true;
    } else {
      lo = m_dDeltaK;
      m_dDeltaK = bisecting ? (m_dDeltaK + hi) / 2 : m_dDeltaK + kBisectUpStep;
    }
  }
  // Without a stop the value of the last pass stays, as its tables are the ones computed.
  m_dDeltaK = tried;
  return out;
}

DeltaKOutcome SolveDeltaK(const DeltaKMember& member, const IdleTimeFn& idleAt,
                          const FinalPassFn& finalPass) {
  if (!HasBlankingDivisors()) return {DeltaKStop::kNotRun, 0.0, m_dDeltaK, 0};
  if (member.end == EndCorrection::kKbStep) {
    m_nKbWhole = 0;
    m_nKbRest = 0;
  }
  const double start = member.readsStartFile ? ReadBlackStartValue() : kDeltaKStartDefault;
  const DeltaKOutcome out = RunDeltaKIteration(start, member.target, member.rules, idleAt);
  if (finalPass && out.passes > 0) {
    const double next = m_dDeltaK;
    m_dDeltaK = out.lastTried;
    finalPass();
    m_dDeltaK = next;
  }
  const bool settled = out.stop == DeltaKStop::kWindow || out.stop == DeltaKStop::kRepeat;
  switch (member.end) {
    case EndCorrection::kNone: break;
    case EndCorrection::kScale0995:
      if (settled) m_dDeltaK *= 0.995;
      break;
    case EndCorrection::kMinus0013:
      if (out.stop == DeltaKStop::kWindow) m_dDeltaK -= 0.013;
      break;
    case EndCorrection::kKbStep:
      // A repeat stop in negative idle time falls back to the last value that left some.
      if (out.stop == DeltaKStop::kRepeat && out.idle < 0.0) m_dDeltaK = out.lastGood;
      CalcKb(member.rowChipCode, out.idle);
      if (settled) m_dDeltaK -= 0.0001;
      break;
  }
  return out;
}

// ---- Members

int32_t SolveDeltaKId4() {
  const BlankingCallInputs call = TakeBlankingCallInputs();
  SolveWithTrials({true, kTarget400us, StopRules::kPlain, EndCorrection::kNone, 0},
                  [&] { return IdleTimeNs(FrameClocksId4(call), true); });
  return 0;
}

int32_t SolveDeltaKId7() {
  const BlankingCallInputs call = TakeBlankingCallInputs();
  // The idle time reads four flexible OE words per sub-frame.
  const int64_t lastFlexWord = int64_t{FLEXOEADDR} + 4 * int64_t{call.subFrames} + 3;
  SolveWithTrials(
      {true, kTarget400us, StopRules::kStartBelow, EndCorrection::kNone, 0},
      [&] { return IdleTimeNs(FrameClocksId7(call), false); }, lastFlexWord);
  return 0;
}

int32_t SolveDeltaK9930() {
  const BlankingCallInputs call = TakeBlankingCallInputs();
  SolveWithKeptScanTrials({true, kTarget400us, StopRules::kStartBelow, EndCorrection::kNone, 0},
                          [&] { return IdleTimeNs(FrameClocks9930(call), false); });
  return 0;
}

int32_t SolveDeltaK9931Grouped() {
  const BlankingCallInputs call = TakeBlankingCallInputs();
  const EndCorrection end =
      IsLongGroupRowType9931(m_n9739Mode) ? EndCorrection::kScale0995 : EndCorrection::kNone;
  SolveWithSlotTrials9931({false, kTarget100us, StopRules::kStartBelow, end, 0}, call.subFrames,
                          [&] {
                            uint32_t code1 = 0;
                            uint32_t code2 = 0;
                            GetAddBrightCodes9931(&code1, &code2);
                            return IdleTimeNs(FrameClocks9931(call, code1), true);
                          });
  return 0;
}

int32_t SolveDeltaK9931() {
  constexpr uint32_t kLastAddWord = 7;
  const BlankingCallInputs call = TakeBlankingCallInputs();
  SolveWithSlotTrials9931({false, kTarget100us, StopRules::kStartBelow, EndCorrection::kNone, 0},
                          call.subFrames,
                          [&] { return IdleTimeNs(FrameClocks9931(call, kLastAddWord), true); });
  return 0;
}

int32_t SolveDeltaK9930v5() {
  const BlankingCallInputs call = TakeBlankingCallInputs();
  const bool paired = IsPairedRowType(m_n9739Mode);
  const DeltaKMember member =
      paired
          ? DeltaKMember{true, kTarget400us, StopRules::kPlain, EndCorrection::kNone, 0}
          : DeltaKMember{true, kTarget400us, StopRules::kStartBelow, EndCorrection::kMinus0013, 0};
  SolveWithKeptScanTrials(member, [&] { return IdleTimeNs(FrameClocks9930v5(call), true); });
  return 0;
}

int32_t SolveDeltaK9961() {
  const BlankingCallInputs call = TakeBlankingCallInputs();
  SolveWithTrials({true, kTarget400us, StopRules::kPlain, EndCorrection::kNone, 0},
                  [&] { return IdleTime9961(FrameClocks9961(call)); });
  return 0;
}

int32_t SolveDeltaKId12() {
  const BlankingCallInputs call = TakeBlankingCallInputs();
  SolveDeltaK({true, kTarget40us, StopRules::kPlain, EndCorrection::kKbStep,
               static_cast<uint32_t>(call.rowChipCode)},
              TrialPass([&] { return IdleTimeId12(FrameClocksId12(call)); },
                        IdleClearOfCodeTablesId12(call.subFrames)),
              FinalPass);
  return 0;
}

int32_t SolveDeltaK9935v9() {
  const BlankingCallInputs call = TakeBlankingCallInputs();
  SolveWithTrials({true, kTarget100us, StopRules::kPlain, EndCorrection::kNone, 0},
                  [&] { return IdleTime9935v9(FrameClocks9935v9(call)); });
  return 0;
}

int32_t SolveDeltaK9935() {
  // The paired single-line decoder has no blanking solve on this chip.
  if (m_n9739Mode == 2) return 0;
  const BlankingCallInputs call = TakeBlankingCallInputs();
  SolveWithTrials({true, kTarget400us, StopRules::kPlain, EndCorrection::kNone, 0},
                  [&] { return IdleTimeNs(FrameClocks9935(call), false); });
  return 0;
}

// ---- Add-bright codes, dispatch and word 1013

uint32_t GetAddBrightCodes9931(uint32_t* code1, uint32_t* code2) {
  const int32_t firstSlots = m_nDefaultIndex < kMaxRefreshCandidates
                                 ? m_RefreshRateList[m_nDefaultIndex].Mode9931.nHighBits
                                 : 0;
  for (const AddBrightRow& row : kAddBrightRows) {
    if (!row.matches(m_n9739Mode, m_n9931AddBrightMode)) continue;
    const uint32_t* codes = row.codes[AddBrightColumn(firstSlots)];
    if (code1 != nullptr) *code1 = codes[0];
    if (code2 != nullptr) *code2 = codes[1];
    break;
  }
  return 0;
}

BlankingSolver SelectBlankingSolver(uint32_t chip, uint32_t version, uint32_t rowType) {
  const SolverRow* row = FindSolverRow(chip, version, rowType);
  return row != nullptr ? row->solve : nullptr;
}

void WriteDeltaKWord() { SetMainWord(kDeltaKWord, TruncLow16(m_dDeltaK * kDeltaKWordScale)); }

namespace {
uint32_t g_oneSolveScopes = 0;
bool g_solveDue = false;
}  // namespace

OneBlankingSolve::OneBlankingSolve() { ++g_oneSolveScopes; }

OneBlankingSolve::~OneBlankingSolve() {
  if (--g_oneSolveScopes != 0 || !g_solveDue) return;
  g_solveDue = false;
  calcBlack();
}

uint32_t calcBlack() {
  if (g_oneSolveScopes != 0) {
    g_solveDue = true;
    return 0;
  }
  const SolverRow* row = FindSolverRow(nchipID, m_nVersionID, m_n9739Mode);
  if (row == nullptr) return 0;
  // The frame formulas walk every line of the frame on every pass; timing values no plan
  // gives (a stale decode of another chip's image) would keep the solver for minutes.
  if (FrameLinesBounded()) row->solve();
  if (row->writesDeltaKWord) WriteDeltaKWord();
  return 0;
}

}  // namespace lp
