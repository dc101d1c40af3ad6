// What the planning rules of the chip families share: the planner's inputs, the list they
// fill, the line-budget fields, and the rules themselves (one per family).
#pragma once

#include <cstdint>

#include "core/numeric.h"
#include "core/refresh_rate_para.h"
#include "core/timing_state.h"
#include "timingplan/candidate_undo.h"

namespace lp {

struct PlanInput {
  uint32_t nShiftLen;
  uint32_t nScan;
  double dSysClock;  // MHz
  double fre;        // system clocks per shift clock
  double dOffsetA;
  double dOffsetB;
  uint32_t nFrameRate;  // Hz
  double dClockHz;      // dSysClock x 1e6
  // False when the scan count, field frequency, clock or divider is 0: no row can fit.
  bool bUsable;
};

// The candidates of one planner run, written in place into m_RefreshRateList.
class CandidateSink {
 public:
  // The record the current row fills: the one at index count, or a spare record once the list
  // is full (a fitting row beyond the last place is dropped).
  RefreshRatePara& Next() {
    return count_ < firstUnkept_ ? m_RefreshRateList[count_] : NextUnkept();
  }
  // The record filled last becomes a candidate.
  void Keep() {
    if (count_ < kMaxRefreshCandidates) ++count_;
  }
  uint32_t Count() const { return count_; }

 private:
  // A record at or past firstUnkept_: the spare one past the list, or a list record that an
  // open trial-plan undo keeps before its first write.
  RefreshRatePara& NextUnkept() {
    if (count_ >= kMaxRefreshCandidates) return spare_;
    KeepCandidateRecords(count_);
    firstUnkept_ = count_ + 1;
    return m_RefreshRateList[count_];
  }

  uint32_t count_ = 0;
  uint32_t firstUnkept_ = CandidateUndoOpen() ? 0 : kMaxRefreshCandidates;
  RefreshRatePara spare_;
};

// Signed 32-bit division, the divisor not 0; INT32_MIN / -1 wraps as the hardware would.
constexpr int32_t DivI32(int32_t a, int32_t b) {
  if (b == -1) return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
  return a / b;
}

// Row-decoder types that drive three scan lines per row: the scan count is tripled.
constexpr bool IsTripledRowType(uint32_t rowType) {
  return rowType == 2 || rowType == 10 || rowType == 11;
}

// Usable clocks per slot line for a line budget B and use factor u.
inline void SetLineBudget(RefreshRatePara& rec, double budget, double use, uint32_t usePercent) {
  rec.dLineClocks = budget * use;
  rec.nLineClocks = static_cast<uint32_t>(TruncI32(budget * use));
  rec.nUsePercent = usePercent;
}

// Family rules; each walks its table and fills the sink.
void PlanFieldMap9950(const PlanInput& in, CandidateSink& out);
void PlanFieldMap6853(const PlanInput& in, CandidateSink& out);
void PlanFieldMap9953(const PlanInput& in, CandidateSink& out);
void PlanFieldMap9958(const PlanInput& in, CandidateSink& out);
void Plan9937(const PlanInput& in, CandidateSink& out);
void Plan9931(const PlanInput& in, CandidateSink& out);
void Plan9935(const PlanInput& in, CandidateSink& out);
void PlanSlotMode(const PlanInput& in, CandidateSink& out);
void PlanGeneric(const PlanInput& in, CandidateSink& out);
void PlanPwmB(const PlanInput& in, CandidateSink& out);
void PlanPwm5(const PlanInput& in, CandidateSink& out);
void PlanPwm4(const PlanInput& in, CandidateSink& out);

}  // namespace lp
