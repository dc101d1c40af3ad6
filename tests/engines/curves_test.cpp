// The power-law grey curve with a minimum step and the PQ curve.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

#include "engines/gamma_curve_6619.h"
#include "engines/pq_curve.h"
#include "engines/state.h"
#include "params/timing.h"

namespace lp {
namespace {

// The 0xBEEF fill keeps an entry the builder skips from looking like a computed zero.
std::array<uint16_t, 256> Curve(double gamma, int32_t start, int32_t step, int32_t max) {
  std::array<uint16_t, 256> out;
  out.fill(0xBEEF);
  BuildGammaCurve6619(gamma, start, step, max, out.data());
  return out;
}

TEST(BuildGammaCurve6619, LinearCurveCountsUp) {
  const auto out = Curve(1.0, 1, 1, 255);
  for (int k = 0; k < 256; ++k) ASSERT_EQ(out[k], k);
  EXPECT_EQ(m_dCurveGamma, 1.0);
}

TEST(BuildGammaCurve6619, TheCurveStopsAtItsMaximum) {
  struct Case {
    const char* name;
    double gamma;
    int32_t start, step, max;
    int32_t firstAtMax;  // first entry equal to max; 0: somewhere before the last
  };
  // With steps of 300 the sum reaches 1 + 300 * 219 = 65701 by entry 220, which would wrap to 165
  // in 16 bits. The last row adds two values of 2147483647, more than int32_t can hold.
  const Case cases[] = {
      {"start above max", 2.2, 150, 1, 100, 1},
      {"sum above 65535", 2.2, 1, 300, 65535, 0},
      {"no 32-bit wrap", 2.2, std::numeric_limits<int32_t>::max(),
       std::numeric_limits<int32_t>::max(), 60000, 1},
  };
  for (const Case& c : cases) {
    const auto out = Curve(c.gamma, c.start, c.step, c.max);
    EXPECT_EQ(out[0], 0) << c.name;
    for (int k = 1; k < 256; ++k) {
      ASSERT_GE(out[k], out[k - 1]) << c.name << " " << k;  // never wraps to a small value
      if (c.firstAtMax > 0 && k >= c.firstAtMax) {
        ASSERT_EQ(out[k], c.max) << c.name << " " << k;
      }
    }
    // For a firstAtMax of 0 this is the one check that the maximum is reached.
    EXPECT_EQ(out[255], c.max) << c.name;
    EXPECT_EQ(m_dCurveGamma, c.gamma);
  }
}

TEST(BuildGammaCurve6619, StepsAreAtLeastTheMinimum) {
  const auto out = Curve(2.8, 3, 5, 65535);
  EXPECT_EQ(out[1], 3);
  // The loop begins at 2 because the step into entry 1 is the start value 3, below the minimum of
  // 5.
  for (int k = 2; k < 256; ++k) ASSERT_GE(out[k] - out[k - 1], 5) << k;
}

TEST(BuildGammaCurve6619, NullTableStillRecordsTheGamma) {
  BuildGammaCurve6619(1.7, 1, 1, 255, nullptr);
  EXPECT_EQ(m_dCurveGamma, 1.7);
}

TEST(BuildPqCurve, RunsFromZeroToThePeak) {
  ASSERT_EQ(BuildPqCurve(65535, 16.0, 4.0, &m_PqCurve), 0);
  const PqCurve& r = m_PqCurve;
  EXPECT_EQ(r.nPqPeak, 65535u);
  EXPECT_EQ(r.dPqFirstStep, 16.0);
  EXPECT_EQ(r.dPqMinStep, 4.0);
  EXPECT_EQ(r.nPqTable[0], 0u);
  EXPECT_EQ(r.nPqTable[1023], 65535u);
  EXPECT_EQ(r.dPqStep[1], 16.0);
  EXPECT_GT(r.dPqLevel[1023], 65534.0);  // the law reaches the peak at the top level
  // Scaling the summed steps so that their total lands on the peak scales the minimum step too: a
  // total of 131070 would turn 4 into 2.
  const double rise = 4.0 * 65535.0 / r.dPqSum[1023];
  for (int i = 2; i < 1024; ++i) {
    ASSERT_GE(r.dPqStep[i], 4.0) << i;
    // The added 1.0 allows for what is lost when levels become whole numbers.
    ASSERT_GE(r.nPqTable[i] + 1.0, r.nPqTable[i - 1] + rise) << i;
  }
}

TEST(BuildPqCurve, AFirstStepOfZeroKeepsLevelOneAtZero) {
  ASSERT_EQ(BuildPqCurve(65535, 0.0, 1.0, &m_PqCurve), 0);
  EXPECT_EQ(m_PqCurve.nPqTable[1], 0u);
  EXPECT_GT(m_PqCurve.nPqTable[2], 0u);
}

TEST(BuildPqCurve, ACurveWithoutStepsGivesAZeroTable) {
  // The leftover 7 proves that the table is really overwritten. With every step 0 the total is 0
  // as well, so there is nothing to scale to a peak.
  m_PqCurve.nPqTable[500] = 7;
  ASSERT_EQ(BuildPqCurve(0, 0.0, 0.0, &m_PqCurve), 0);
  for (uint32_t i = 0; i < kPqLevels; ++i) ASSERT_EQ(m_PqCurve.nPqTable[i], 0u) << i;
}

TEST(BuildPqCurve, NullRecordIsRefused) { EXPECT_EQ(BuildPqCurve(65535, 1.0, 1.0, nullptr), -1); }

}  // namespace
}  // namespace lp
