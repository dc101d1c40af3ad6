// Six-decimal doubles in the range the writer formats in integers (|v| below 10^12), against
// printf's "%f": both ends of the range, rounding across every decimal carry, ties, tiny and
// subnormal values of both signs, and a spread of magnitudes with random mantissas.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "platform/text_writer.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::SandboxTest;

std::vector<double> RangeValues() {
  // clang-format off
  std::vector<double> v = {1e12, -1e12, std::nextafter(1e12, 0.0), -std::nextafter(1e12, 0.0),
                           999999999999.9999, 0.9999995, 0.99999949999999, 9.9999995, 99999.9999995,
                           0.0000005, -0.0000005, 0.00000049999999999, 1e-7, -1e-7, 1e-300, -1e-300,
                           std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::min(), std::ldexp(1.0, -54), std::ldexp(1.0, -53),
                           std::ldexp(3.0, -55), 65535.0, 8191.5, 0.1, 0.2, 0.3, 1.0 / 3.0, 2.0 / 3.0};
  // clang-format on
  // Every tie k/128 and its neighbours for small k.
  for (int k = -300; k <= 300; ++k) {
    const double t = k / 128.0;
    v.push_back(t);
    v.push_back(std::nextafter(t, 1e9));
    v.push_back(std::nextafter(t, -1e9));
  }
  // Random mantissas at every binary magnitude from 2^-60 up to the limit.
  uint64_t state = 0x9E3779B97F4A7C15ull;
  for (int e = -60; e <= 39; ++e) {
    for (int i = 0; i < 200; ++i) {
      state ^= state << 13;
      state ^= state >> 7;
      state ^= state << 17;
      const double m = 1.0 + static_cast<double>(state >> 12) / 4503599627370496.0;  // [1, 2)
      const double x = std::ldexp(m, e);
      if (x < 1e12) v.push_back((state & 1u) != 0 ? -x : x);
    }
  }
  return v;
}

TEST_F(SandboxTest, FixedDoublesBelowTheIntegerLimitGiveTheTextOfPrintf) {
  const std::vector<double> values = RangeValues();
  std::string expected;
  {
    platform::TextWriter out(sandbox_.File("f.txt").string(), "wb");
    for (const double v : values) {
      out.Fixed(v);
      out.Write(" ");
      char text[400];
      std::snprintf(text, sizeof text, "%f ", v);
      expected += text;
    }
  }
  EXPECT_EQ(sandbox_.ReadFile("f.txt"), expected);
}

}  // namespace
}  // namespace lp
