// STAND-IN power function of the engines (see stand_in_math.h), built without the C runtime's
// mathematics: log by the atanh series, exp by range reduction and its Taylor series.
#include "engines/stand_in_math.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "core/numeric.h"

namespace lp::stand_in {
namespace {

constexpr double kLn2Hi = 6.93147180369123816490e-01;  // ln 2 split so k * kLn2Hi is exact
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kInvLn2 = 1.44269504088896338700e+00;
constexpr double kSqrt2 = 1.41421356237309514547e+00;
constexpr double kInf = std::numeric_limits<double>::infinity();

// Natural logarithm of a finite x > 0.
double Log(double x) {
  int32_t e = 0;
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  if (((bits >> 52) & 0x7FF) == 0) {  // subnormal: scale into the normal range
    x *= Pow2i(54);
    std::memcpy(&bits, &x, sizeof bits);
    e = -54;
  }
  e += static_cast<int32_t>((bits >> 52) & 0x7FF) - 1023;
  bits = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1023} << 52);
  double m;
  std::memcpy(&m, &bits, sizeof m);  // m in [1, 2)
  if (m > kSqrt2) {
    m *= 0.5;
    ++e;
  }
  // log m = 2 atanh(z), z = (m - 1) / (m + 1), |z| < 0.172.
  const double z = (m - 1.0) / (m + 1.0);
  const double z2 = z * z;
  double term = z;
  double sum = 0.0;
  for (int32_t k = 0; k < 40; ++k) {
    const double add = term / (2 * k + 1);
    sum += add;
    if (std::fabs(add) < 1e-18 * std::fabs(sum)) break;
    term *= z2;
  }
  return e * kLn2Hi + (2.0 * sum + e * kLn2Lo);
}

// e raised to t.
double Exp(double t) {
  if (t != t) return t;
  if (t > 709.79) return kInf;
  if (t < -745.2) return 0.0;
  const int32_t k = static_cast<int32_t>(std::floor(t * kInvLn2 + 0.5));
  const double r = (t - k * kLn2Hi) - k * kLn2Lo;  // |r| <= ln2 / 2
  double term = 1.0;
  double sum = 1.0;
  for (int32_t i = 1; i < 40; ++i) {
    term *= r / i;
    sum += term;
    if (std::fabs(term) < 1e-18 * sum) break;
  }
  // Two steps, so a result in the subnormal range is scaled once.
  const int32_t k1 = k / 2;
  return sum * Pow2i(k1) * Pow2i(k - k1);
}

bool IsInteger(double y) { return std::floor(y) == y; }

bool IsOddInteger(double y) {
  if (!IsInteger(y) || std::fabs(y) >= 9007199254740992.0) return false;
  const double half = y * 0.5;
  return std::floor(half) != half;
}

}  // namespace

double Pow(double x, double y) {
  if (y == 0.0 || x == 1.0) return 1.0;
  if (x != x || y != y) return x + y;
  if (y == 1.0) return x;
  const double ax = std::fabs(x);
  if (std::fabs(y) == kInf) {
    if (ax == 1.0) return 1.0;
    return ((ax < 1.0) == (y > 0.0)) ? 0.0 : kInf;
  }
  const bool odd = IsOddInteger(y);
  if (x == 0.0) {
    const double mag = y < 0.0 ? kInf : 0.0;
    return (odd && std::signbit(x)) ? -mag : mag;
  }
  if (ax == kInf) {
    const double mag = y < 0.0 ? 0.0 : kInf;
    return (odd && x < 0.0) ? -mag : mag;
  }
  if (x < 0.0 && !IsInteger(y)) return std::numeric_limits<double>::quiet_NaN();
  const double mag = Exp(y * Log(ax));
  return (x < 0.0 && odd) ? -mag : mag;
}

}  // namespace lp::stand_in
