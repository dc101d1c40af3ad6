// Re-planning after a timing change: calcRefreshRate with the current timing state, the planning
// offsets 12.0 and 0.0 and the field frequency.
#pragma once

#include <cstdint>
#include <vector>

#include "core/refresh_rate_para.h"

namespace lp {

// Plans with m_nShiftLen, m_nScanNum, m_nSysClock, fre and m_nFieldFrequence; returns the
// candidate count.
int32_t PlanRefresh();

// Plans as PlanRefresh, with a shift length and a divider that are not stored yet.
int32_t PlanRefreshWith(uint32_t shiftLen, double divider);

// A chip has an IP block when image word 0 is not 0.
bool HasIpBlock();

// The candidate table as one plan left it, to be put back when a later plan fails.
class CandidateTableCopy {
 public:
  CandidateTableCopy();
  void Restore() const;

 private:
  std::vector<RefreshRatePara> list_;
  uint32_t count_;
  uint32_t specialMode_;
};

// The settings a plan reads.
struct PlanSettings {
  uint32_t shiftLen;
  uint32_t scan;
  uint32_t sysClock;
  double divider;
  uint32_t fieldFrequency;
};

// The settings as they are stored now.
PlanSettings CurrentPlanSettings();

// Plans on trial with other settings, then puts the settings and the candidate table back; true
// when a candidate fits. A setter asks before it changes anything, so that a value no timing
// fits is refused and the library keeps a plan it can generate from.
bool PlanKeepsCandidate(const PlanSettings& trial);

}  // namespace lp
