// A trial plan leaves the candidate table as it found it: every record, also the stale ones
// past the count that an earlier plan left, the count and the special mode; its answer is the
// one a plan of the trial settings gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "api/timing/replan.h"
#include "core/timing_state.h"
#include "params/timing.h"
#include "support/built_in_image.h"
#include "support/sandbox.h"

namespace lp::test {
namespace {

struct PlanUndoCase {
  const char* name;
  uint32_t chip;
  // Trial shift lengths, tried in turn with the field frequency below: some fit, some leave
  // no candidate.
  std::vector<uint32_t> shiftLens;
  uint32_t fieldFrequency;  // 0: the stored one
};

const PlanUndoCase kPlanUndoCases[] = {
    {"Chip13", 13, {256, 8192, 64, 256}, 50}, {"Chip20", 20, {128, 8192, 512, 128}, 50},
    {"Chip4", 4, {256, 8192, 32, 256}, 0},    {"Chip7", 7, {256, 8192, 96, 256}, 0},
    {"Chip28", 28, {256, 8192, 128, 256}, 0},
};

std::vector<uint8_t> TableBytes() {
  std::vector<uint8_t> out(sizeof(m_RefreshRateList));
  std::memcpy(out.data(), m_RefreshRateList, out.size());
  return out;
}

class PlanUndoTest : public ::testing::TestWithParam<PlanUndoCase> {
 protected:
  Sandbox sandbox_;
};

TEST_P(PlanUndoTest, TrialPlansLeaveTheTableAndAnswerAsAPlan) {
  const PlanUndoCase& c = GetParam();
  ASSERT_EQ(iniDLL6619(c.chip), LP_OK);
  ASSERT_EQ(LoadBytes(BuiltInImage(c.chip)), LP_OK);
  ASSERT_GT(m_nRefreshRateNum, 0u);
  // Records past the count stand for what an earlier plan left there.
  for (uint32_t i = m_nRefreshRateNum; i < kMaxRefreshCandidates; ++i) {
    std::memset(&m_RefreshRateList[i], static_cast<int>(0xA0 + i % 16), sizeof(RefreshRatePara));
  }
  m_nSpecialRefreshMode = 2;
  const std::vector<uint8_t> before = TableBytes();
  const uint32_t count = m_nRefreshRateNum;

  for (const uint32_t shiftLen : c.shiftLens) {
    PlanSettings trial = CurrentPlanSettings();
    trial.shiftLen = shiftLen;
    if (c.fieldFrequency != 0) trial.fieldFrequency = c.fieldFrequency;
    const bool fits = PlanKeepsCandidate(trial);
    EXPECT_EQ(TableBytes(), before) << "shift length " << shiftLen;
    EXPECT_EQ(m_nRefreshRateNum, count) << "shift length " << shiftLen;
    EXPECT_EQ(m_nSpecialRefreshMode, 2u) << "shift length " << shiftLen;
    EXPECT_EQ(CurrentPlanSettings().shiftLen, m_nShiftLen);

    // The same question asked of a plan that stays; then the table as it was for the next.
    const uint32_t stored = m_nShiftLen;
    const uint32_t storedFrequency = m_nFieldFrequence;
    m_nFieldFrequence = trial.fieldFrequency;
    EXPECT_EQ(fits, PlanRefreshWith(shiftLen, fre) > 0) << "shift length " << shiftLen;
    m_nFieldFrequence = storedFrequency;
    EXPECT_EQ(m_nShiftLen, stored);
    std::memcpy(m_RefreshRateList, before.data(), before.size());
    m_nRefreshRateNum = count;
    m_nSpecialRefreshMode = 2;
  }
}

INSTANTIATE_TEST_SUITE_P(Chips, PlanUndoTest, ::testing::ValuesIn(kPlanUndoCases),
                         [](const ::testing::TestParamInfo<PlanUndoCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace lp::test
