// Re-planning after a timing change: calcRefreshRate with the current timing state, the planning
// offsets 12.0 and 0.0 and the field frequency.
#pragma once

#include <cstdint>

namespace lp {

// Plans with m_nShiftLen, m_nScanNum, m_nSysClock, fre and m_nFieldFrequence; returns the
// candidate count.
int32_t PlanRefresh();

// Plans as PlanRefresh, with a shift length and a divider that are not stored yet.
int32_t PlanRefreshWith(uint32_t shiftLen, double divider);

// A chip has an IP block when image word 0 is not 0.
bool HasIpBlock();

}  // namespace lp
