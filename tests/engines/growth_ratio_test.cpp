// The growth ratio of the segment splits: the halving that stops once its midpoint repeats
// gives the ratio of all 64 halvings, whatever the answers of the fill test.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engines/growth_ratio.h"

namespace lp {
namespace {

// All 64 halvings, as the splits have always run them.
double FullHalvings(const std::function<bool(double)>& fills) {
  double lo = 1.0;
  double hi = 3.0;
  double rho = 0.0;
  for (int32_t i = 0; i < 64; ++i) {
    rho = (lo + hi) / 2.0;
    if (fills(rho)) {
      hi = rho;
    } else {
      lo = rho;
    }
  }
  return rho;
}

struct FillCase {
  std::string name;
  std::function<bool(double)> fills;
};

class GrowthRatioTest : public testing::TestWithParam<FillCase> {};

TEST_P(GrowthRatioTest, GivesTheRatioOfAllHalvings) {
  const FillCase& c = GetParam();
  int32_t tries = 0;
  const double rho = GrowthRatio([&](double r) {
    ++tries;
    return c.fills(r);
  });
  EXPECT_EQ(std::bit_cast<uint64_t>(rho), std::bit_cast<uint64_t>(FullHalvings(c.fills)));
  EXPECT_LE(tries, 64);
}

// A sum of grown widths against an OE time, as the splits test it.
std::function<bool(double)> GrownSum(double first, int32_t count, double time) {
  return [=](double r) {
    double sum = 0.0;
    double w = first;
    for (int32_t k = 0; k < count; ++k) {
      w = w * r;
      sum = sum + w;
    }
    return !(sum < time);
  };
}

INSTANTIATE_TEST_SUITE_P(
    Fills, GrowthRatioTest,
    testing::Values(
        FillCase{"AlwaysFills", [](double) { return true; }},
        FillCase{"NeverFills", [](double) { return false; }},
        FillCase{"AtOnePointFive", [](double r) { return r >= 1.5; }},
        FillCase{"JustAboveTwo", [](double r) { return r >= std::nextafter(2.0, 3.0); }},
        FillCase{"JustBelowThree", [](double r) { return r >= std::nextafter(3.0, 1.0); }},
        FillCase{"JustAboveOne", [](double r) { return r > 1.0; }},
        // Not monotone: the halving follows whatever it is told.
        FillCase{"ByLastMantissaBit",
                 [](double r) { return (std::bit_cast<uint64_t>(r) & 1u) != 0; }},
        FillCase{"GrownWidths", GrownSum(4.0, 40, 5000.0)},
        FillCase{"GrownWidthsShort", GrownSum(12.0, 3, 80.0)},
        FillCase{"NaNTime", GrownSum(4.0, 10, std::nan(""))}),
    [](const testing::TestParamInfo<FillCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lp
