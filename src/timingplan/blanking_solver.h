// The blanking-time solver of the older column drivers (chip ids 4 to 20): calcBlack chooses
// m_dDeltaK so that the idle time the register timing leaves in a frame lands just above the
// chip's target, and keeps it x 10000 in image word 1013.
#pragma once

#include <cstdint>
#include <functional>

namespace lp {

// Runs the solver of the selected chip and writes image word 1013 (not for chip id 20).
// Returns 0.
uint32_t calcBlack();

// While one of these exists, calcBlack only notes that a solve is due; when the outermost one
// ends, a due solve runs once. For a setter that re-solves after each of several steps, where
// every solve starts afresh and the last one overwrites all that the earlier ones wrote, and
// no step reads what a solve wrote.
class OneBlankingSolve {
 public:
  OneBlankingSolve();
  ~OneBlankingSolve();
  OneBlankingSolve(const OneBlankingSolve&) = delete;
  OneBlankingSolve& operator=(const OneBlankingSolve&) = delete;
};

// The solvers behind calcBlack; each changes m_dDeltaK and returns 0.
int32_t SolveDeltaKId4();          // chip ids 4 and 10, not version 8
int32_t SolveDeltaKId7();          // chip ids 7, 9 and 11
int32_t SolveDeltaK9930();         // chip id 6, not version 5
int32_t SolveDeltaK9931Grouped();  // chip id 20, row types 6, 7, 8, 21, 22, 24, 25
int32_t SolveDeltaK9931();         // chip id 20, other row types
int32_t SolveDeltaK9930v5();       // chip id 6 version 5, 4 and 10 version 8
int32_t SolveDeltaK9961();         // chip id 5
int32_t SolveDeltaKId12();         // chip ids 12 and 17
int32_t SolveDeltaK9935v9();       // chip id 8, versions 9 and 10
int32_t SolveDeltaK9935();         // chip id 8, other versions

using BlankingSolver = int32_t (*)();
// The solver calcBlack runs for this chip, IP version and row-decoder type (null: none).
BlankingSolver SelectBlankingSolver(uint32_t chip, uint32_t version, uint32_t rowType);

// The two add-bright codes of the 9931 by row-decoder type, add-bright mode and the first
// slot count of the selected candidate. A null pointer is skipped. Returns 0.
uint32_t GetAddBrightCodes9931(uint32_t* code1, uint32_t* code2);

// image word 1013 = the low 16 bits of trunc(m_dDeltaK x 10000).
void WriteDeltaKWord();

// ---- The iteration every solver shares

constexpr double kDeltaKStartDefault = 0.1;
constexpr double kIdleWindowNs = 30000.0;    // width of the window above the target
constexpr uint32_t kMaxDeltaKPasses = 1000;  // the iteration gives up with the last value
constexpr uint32_t kRepeatStopCount = 10;    // passes whose idle time equals the one before

// The first number of "black.txt" in the application folder, else 0.1 (also for a value that
// is not finite).
double ReadBlackStartValue();

// Plain rules bisect from the start; start-below rules first walk m_dDeltaK up while a start
// that leaves too little idle time keeps doing so.
enum class StopRules : uint8_t { kPlain, kStartBelow };

enum class DeltaKStop : uint8_t {
  kWindow,    // the idle time landed in the window
  kRepeat,    // ten passes repeated the idle time of the pass before
  kStepBack,  // the start-below walk saw the idle time fall and stepped back
  kGiveUp,    // the start-below walk passed 2.0 and restarted at 0.1
  kPassCap,   // kMaxDeltaKPasses passes without a stop; the last value stays
  kNotRun,    // a field frequency, system clock or repeat count of 0
};

// What the member does after the iteration stops.
enum class EndCorrection : uint8_t {
  kNone,
  kScale0995,  // x 0.995 after a window or repeat stop
  kMinus0013,  // - 0.013 after a window stop
  kKbStep,     // chip ids 12, 17: the last good value on a repeat stop with negative idle
               // time, then CalcKb and - 0.0001
};

struct DeltaKMember {
  bool readsStartFile;  // start from "black.txt" (else 0.1)
  double target;        // T0, ns
  StopRules rules;
  EndCorrection end;
  uint32_t rowChipCode;  // passed to CalcKb
};

struct DeltaKOutcome {
  DeltaKStop stop;
  double idle;      // of the last pass, ns
  double lastGood;  // the last value whose pass left positive idle time (first: the start)
  uint32_t passes;
  double lastTried = 0.0;  // the value of the last pass
};

// One pass at the given m_dDeltaK (which is also in the global): plans, calculates the OE
// tables and returns the frame's idle time in ns.
using IdleTimeFn = std::function<double(double deltaK)>;

// The iteration from the start value; leaves m_dDeltaK where it stopped.
DeltaKOutcome RunDeltaKIteration(double start, double target, StopRules rules,
                                 const IdleTimeFn& idleAt);

// The last pass once more, with what the passes leave out (its files); run at the last pass's
// value, before the end correction.
using FinalPassFn = std::function<void()>;

// A member: guards its divisors, reads its start value, iterates, runs the final pass (when
// given and a pass ran) and corrects the end.
DeltaKOutcome SolveDeltaK(const DeltaKMember& member, const IdleTimeFn& idleAt,
                          const FinalPassFn& finalPass = {});

}  // namespace lp
