// The refresh-rate planner: turns the display settings into the list of refresh candidates
// the selected chip can run (m_RefreshRateList, m_nRefreshRateNum), and its helpers.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/pwm_mode_record.h"
#include "core/refresh_rate_para.h"

namespace lp {

// Rebuilds the candidate list of the selected chip for these settings: shift length, scan
// count, system clock (MHz), system clocks per shift clock, the two line offsets (only the
// generic chips use them) and the field frequency (Hz). Returns the candidate count, also
// stored in m_nRefreshRateNum.
int32_t calcRefreshRate(uint32_t nShiftLen, uint32_t nScan, double dSysClock, double fre,
                        double dOffsetA, double dOffsetB, uint32_t nFrameRate);

// The plan of one blanking solve, kept between its trial passes. Within a solve a trial pass
// changes only m_dDeltaK and what the OE calculation writes, and the planner reads neither; of
// the list the calculation changes only the selected candidate (it prepares its PWM-mode
// record). So a pass whose arguments are those of the kept plan (doubles compared by their
// bits) restores the selected record and the count as the plan left them instead of planning
// again. The record starts empty with this object and is dropped with it (one solve; a load or
// iniDLL6619 cannot fall inside).
class KeptPlan {
 public:
  // calcRefreshRate, or the kept plan of the same arguments.
  int32_t Plan(uint32_t nShiftLen, uint32_t nScan, double dSysClock, double fre, double dOffsetA,
               double dOffsetB, uint32_t nFrameRate);

 private:
  void RestoreSelected();

  struct Args {
    uint32_t shiftLen, scan, frameRate;
    uint64_t sysClock, fre, offsetA, offsetB;  // the bits of the doubles
    bool operator==(const Args&) const = default;
  };
  bool valid_ = false;
  Args args_{};
  uint32_t count_ = 0;
  std::vector<RefreshRatePara> records_;  // entries 0 .. count_ (the last one when in the list)
};

// Segment counts (bits per group) the generic chips can show: 2..8 and 13.
bool IsSegmentCountAllowed(uint32_t h);

// The planner behind an input record: keeps a copy of the input in m_RefreshCalcInput, plans,
// and writes one summary per candidate into out (room for kMaxRefreshCandidates) and the
// count into *count. Returns 0. The second argument is not used.
int32_t CalcRefreshRateList(const RefreshCalcInput* input, const void* unused, DefaultPara* out,
                            uint32_t* count);

// The PWM-mode table that chip ids 4, 5, 6 and 10 plan from, end row included.
std::span<const PwmModeRecord> GetModeTableForChip(uint32_t chipId);

// 1 when the fix value lets mode id take part in the plan, else 0 (refreshes the fix state).
int32_t IsFixValueModeAllowed(uint32_t modeId);

}  // namespace lp
