// The bit-weight count of the generic chips: the cells of the selected candidate's field-mode
// bit sequence that show each weight.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/field_schedule.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "subframe/field/field_schedule_build.h"
#include "timingplan/refresh_plan_cases.h"

namespace lp {
namespace {

TEST(CountBitWeightUse, CountsTheCellsOfTheSelectedRecord) {
  nchipID = 0;
  ASSERT_GT(Plan({16, 1, 1e6, 1.0, 24}), 0);
  // Candidate 38 is row 38: 2 bits per group, 30 groups, 60 cells.
  uint32_t index = 0;
  while (m_RefreshRateList[index].nModeId != 38) ++index;
  auto holder = std::make_unique<FieldSchedule>();
  FieldSchedule& schedule = *holder;
  schedule.nPlanIndex = static_cast<int32_t>(index);
  CountBitWeightUse(&schedule);
  EXPECT_EQ(schedule.nSlotCount[15], 20);
  EXPECT_EQ(schedule.nSlotCount[14], 10);
  EXPECT_EQ(schedule.nSlotCount[13], 10);
  EXPECT_EQ(schedule.nSlotCount[12], 5);
  EXPECT_EQ(schedule.nSlotCount[0], 1);
  int32_t total = 0;
  for (int32_t n : schedule.nSlotCount) total += n;
  EXPECT_EQ(total, 60);

  // An index outside the list reads nothing and leaves the counts.
  schedule.nSlotCount[0] = -5;
  schedule.nPlanIndex = static_cast<int32_t>(kMaxRefreshCandidates);
  CountBitWeightUse(&schedule);
  schedule.nPlanIndex = -1;
  CountBitWeightUse(&schedule);
  EXPECT_EQ(schedule.nSlotCount[0], -5);

  // A record past the current plan's count is stale: no candidate.
  m_nRefreshRateNum = index;
  schedule.nPlanIndex = static_cast<int32_t>(index);
  CountBitWeightUse(&schedule);
  EXPECT_EQ(schedule.nSlotCount[0], -5);
}

}  // namespace
}  // namespace lp
