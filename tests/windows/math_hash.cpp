// Prints one line per function of the library's own mathematics, "name hash": the FNV-1a hash
// of the result bits over a fixed argument set. Built natively and for Windows; scripts/test
// compares the two outputs, which must be identical.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/math.h"

namespace {

constexpr int32_t kCount = 1 << 18;

// A 64-bit LCG; arguments are made from its bits by exact operations only, so they are the
// same doubles on every build.
class Lcg {
 public:
  uint64_t Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return state_;
  }

 private:
  uint64_t state_ = 0x2545F4914F6CDD1Dull;
};

double FromBits(uint64_t b) {
  double d;
  std::memcpy(&d, &b, sizeof d);
  return d;
}

// m 2^e for an integer m below 2^53 (exact).
double Scaled(uint64_t m, int32_t e) {
  double d = static_cast<double>(m);
  for (; e < 0; ++e) d *= 0.5;
  for (; e > 0; --e) d *= 2.0;
  return d;
}

class Fnv1a {
 public:
  void Add(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    for (int32_t i = 0; i < 8; ++i) {
      hash_ ^= (b >> (8 * i)) & 0xFFu;
      hash_ *= 0x100000001B3ull;
    }
  }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 0xCBF29CE484222325ull;
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kSpecials[] = {0.0,
                                -0.0,
                                1.0,
                                -1.0,
                                2.0,
                                0.5,
                                -2.5,
                                kInf,
                                -kInf,
                                kNaN,
                                0x1p-1074,
                                0x1p-1022,
                                0x1.fffffffffffffp1023,
                                1e-300,
                                1e300,
                                3.0,
                                -3.0};

void Print(const char* name, const Fnv1a& h) {
  std::printf("%s %016" PRIx64 "\n", name, h.Value());
}

}  // namespace

int main() {
  using lp::platform::Cos;
  using lp::platform::Log;
  using lp::platform::Pow;
  using lp::platform::Sin;
  Lcg lcg;

  // pow: bases in [0, 65536) and [0, 1), exponents in [0.125, 10.125); then the special values.
  Fnv1a pow;
  for (int32_t i = 0; i < kCount; ++i) {
    const uint64_t a = lcg.Next() >> 11;
    const uint64_t b = (lcg.Next() >> 11) % (uint64_t{10} << 45);
    const double base = Scaled(a, i % 2 == 0 ? -37 : -53);
    pow.Add(Pow(base, 0.125 + Scaled(b, -45)));
  }
  for (double x : kSpecials) {
    for (double y : kSpecials) pow.Add(Pow(x, y));
  }
  Print("pow", pow);

  // log: (0, 2^30) uniformly, then every binade from 2^-1074 to 2^1023.
  Fnv1a log;
  for (int32_t i = 0; i < kCount; ++i) {
    const uint64_t u = lcg.Next();
    if (i % 2 == 0) {
      log.Add(Log(Scaled(u >> 11, -23)));
    } else {
      const uint64_t exponent = (u >> 52) % 2047;  // biased exponent 0..2046: subnormals too
      log.Add(Log(FromBits((exponent << 52) | (u & ((uint64_t{1} << 52) - 1)))));
    }
  }
  for (double x : kSpecials) log.Add(Log(x));
  Print("log", log);

  // sin and cos: [-8, 8), every 16th argument anywhere in the double range instead.
  Fnv1a sin;
  Fnv1a cos;
  for (int32_t i = 0; i < kCount; ++i) {
    const uint64_t u = lcg.Next();
    double x = Scaled(u >> 14, -46) - 8.0;
    if (i % 16 == 0) x = FromBits(u % (uint64_t{0x7FF} << 52) | (u & (uint64_t{1} << 63)));
    sin.Add(Sin(x));
    cos.Add(Cos(x));
  }
  for (double x : kSpecials) {
    sin.Add(Sin(x));
    cos.Add(Cos(x));
  }
  Print("sin", sin);
  Print("cos", cos);
  return 0;
}
