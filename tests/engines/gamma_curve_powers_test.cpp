// The kept powers of the computed gamma curve: every start and gamma asked for gives its own
// powers, also when another one was asked for in between.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engines/helpers_9935.h"
#include "platform/math.h"

namespace lp {
namespace {

void ExpectPowers(int64_t start, double gamma) {
  const double* powers = GammaCurvePowers(start, gamma);
  for (int64_t i : {int64_t{1}, int64_t{2}, int64_t{128}, int64_t{255}}) {
    const double x = static_cast<double>(i + start) / (static_cast<double>(start) + 255.0);
    const double expected = platform::Pow(x, gamma);
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(powers[i]))
          << "start " << start << " gamma " << gamma << " entry " << i;
    } else {
      EXPECT_EQ(powers[i], expected) << "start " << start << " gamma " << gamma << " entry " << i;
    }
  }
}

TEST(GammaCurvePowers, EachStartAndGammaGivesItsOwnPowers) {
  // In this order: a repeat, a new gamma at the same start, a new start at the same gamma, a
  // gamma whose bits differ from 2.2 only in the last place, a NaN gamma twice, then the first.
  const double nextTo22 = std::nextafter(2.2, 3.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    int64_t start;
    double gamma;
  } asks[] = {{0, 2.2},      {0, 2.2}, {0, 2.8}, {7, 2.8}, {7, 2.2},
              {7, nextTo22}, {7, nan}, {7, nan}, {0, 2.2}};
  for (const auto& a : asks) ExpectPowers(a.start, a.gamma);
}

}  // namespace
}  // namespace lp
