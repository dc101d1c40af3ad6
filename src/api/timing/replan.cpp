// Re-planning with the current timing state.
#include "api/timing/replan.h"

#include <algorithm>
#include <iterator>

#include "core/chip_groups.h"
#include "core/image.h"
#include "core/timing_state.h"
#include "params/timing.h"
#include "timingplan/candidate_undo.h"
#include "timingplan/refresh_plan.h"

namespace lp {
namespace {

constexpr double kPlanOffsetA = 12.0;
constexpr double kPlanOffsetB = 0.0;

// Counterpart of CurrentPlanSettings; a setting added to PlanSettings has to be handled in both,
// or a trial plan would leave it changed.
void StorePlanSettings(const PlanSettings& s) {
  m_nShiftLen = s.shiftLen;
  m_nScanNum = s.scan;
  m_nSysClock = s.sysClock;
  fre = s.divider;
  m_nFieldFrequence = s.fieldFrequency;
}

}  // namespace

bool HasIpBlock() { return MainWord(0) != 0; }

int32_t PlanRefreshWith(uint32_t shiftLen, double divider) {
  return calcRefreshRate(shiftLen, m_nScanNum, static_cast<double>(m_nSysClock), divider,
                         kPlanOffsetA, kPlanOffsetB, m_nFieldFrequence);
}

int32_t PlanRefresh() { return PlanRefreshWith(m_nShiftLen, fre); }

// Copies the whole table, not just the counted records, together with the count and the special
// mode, so that Restore brings back a consistent set.
CandidateTableCopy::CandidateTableCopy()
    : list_(std::begin(m_RefreshRateList), std::end(m_RefreshRateList)),
      count_(m_nRefreshRateNum),
      specialMode_(m_nSpecialRefreshMode) {}

void CandidateTableCopy::Restore() const {
  std::copy(list_.begin(), list_.end(), m_RefreshRateList);
  m_nRefreshRateNum = count_;
  m_nSpecialRefreshMode = specialMode_;
}

PlanSettings CurrentPlanSettings() {
  // The values must follow the field order of PlanSettings; most share one type, so a swapped pair
  // would still compile.
  return {m_nShiftLen, m_nScanNum, m_nSysClock, fre, m_nFieldFrequence};
}

bool PlanKeepsCandidate(const PlanSettings& trial) {
  // Only the planner runs in between, so the undo keeps just the records it overwrites.
  const CandidatePlanUndo undo;
  const PlanSettings stored = CurrentPlanSettings();
  StorePlanSettings(trial);
  // The planner writes the candidate table, so its result is kept in a local before the settings
  // and the table are put back.
  const bool fits = PlanRefresh() > 0;
  StorePlanSettings(stored);
  undo.Restore();
  return fits;
}

}  // namespace lp
