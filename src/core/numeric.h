// Numeric conversions shared by every computation: the one double-to-integer truncation
// (defined for every input) and exact powers of two.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

namespace lp {

// Truncates toward zero into the integer type T; NaN gives 0, values outside T saturate.
template <typename T>
constexpr T TruncTo(double v) {
  static_assert(std::numeric_limits<T>::is_integer);
  if (v != v) return 0;
  constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
  // max() + 1 is a power of two and so exact in double.
  constexpr double hiExclusive = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
  if (v <= lo) return std::numeric_limits<T>::min();
  if (v >= hiExclusive) return std::numeric_limits<T>::max();
  return static_cast<T>(v);
}

constexpr int32_t TruncI32(double v) { return TruncTo<int32_t>(v); }
constexpr uint32_t TruncU32(double v) { return TruncTo<uint32_t>(v); }
constexpr int64_t TruncI64(double v) { return TruncTo<int64_t>(v); }

// Truncated to i32 (saturating), then the low 16 bits: 66000 is stored as 464.
constexpr uint16_t TruncLow16(double v) {
  return static_cast<uint16_t>(static_cast<uint32_t>(TruncI32(v)) & 0xFFFFu);
}

// a / b for a divisor taken from state, an image or a file: 0 when b is 0, and the largest
// value where a signed quotient would overflow (the smallest value divided by -1).
template <typename T>
constexpr T DivOrZero(T a, T b) {
  static_assert(std::numeric_limits<T>::is_integer);
  if (b == 0) return 0;
  if constexpr (std::numeric_limits<T>::is_signed) {
    if (a == std::numeric_limits<T>::min() && b == -1) return std::numeric_limits<T>::max();
  }
  return a / b;
}

// Signed 32-bit division by a divisor taken from state, an image or a file: a zero divisor
// gives 0, INT32_MIN / -1 wraps to INT32_MIN.
constexpr int32_t SafeDivI32(int32_t a, int32_t b) {
  if (b == 0) return 0;
  if (b == -1) return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
  return a / b;
}

// 2.0 raised to an integer exponent, exactly (0 below the subnormal range, +inf above 1023).
inline double Pow2i(int32_t e) {
  if (e > 1023) return std::numeric_limits<double>::infinity();
  if (e < -1074) return 0.0;
  if (e >= -1022) {
    const uint64_t bits = static_cast<uint64_t>(e + 1023) << 52;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }
  const uint64_t bits = uint64_t{1} << (e + 1074);  // subnormal
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

}  // namespace lp
