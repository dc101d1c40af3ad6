// The kept PQ levels: curves of other peaks and steps built in between leave a curve what its
// first build, on fresh levels, gave.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engines/pq_curve.h"

namespace lp {
namespace {

// The arguments of one BuildPqCurve call; two asks count as the same when all three are equal.
struct CurveAsk {
  uint32_t peak;
  double firstStep;
  double minStep;
};

// The name becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores.
struct AskSequence {
  std::string name;
  std::vector<CurveAsk> asks;
};

// Every field, doubles by their bits.
bool SameCurve(const PqCurve& a, const PqCurve& b) {
  // Compared field by field because padding bytes could differ between equal curves. By their
  // bits, 0.0 and -0.0 are different, which == would miss.
  return std::memcmp(a.dPqLevel, b.dPqLevel, sizeof a.dPqLevel) == 0 &&
         std::memcmp(a.dPqStep, b.dPqStep, sizeof a.dPqStep) == 0 &&
         std::memcmp(a.dPqSum, b.dPqSum, sizeof a.dPqSum) == 0 &&
         std::memcmp(a.nPqTable, b.nPqTable, sizeof a.nPqTable) == 0 && a.nPqPeak == b.nPqPeak &&
         std::memcmp(&a.dPqFirstStep, &b.dPqFirstStep, sizeof(double)) == 0 &&
         std::memcmp(&a.dPqMinStep, &b.dPqMinStep, sizeof(double)) == 0;
}

class PqLevelsKeptTest : public testing::TestWithParam<AskSequence> {};

TEST_P(PqLevelsKeptTest, EachCurveIsItsFirstBuild) {
  std::vector<std::pair<CurveAsk, PqCurve>> first;  // the first build of each ask
  for (const CurveAsk& ask : GetParam().asks) {
    PqCurve curve = {};
    ASSERT_EQ(BuildPqCurve(ask.peak, ask.firstStep, ask.minStep, &curve), 0);
    bool seen = false;
    for (const auto& [a, c] : first) {
      // Exact comparison of doubles is enough here, as repeated asks come from the same literals.
      if (a.peak == ask.peak && a.firstStep == ask.firstStep && a.minStep == ask.minStep) {
        seen = true;
        EXPECT_TRUE(SameCurve(c, curve))
            << "peak " << ask.peak << " steps " << ask.firstStep << ", " << ask.minStep;
      }
    }
    // Only the first build is stored, so later ones are held against it and not against their
    // predecessor; a slow drift would show.
    if (!seen) first.emplace_back(ask, curve);
  }
}

// Each sequence must repeat at least one ask with a different one in between, or nothing is
// compared.
INSTANTIATE_TEST_SUITE_P(
    Sequences, PqLevelsKeptTest,
    testing::Values(AskSequence{"OtherPeakBetween",
                                {{65535, 16.0, 4.0}, {4095, 16.0, 4.0}, {65535, 16.0, 4.0}}},
                    AskSequence{"OtherStepsBetween",
                                {{65535, 16.0, 4.0}, {65535, 2.0, 1.0}, {65535, 16.0, 4.0}}},
                    AskSequence{
                        "PeakZeroBetween",
                        {{1000, 3.0, 0.5}, {0, 3.0, 0.5}, {1000, 3.0, 0.5}, {0, 3.0, 0.5}}}),
    [](const testing::TestParamInfo<AskSequence>& info) { return info.param.name; });

}  // namespace
}  // namespace lp
