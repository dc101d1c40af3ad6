// Level codes: float-like codes of grey levels, pulse counts and gains, and the compressed
// level scales of the grey tables.
#include "core/level_code.h"

#include <algorithm>

#include "core/numeric.h"

namespace lp {
namespace {

constexpr int32_t kMaxExponent = 15;
constexpr int32_t kNegativeExponentBit = 16384;

// 2^e for any exponent the clamped code can ask for; beyond +-1100 the double is 0 or inf
// either way.
double Pow2Clamped(int64_t e) {
  return Pow2i(static_cast<int32_t>(std::clamp<int64_t>(e, -1100, 1100)));
}

// The code of mantissa x (truncated) with exponent e, in the positive or the negative form.
// Computed wide so that an exponent limit far outside -15..15 still wraps instead of
// overflowing.
int32_t FloatCode(double x, int64_t e, bool negative) {
  const int64_t m = TruncI32(x);
  const int64_t code = negative ? m + 1024 * -e + kNegativeExponentBit : m + 1024 * e;
  return static_cast<int32_t>(code);  // modular
}

bool InMantissaRange(double x) { return x >= 512.0 && x < 1024.0; }

}  // namespace

int32_t EncodeFloatCode(double v) {
  int32_t result = 1;
  // At most one exponent meets the test; the loop still runs to the end.
  for (int32_t e = kMaxExponent; e >= -kMaxExponent; --e) {
    const double x = v * Pow2i(e);
    if (InMantissaRange(x)) result = FloatCode(x, e, e < 0);
  }
  return result;
}

int32_t EncodeFloatCodeClamped(double v, int32_t maxPos, int32_t maxNeg) {
  for (int32_t e = kMaxExponent; e >= -kMaxExponent; --e) {
    if (!InMantissaRange(v * Pow2i(e))) continue;
    const int64_t used =
        e >= 0 ? std::min<int64_t>(e, maxPos) : std::max<int64_t>(e, -int64_t{maxNeg});
    return FloatCode(v * Pow2Clamped(used), used, e < 0);
  }
  return 1;
}

int32_t DecodeLevelIndex3072(int32_t index) {
  if (index < 512) return index;
  const uint32_t mantissa = 256u + static_cast<uint32_t>(index % 256);
  const uint32_t shift = static_cast<uint32_t>(index / 256 - 1) & 31u;
  return static_cast<int32_t>(mantissa << shift);
}

int32_t CompressGray(int32_t v) {
  if (v < 512) return v;
  // Octave k covers 2^(k+9) .. 2^(k+10) - 1 with 256 indices.
  for (int32_t k = 0; k <= 9; ++k) {
    const int32_t low = 1 << (k + 9);
    if (v < 2 * low) return 512 + 256 * k + (v - low) / (1 << (k + 1));
  }
  return 3071;
}

int32_t CompressLevel1024(int32_t v) {
  struct Segment {
    int32_t start;  // first level of the segment
    int32_t code;   // code of that level
    int32_t step;   // levels per code
  };
  static constexpr Segment kSegments[] = {{1792, 768, 8}, {768, 512, 4}, {256, 256, 2}};
  for (const Segment& s : kSegments) {
    if (v >= s.start) return std::min(s.code + (v - s.start) / s.step, 1023);
  }
  return v;
}

int32_t EncodeLevelCode12(int32_t v) {
  for (int32_t k = 0; k <= 7; ++k) {
    if (v < (1 << (k + 9))) return (v >> k) + 512 * k;
  }
  return 0;
}

}  // namespace lp
