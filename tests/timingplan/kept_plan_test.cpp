// The plan kept between the trial passes of one solve: with the selected record changed as the
// OE calculation changes it, the same settings give the list of a fresh plan again, other
// settings give their own fresh plan, and the first settings after them theirs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/timing_state.h"
#include "ledparam.h"
#include "params/timing.h"
#include "support/built_in_image.h"
#include "support/sandbox.h"
#include "timingplan/refresh_plan.h"

namespace lp {
namespace {

struct Settings {
  uint32_t shiftLen, scan;
  double clock;
  uint32_t frameRate;
};

// The candidate count and the bytes of the candidates.
struct PlanBytes {
  uint32_t count = 0;
  std::vector<uint8_t> bytes;
  bool operator==(const PlanBytes&) const = default;
};

PlanBytes ListNow() {
  PlanBytes p;
  p.count = m_nRefreshRateNum;
  const auto* from = reinterpret_cast<const uint8_t*>(m_RefreshRateList);
  p.bytes.assign(from, from + size_t{m_nRefreshRateNum} * sizeof(RefreshRatePara));
  return p;
}

PlanBytes Fresh(const Settings& s) {
  calcRefreshRate(s.shiftLen, s.scan, s.clock, fre, 12.0, 0.0, s.frameRate);
  return ListNow();
}

PlanBytes Kept(KeptPlan& kept, const Settings& s) {
  kept.Plan(s.shiftLen, s.scan, s.clock, fre, 12.0, 0.0, s.frameRate);
  return ListNow();
}

// What a trial pass's OE calculation does to the selected record.
void ChangeSelected() {
  ASSERT_LT(m_nDefaultIndex, m_nRefreshRateNum);
  RefreshRatePara& c = m_RefreshRateList[m_nDefaultIndex];
  c.PwmMode.nPulsesPerRow += 3;
  c.PwmMode.pSlotMap = nullptr;
  c.dLineClocks += 1.0;
}

struct KeptPlanCase {
  const char* name;
  uint32_t chip;
  int32_t mode16to16;
  uint32_t otherScan;   // 0: the stored scan count
  uint32_t otherClock;  // 0: the stored clock
};

class KeptPlanTest : public ::testing::TestWithParam<KeptPlanCase> {};

TEST_P(KeptPlanTest, GivesTheFreshPlanOfEachSettings) {
  const KeptPlanCase& c = GetParam();
  test::Sandbox sandbox;
  ASSERT_EQ(test::Open(c.chip, test::BuiltInImage(c.chip)), 0u);
  ASSERT_EQ(Set16to16Mode(c.mode16to16), 0u);
  const Settings first{m_nShiftLen, m_nScanNum, static_cast<double>(m_nSysClock),
                       m_nFieldFrequence};
  Settings other = first;
  if (c.otherScan != 0) other.scan = c.otherScan;
  if (c.otherClock != 0) other.clock = c.otherClock;
  const PlanBytes freshFirst = Fresh(first);
  const PlanBytes freshOther = Fresh(other);
  ASSERT_GT(freshFirst.count, 0u);
  ASSERT_NE(freshFirst, freshOther);

  KeptPlan kept;
  EXPECT_EQ(Kept(kept, first), freshFirst);
  ChangeSelected();
  EXPECT_EQ(Kept(kept, first), freshFirst);
  ChangeSelected();
  EXPECT_EQ(Kept(kept, other), freshOther);
  ChangeSelected();
  EXPECT_EQ(Kept(kept, first), freshFirst);
}

const KeptPlanCase kKeptPlanCases[] = {
    {"Chip21Mode0OtherScan", 21, 0, 8, 0},    {"Chip21Mode2OtherClock", 21, 2, 0, 125},
    {"Chip23Mode0OtherClock", 23, 0, 0, 120}, {"Chip23Mode1OtherScan", 23, 1, 8, 0},
    {"Chip4Mode0OtherClock", 4, 0, 0, 125},   {"Chip6Mode2OtherScan", 6, 2, 8, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, KeptPlanTest, ::testing::ValuesIn(kKeptPlanCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lp
