// Re-planning with the current timing state.
#include "api/timing/replan.h"

#include "core/chip_groups.h"
#include "params/timing.h"
#include "core/image.h"
#include "core/refresh_plan.h"

namespace lp {

constexpr double kPlanOffsetA = 12.0;
constexpr double kPlanOffsetB = 0.0;

bool HasIpBlock() { return MainWord(0) != 0; }

int32_t PlanRefreshWith(uint32_t shiftLen, double divider) {
  return calcRefreshRate(shiftLen, m_nScanNum, static_cast<double>(m_nSysClock), divider,
                         kPlanOffsetA, kPlanOffsetB, m_nFieldFrequence);
}

int32_t PlanRefresh() { return PlanRefreshWith(m_nShiftLen, fre); }

}  // namespace lp
