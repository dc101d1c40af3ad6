// Level codes: golden values of the float code (plain and exponent-limited), the 3072-entry
// level index and its inverse, the 1024-level compression and the 12-bit level code.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/level_code.h"

namespace lp {
namespace {

struct FloatCase {
  const char* name;
  double v;
  int32_t code;
};

class FloatCodeTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatCodeTest, Encodes) { EXPECT_EQ(EncodeFloatCode(GetParam().v), GetParam().code); }

// The code holds a mantissa in bits 0..9, the size of the exponent in bits 10..13 and its negative
// sign in bit 14. 1.0 is 512 x 2^(-9), so 9 x 1024 + 512 = 9728; 1024.0 is 512 x 2^1, so 16384 +
// 1024 + 512 = 17920. Values that no exponent brings into 512..1023 give 1.
const FloatCase kFloatCases[] = {
    {"One", 1.0, 9728},
    {"Half", 0.5, 10752},
    {"Three", 3.0, 8960},
    {"MantissaBottom", 512.0, 512},
    {"MantissaTop", 1023.9, 1023},
    {"FirstNegativeExponent", 1024.0, 17920},
    {"HundredThousand", 100000.0, 24333},
    {"Smallest", 0.015625, 15872},
    {"Largest", 33554431.9, 32767},
    {"TooSmall", 0.01, 1},
    {"TooLarge", 33554432.0, 1},
    {"Zero", 0.0, 1},
    {"Negative", -1.0, 1},
    {"NaN", std::numeric_limits<double>::quiet_NaN(), 1},
    {"Infinity", std::numeric_limits<double>::infinity(), 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, FloatCodeTest, ::testing::ValuesIn(kFloatCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A code stands for m x 2^(-e) with m in 512..1023: decoding it brackets the value.
TEST(FloatCode, DecodedCodeBracketsTheValue) {
  // The factor 1.37 is below 2, so the walk meets each power-of-two interval of the range, and
  // with it each exponent.
  for (double v = 0.015625; v < 33554432.0; v *= 1.37) {
    const int32_t code = EncodeFloatCode(v);
    const int32_t m = code & 1023;
    const int32_t e = ((code >> 10) & 15) * ((code & 16384) ? -1 : 1);
    ASSERT_GE(m, 512) << v;
    ASSERT_EQ(code >> 15, 0) << v;
    const double scale = e >= 0 ? 1.0 / static_cast<double>(1 << e) : static_cast<double>(1 << -e);
    EXPECT_LE(m * scale, v);
    EXPECT_GT((m + 1) * scale, v);
  }
}

struct ClampedCase {
  const char* name;
  double v;
  int32_t code;
};

class FloatCodeClampedTest : public ::testing::TestWithParam<ClampedCase> {};

TEST_P(FloatCodeClampedTest, EncodesWithTheCallersLimits) {
  EXPECT_EQ(EncodeFloatCodeClamped(GetParam().v, 12, 3), GetParam().code);
}

constexpr int32_t kExponentMinus3 = 16384 + 3 * 1024;

// The limits are 12 and 3. 0.1 would take exponent 13 for a mantissa of 819; held to 12 it has
// 409, so 12288 + 409 = 12697. 10000.0 / 8 is 1250, which is past 1023 and is added unmasked, so
// it runs into the exponent bits.
const ClampedCase kClampedCases[] = {
    {"PositiveExponentLimited", 0.1, 12697},
    {"Unlimited", 1.0, 9728},
    {"NegativeInRange", 5000.0, kExponentMinus3 + 625},
    {"NegativeTop", 8191.9, kExponentMinus3 + 1023},
    {"MantissaSpills", 8192.0, kExponentMinus3 + 1024},
    {"MantissaSpillsFurther", 10000.0, kExponentMinus3 + 1250},
    {"NoExponentFits", 0.001, 1},
    {"NaN", std::numeric_limits<double>::quiet_NaN(), 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, FloatCodeClampedTest, ::testing::ValuesIn(kClampedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FloatCodeClamped, WideLimitsMatchThePlainCode) {
  for (double v : {0.015625, 0.1, 1.0, 3.0, 512.0, 1024.0, 100000.0, 33554431.9, 0.01}) {
    EXPECT_EQ(EncodeFloatCodeClamped(v, 15, 15), EncodeFloatCode(v)) << v;
  }
}

TEST(FloatCodeClamped, ExtremeLimitsAreDefined) {
  // Limits no caller passes; the result only has to be computed without overflow.
  for (int32_t limit : {INT32_MIN, -1, 0, INT32_MAX}) {
    for (double v : {0.1, 10000.0}) {
      (void)EncodeFloatCodeClamped(v, limit, limit);
    }
  }
  EXPECT_EQ(EncodeFloatCodeClamped(0.1, 0, 0), 0);  // exponent 0: mantissa 0.1 truncates to 0
  // Bit 14 is set even though the exponent is 0, and the mantissa 10000 is added whole.
  EXPECT_EQ(EncodeFloatCodeClamped(10000.0, 0, 0), 16384 + 10000);
}

// Below 512 the index is the value; above, each doubling of the value takes 256 indexes. 100000
// lies in the range from 65536, whose step is 256: 2304 + 34464 / 256 = 2438. From 524288 up the
// index stays at 3071.
TEST(LevelIndex3072, GoldenValues) {
  const struct {
    int32_t v;
    int32_t index;
  } kCompress[] = {{511, 511},     {512, 512},     {1023, 767},       {1024, 768}, {100000, 2438},
                   {524287, 3071}, {524288, 3071}, {INT32_MAX, 3071}, {-5, -5},    {0, 0}};
  for (const auto& c : kCompress) EXPECT_EQ(CompressGray(c.v), c.index) << c.v;

  // From 512 on the level is 256 + index % 256, shifted left by index / 256 - 1: 2438 = 9 x 256 +
  // 134 gives 390 << 8 = 99840.
  const struct {
    int32_t index;
    int32_t level;
  } kDecode[] = {
      {0, 0},        {511, 511},         {512, 512}, {767, 1022},        {768, 1024},
      {2438, 99840}, {3071, 511 * 1024}, {-7, -7},   {256 * 33 + 5, 261}};  // the shift count 32 is taken mod 32
  for (const auto& c : kDecode) EXPECT_EQ(DecodeLevelIndex3072(c.index), c.level) << c.index;
}

TEST(LevelIndex3072, AnyIndexDecodesWithoutOverflow) {
  for (int32_t i : {INT32_MIN, -1, 8191, 8192, 8193, INT32_MAX}) (void)DecodeLevelIndex3072(i);
}

TEST(LevelIndex3072, RoundTrips) {
  for (int32_t i = 0; i < 3072; ++i) ASSERT_EQ(CompressGray(DecodeLevelIndex3072(i)), i) << i;
  // Each value lies between the level of its index and the level of the next index.
  for (int32_t v = 0; v < 0x80000; ++v) {
    const int32_t i = CompressGray(v);
    ASSERT_LE(DecodeLevelIndex3072(i), v) << v;
    // 3071 is the last index CompressGray gives, so it has no next level to compare with.
    if (i < 3071) {
      ASSERT_GT(DecodeLevelIndex3072(i + 1), v) << v;
    }
  }
}

// The step grows to 2 from 256, to 4 from 768 and to 8 from 1792: 1791 gives 512 + 1023 / 4 = 767.
TEST(CompressLevel1024, GoldenValues) {
  const struct {
    int32_t v;
    int32_t code;
  } kCases[] = {{0, 0},      {255, 255},   {256, 256},   {767, 511},        {768, 512}, {1791, 767},
                {1792, 768}, {3839, 1023}, {3840, 1023}, {INT32_MAX, 1023}, {-9, -9}};
  for (const auto& c : kCases) EXPECT_EQ(CompressLevel1024(c.v), c.code) << c.v;
}

// Bits 9..11 hold a shift k and bits 0..8 the value shifted right by k: 1024 has k = 2, so 2 x 512
// + 256 = 1280. 65536 would need k = 8, which three bits cannot hold, and gives 0.
TEST(LevelCode12, GoldenValues) {
  const struct {
    int32_t v;
    int32_t code;
  } kCases[] = {{0, 0},        {511, 511}, {512, 768},     {1023, 1023}, {1024, 1280},
                {65535, 4095}, {65536, 0}, {INT32_MAX, 0}, {-3, -3}};
  for (const auto& c : kCases) EXPECT_EQ(EncodeLevelCode12(c.v), c.code) << c.v;
}

TEST(LevelCode12, DecodedCodeIsTheValueWithItsLowBitsDropped) {
  for (int32_t v = 0; v < 65536; ++v) {
    const int32_t code = EncodeLevelCode12(v);
    const int32_t k = (code >> 9) & 7;
    ASSERT_EQ(code >> 12, 0) << v;
    ASSERT_EQ((code & 511) << k, v & ~((1 << k) - 1)) << v;
    // A mantissa of at least 256 shows that k is the smallest shift that fits.
    if (k >= 1) {
      ASSERT_GE(code & 511, 256) << v;
    }
  }
}

}  // namespace
}  // namespace lp
