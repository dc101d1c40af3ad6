// The library's own pow, log, sin and cos: against glibc on a million arguments each (every
// result equals glibc's or is closer to the exact value, decided by a __float128 evaluation),
// the special values of pow as the C standard gives them, and exact powers of two.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/math.h"

namespace lp {
namespace {

using platform::Cos;
using platform::Log;
using platform::Pow;
using platform::Sin;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

constexpr int32_t kArgumentCount = 1000000;

uint64_t Bits(double x) {
  uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

// ------------------------------------------------------- __float128 reference values
// Plain series in binary128 (113-bit) arithmetic: about 2^-110 relative, far finer than the
// half ulp of a double that decides which of two neighbouring doubles is nearer.
using Quad = __float128;

Quad QAbs(Quad q) { return q < 0 ? -q : q; }

// 2 atanh(s) = log((1 + s) / (1 - s)) for |s| <= 0.18.
Quad Q2Atanh(Quad s) {
  const Quad s2 = s * s;
  Quad term = s;
  Quad sum = s;
  for (int32_t k = 1; k < 80; ++k) {
    term *= s2;
    sum += term / (2 * k + 1);
  }
  return 2 * sum;
}

Quad QLn2() {
  static const Quad ln2 = Q2Atanh(Quad(1) / 3);
  return ln2;
}

Quad QLog(double x) {
  int e = 0;
  double m = std::frexp(x, &e);  // exact
  if (m < 0.7071067811865476) {
    m *= 2.0;
    --e;
  }
  const Quad qm = m;
  return Q2Atanh((qm - 1) / (qm + 1)) + Quad(e) * QLn2();
}

Quad QExp(Quad t) {
  const double kd = std::nearbyint(static_cast<double>(t / QLn2()));
  const Quad r = t - Quad(kd) * QLn2();
  Quad term = 1;
  Quad sum = 1;
  for (int32_t n = 1; n < 40; ++n) {
    term = term * r / n;
    sum += term;
  }
  const int32_t k = static_cast<int32_t>(kd);
  return sum * Quad(std::ldexp(1.0, k / 2)) * Quad(std::ldexp(1.0, k - k / 2));
}

Quad QPow(double x, double y) { return QExp(Quad(y) * QLog(x)); }

// pi/2 as four doubles (to 2^-217), so that x - k pi/2 loses nothing in binary128.
constexpr double kHalfPi[4] = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54, -0x1.f1976b7ed8fbcp-110,
                               0x1.4cf98e804177dp-164};

Quad QSinOrCos(double x, bool cosine) {
  const double kd = std::nearbyint(x / kHalfPi[0]);
  Quad r = Quad(x) - Quad(kd) * Quad(kHalfPi[0]);
  for (int32_t i = 1; i < 4; ++i) r -= Quad(kd) * Quad(kHalfPi[i]);
  Quad s = r, c = 1, term = r;
  for (int32_t n = 2; n < 60; n += 2) {  // term runs through r^n / n!
    term = term * r / n;
    c += (n / 2) % 2 == 1 ? -term : term;
    term = term * r / (n + 1);
    s += (n / 2) % 2 == 1 ? -term : term;
  }
  const int32_t quadrant = (static_cast<int32_t>(std::fmod(kd, 4.0)) + 4 + (cosine ? 1 : 0)) % 4;
  const Quad values[4] = {s, c, -s, -c};
  return values[quadrant];
}

// ----------------------------------------------------------------------- comparison

// How the library's results compare with the runtime's on a set of arguments.
struct Tally {
  int64_t equal = 0;
  int64_t closer = 0;  // differs, and is nearer the exact value than the runtime's
  int64_t worse = 0;   // differs, and is not nearer
};

struct Case {
  double x;
  double y;  // pow only
};

using Evaluate = std::function<double(const Case&)>;
using Reference = std::function<Quad(const Case&)>;

Tally CompareWithRuntime(const std::string& name, const std::vector<Case>& cases,
                         const Evaluate& ours, const Evaluate& runtime, const Reference& exact) {
  Tally t;
  int32_t reported = 0;
  for (const Case& c : cases) {
    const double a = ours(c);
    const double b = runtime(c);
    if (Bits(a) == Bits(b)) {
      ++t.equal;
      continue;
    }
    const Quad q = exact(c);
    if (QAbs(Quad(a) - q) < QAbs(Quad(b) - q)) {
      ++t.closer;
    } else {
      ++t.worse;
      if (reported++ < 10) {
        ADD_FAILURE() << name << "(" << std::hexfloat << c.x << ", " << c.y << ") = " << a
                      << ", the runtime's " << b << " is nearer " << static_cast<double>(q);
      }
    }
  }
  std::cout << name << ": " << cases.size() << " arguments, " << t.equal << " equal to glibc, "
            << t.closer << " closer to the exact value, " << t.worse << " worse\n";
  testing::Test::RecordProperty(name + "_equal", std::to_string(t.equal));
  testing::Test::RecordProperty(name + "_closer", std::to_string(t.closer));
  testing::Test::RecordProperty(name + "_worse", std::to_string(t.worse));
  return t;
}

// Uniform doubles in [0, 1) from a fixed-seed generator.
class Uniform {
 public:
  explicit Uniform(uint64_t seed) : gen_(seed) {}
  double operator()() { return static_cast<double>(gen_() >> 11) * 0x1p-53; }

 private:
  std::mt19937_64 gen_;
};

TEST(MathAgainstRuntime, PowOverGammaRanges) {
  // Bases in [0, 65536] (half of them in [0, 1], as the normalised grey levels of the gamma
  // curves), exponents in [0.1, 10].
  Uniform u(1);
  std::vector<Case> cases;
  for (int32_t i = 0; i < kArgumentCount; ++i) {
    const double base = i % 2 == 0 ? u() : u() * 65536.0;
    cases.push_back({base, 0.1 + u() * 9.9});
  }
  const Tally t = CompareWithRuntime(
      "pow", cases, [](const Case& c) { return Pow(c.x, c.y); },
      [](const Case& c) { return std::pow(c.x, c.y); },
      [](const Case& c) { return QPow(c.x, c.y); });
  EXPECT_EQ(t.worse, 0);
}

TEST(MathAgainstRuntime, LogOverPositiveRange) {
  // (0, 1e9]: a third uniform, a third spread over the binades from 2^-40, a third near 1.
  Uniform u(2);
  std::vector<Case> cases;
  for (int32_t i = 0; i < kArgumentCount; ++i) {
    double x = 0.0;
    switch (i % 3) {
      case 0: x = 1e9 - u() * 1e9; break;
      case 1: x = std::ldexp(1.0 + u(), -40 + static_cast<int32_t>(u() * 70.0)); break;
      default: x = 1.0 + (u() - 0.5) * std::ldexp(1.0, -static_cast<int32_t>(u() * 40.0)); break;
    }
    cases.push_back({x, 0.0});
  }
  const Tally t = CompareWithRuntime(
      "log", cases, [](const Case& c) { return Log(c.x); },
      [](const Case& c) { return std::log(c.x); }, [](const Case& c) { return QLog(c.x); });
  EXPECT_EQ(t.worse, 0);
}

// Angles in [-2 pi, 2 pi], with the doubles nearest the multiples of pi/2 and their
// neighbours, where the result is smallest.
std::vector<Case> Angles(uint64_t seed) {
  Uniform u(seed);
  std::vector<Case> cases;
  for (int32_t i = 0; i < kArgumentCount; ++i)
    cases.push_back({(u() * 2.0 - 1.0) * 6.283185307179586, 0.0});
  for (int32_t k = -4; k <= 4; ++k) {
    const double m = k * kHalfPi[0];
    for (double x : {std::nextafter(m, -kInf), m, std::nextafter(m, kInf)})
      cases.push_back({x, 0.0});
  }
  return cases;
}

TEST(MathAgainstRuntime, SinOverTwoTurns) {
  const Tally t = CompareWithRuntime(
      "sin", Angles(3), [](const Case& c) { return Sin(c.x); },
      [](const Case& c) { return std::sin(c.x); },
      [](const Case& c) { return QSinOrCos(c.x, false); });
  EXPECT_EQ(t.worse, 0);
}

TEST(MathAgainstRuntime, CosOverTwoTurns) {
  const Tally t = CompareWithRuntime(
      "cos", Angles(4), [](const Case& c) { return Cos(c.x); },
      [](const Case& c) { return std::cos(c.x); },
      [](const Case& c) { return QSinOrCos(c.x, true); });
  EXPECT_EQ(t.worse, 0);
}

TEST(MathAgainstRuntime, SinAndCosUpToTheReductionLimit) {
  Uniform u(5);
  std::vector<Case> cases;
  for (int32_t i = 0; i < kArgumentCount / 10; ++i)
    cases.push_back({(u() * 2.0 - 1.0) * 50000.0, 0.0});
  EXPECT_EQ(CompareWithRuntime(
                "sin_wide", cases, [](const Case& c) { return Sin(c.x); },
                [](const Case& c) { return std::sin(c.x); },
                [](const Case& c) { return QSinOrCos(c.x, false); })
                .worse,
            0);
  EXPECT_EQ(CompareWithRuntime(
                "cos_wide", cases, [](const Case& c) { return Cos(c.x); },
                [](const Case& c) { return std::cos(c.x); },
                [](const Case& c) { return QSinOrCos(c.x, true); })
                .worse,
            0);
}

// ------------------------------------------------------------------- special values

struct PowSpecial {
  double x;
  double y;
  double expected;  // compared bit for bit (the sign of zeros too); any NaN matches NaN
};

void ExpectSameValue(double got, double expected, const std::string& what) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(got)) << what << " = " << got;
  } else {
    EXPECT_EQ(Bits(got), Bits(expected))
        << what << " = " << std::hexfloat << got << ", expected " << expected;
  }
}

TEST(MathSpecialValues, PowAsTheCStandardGivesIt) {
  const PowSpecial table[] = {
      // y = 0 and x = 1 give 1 whatever the other argument is, NaN too.
      {kNaN, 0.0, 1.0},
      {kNaN, -0.0, 1.0},
      {-kInf, 0.0, 1.0},
      {1.0, kNaN, 1.0},
      {1.0, -kInf, 1.0},
      {kNaN, 1.0, kNaN},
      {2.0, kNaN, kNaN},
      // y = 1 gives x itself.
      {0.3, 1.0, 0.3},
      {-65535.0, 1.0, -65535.0},
      {0x1p-1074, 1.0, 0x1p-1074},
      // Infinite exponents.
      {-1.0, kInf, 1.0},
      {-1.0, -kInf, 1.0},
      {0.5, kInf, 0.0},
      {0.5, -kInf, kInf},
      {-0.5, kInf, 0.0},
      {2.0, kInf, kInf},
      {2.0, -kInf, 0.0},
      {-2.0, -kInf, 0.0},
      {0.0, kInf, 0.0},
      {0.0, -kInf, kInf},
      // Zero bases: signed for odd integer exponents (a curve's start level 0 gives pow(0, 1/g)).
      {0.0, 3.0, 0.0},
      {-0.0, 3.0, -0.0},
      {-0.0, 2.0, 0.0},
      {-0.0, 0.5, 0.0},
      {0.0, 1.0 / 2.2, 0.0},
      {0.0, -3.0, kInf},
      {-0.0, -3.0, -kInf},
      {-0.0, -2.0, kInf},
      {-0.0, -0.5, kInf},
      // Infinite bases (a ratio with a zero divisor).
      {kInf, 1.0 / 14, kInf},
      {kInf, -0.5, 0.0},
      {-kInf, 3.0, -kInf},
      {-kInf, 2.0, kInf},
      {-kInf, 0.5, kInf},
      {-kInf, -3.0, -0.0},
      {-kInf, -2.0, 0.0},
      {-kInf, -0.5, 0.0},
      // Negative bases: NaN for non-integer exponents (a PQ curve's p - c1 below 0), signed
      // by the parity of integer ones.
      {-0.1, 6.277463904582548, kNaN},
      {-8.0, 1.0 / 3, kNaN},
      {-2.0, 3.0, -8.0},
      {-2.0, -3.0, -0.125},
      {-2.0, 2.0, 4.0},
      {-1.0, 3.0, -1.0},
      {-1.0, 1e300, 1.0},
      {-3.0, 1e300, kInf},
      {-0.5, 1e300, 0.0},
      // Overflow and underflow, the smallest subnormal and the halfway case below it.
      {10.0, 400.0, kInf},
      {10.0, -400.0, 0.0},
      {-10.0, 401.0, -kInf},
      {-10.0, -401.0, -0.0},
      {2.0, 1023.0, 0x1p1023},
      {2.0, 1024.0, kInf},
      {2.0, -1074.0, 0x1p-1074},
      {0.5, 1074.0, 0x1p-1074},
      {2.0, -1075.0, 0.0},
      {0x1p-538, 2.0, 0.0},
      {1e-300, 0.5, std::sqrt(1e-300)},
  };
  for (const PowSpecial& s : table) {
    std::ostringstream what;
    what << "Pow(" << s.x << ", " << s.y << ")";
    ExpectSameValue(Pow(s.x, s.y), s.expected, what.str());
  }
}

TEST(MathSpecialValues, PowOfPowersOfTwoIsExact) {
  for (int32_t n = -1074; n <= 1023; ++n) {
    ASSERT_EQ(Pow(2.0, n), std::ldexp(1.0, n)) << n;
    ASSERT_EQ(Pow(0.5, -n), std::ldexp(1.0, n)) << n;
  }
  // 2^a raised to m/4 whenever a m / 4 is an integer.
  for (int32_t a = -30; a <= 30; ++a) {
    for (int32_t m = -160; m <= 160; ++m) {
      if (a == 0 || (a * m) % 4 != 0) continue;
      ASSERT_EQ(Pow(std::ldexp(1.0, a), m / 4.0), std::ldexp(1.0, a * m / 4)) << a << " " << m;
    }
  }
}

TEST(MathSpecialValues, LogAtTheEdges) {
  ExpectSameValue(Log(1.0), 0.0, "Log(1)");
  ExpectSameValue(Log(0.0), -kInf, "Log(0)");
  ExpectSameValue(Log(-0.0), -kInf, "Log(-0)");
  ExpectSameValue(Log(-1.0), kNaN, "Log(-1)");
  ExpectSameValue(Log(-kInf), kNaN, "Log(-inf)");
  ExpectSameValue(Log(kInf), kInf, "Log(inf)");
  ExpectSameValue(Log(kNaN), kNaN, "Log(NaN)");
  for (double x : {0x1p-1074, 0x1.8p-1060, 0x1p-1022, 0x1.fffffffffffffp1023, 2.0, 0.5, 10.0}) {
    ExpectSameValue(Log(x), std::log(x), "Log of an edge value");
  }
}

TEST(MathSpecialValues, SinAndCosAtTheEdges) {
  ExpectSameValue(Sin(0.0), 0.0, "Sin(0)");
  ExpectSameValue(Sin(-0.0), -0.0, "Sin(-0)");
  ExpectSameValue(Cos(-0.0), 1.0, "Cos(-0)");
  ExpectSameValue(Sin(0x1p-1074), 0x1p-1074, "Sin(smallest subnormal)");
  ExpectSameValue(Sin(-0x1p-30), -0x1p-30, "Sin(-2^-30)");
  ExpectSameValue(Cos(0x1p-30), 1.0, "Cos(2^-30)");
  for (double x : {kInf, -kInf, kNaN}) {
    ExpectSameValue(Sin(x), kNaN, "Sin of a non-finite value");
    ExpectSameValue(Cos(x), kNaN, "Cos of a non-finite value");
  }
  // Beyond the reduction limit: finite, on the unit circle, and no hang.
  for (double x : {50001.0, -1e6, 1e10, 1e22, -1e300, 0x1.fffffffffffffp1023}) {
    const double s = Sin(x);
    const double c = Cos(x);
    ASSERT_TRUE(std::isfinite(s) && std::isfinite(c)) << x;
    EXPECT_LE(std::fabs(s), 1.0) << x;
    EXPECT_NEAR(s * s + c * c, 1.0, 1e-15) << x;
  }
}

}  // namespace
}  // namespace lp
