// The engines' stand-in power function: special values and accuracy on the ranges the
// engines use (gamma curves on 0..1, ratios of widths).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <cstdint>

#include "engines/stand_in_math.h"

namespace lp {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(StandInPow, SpecialValues) {
  struct Case {
    double x, y, expected;
  };
  const Case cases[] = {
      {0.0, 2.2, 0.0},   {0.0, -1.0, kInf}, {5.0, 0.0, 1.0},   {1.0, 1e300, 1.0},
      {0.5, kInf, 0.0},  {2.0, kInf, kInf}, {2.0, -kInf, 0.0}, {kInf, -1.0, 0.0},
      {kInf, 0.5, kInf}, {0.37, 1.0, 0.37}, {-kInf, 3.0, -kInf}, {2.0, 1100.0, kInf},
      {2.0, -1100.0, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stand_in::Pow(c.x, c.y), c.expected) << c.x << " ^ " << c.y;
  }
  EXPECT_TRUE(std::isnan(stand_in::Pow(-8.0, 1.0 / 3.0)));
  EXPECT_TRUE(std::isnan(stand_in::Pow(std::nan(""), 2.0)));
  EXPECT_EQ(stand_in::Pow(std::nan(""), 0.0), 1.0);
  EXPECT_TRUE(std::signbit(stand_in::Pow(-0.0, 3.0)));
  // A negative base with an integer exponent takes the sign of an odd power.
  EXPECT_DOUBLE_EQ(stand_in::Pow(-2.0, 3.0), -8.0);
  EXPECT_DOUBLE_EQ(stand_in::Pow(-2.0, 2.0), 4.0);
}

// Not correctly rounded: y log x is formed in plain double precision, so the relative error
// grows with |y log x| (about 1e-15 at 2^20).
TEST(StandInPow, AccurateToAFewUlps) {
  struct Case {
    double x, y, expected;
  };
  const Case cases[] = {
      {2.0, 0.5, 1.4142135623730951},          {3.75, 0.5, 1.9364916731037085},
      {0.5, 2.2, 0.217637640824031},            {10.0, 0.3, 1.9952623149688795},
      {1.7, -3.5, 0.15610929958220446},         {1e-30, 0.5, 1e-15},
      {100.0 / 255.0, 2.2, 0.12752977781342206}, {1024.0, 0.1, 2.0},
  };
  for (const Case& c : cases) {
    const double got = stand_in::Pow(c.x, c.y);
    EXPECT_NEAR(got, c.expected, 2e-15 * c.expected) << c.x << " ^ " << c.y;
  }
  for (int32_t e = -20; e <= 20; ++e) {
    EXPECT_NEAR(stand_in::Pow(2.0, e), std::ldexp(1.0, e), 2e-15 * std::ldexp(1.0, e)) << "2^" << e;
  }
}

}  // namespace
}  // namespace lp
