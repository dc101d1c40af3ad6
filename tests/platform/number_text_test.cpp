// Floating-point numbers read from text: the forms "%lf" accepts, with its rounding and
// range behaviour, and the end of the number for token readers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "platform/number_text.h"

namespace lp {
namespace {

struct ParseCase {
  const char* name;
  const char* text;
  bool read;
  double value;  // compared bit for bit (the sign of zeros too); any NaN matches NaN
  int32_t used;  // characters up to the end of the number
};

class ParseDoubleTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseDoubleTest, ReadsAsScanfWould) {
  const ParseCase& c = GetParam();
  double v = -7.0;
  const char* end = nullptr;
  ASSERT_EQ(platform::ParseDouble(c.text, &v, &end), c.read);
  if (!c.read) {
    EXPECT_EQ(v, -7.0);
    EXPECT_EQ(end, nullptr);
    return;
  }
  if (std::isnan(c.value)) {
    EXPECT_TRUE(std::isnan(v));
  } else {
    uint64_t a, b;
    std::memcpy(&a, &v, 8);
    std::memcpy(&b, &c.value, 8);
    EXPECT_EQ(a, b) << std::hexfloat << v << " != " << c.value;
  }
  EXPECT_EQ(end - c.text, c.used);
  // glibc's sscanf is correctly rounded: the reference for every form it shares.
  double s = 0.0;
  if (std::sscanf(c.text, "%lf", &s) == 1 && !std::isnan(s)) {
    EXPECT_EQ(v, s);
  }
}

constexpr double kInf = std::numeric_limits<double>::infinity();
const ParseCase kCases[] = {
    {"Decimal", "0.1", true, 0.1, 3},
    {"SpacesAndSign", " \t+2.5e1x", true, 25.0, 8},
    {"Negative", "-1.5", true, -1.5, 4},
    {"NegativeZero", "-0", true, -0.0, 2},
    {"LeadingPoint", ".5", true, 0.5, 2},
    {"TrailingPoint", "7.", true, 7.0, 2},
    {"IncompleteExponent", "1.5e", true, 1.5, 3},
    {"CommaEndsTheNumber", "1,5", true, 1.0, 1},
    {"HalfwayRoundsToEven", "9007199254740993", true, 9007199254740992.0, 16},
    {"Subnormal", "4.9406564584124654e-324", true, 0x1p-1074, 23},
    {"Hexadecimal", "0x1.8p3", true, 12.0, 7},
    {"Infinity", "-Infinity", true, -kInf, 9},
    {"NaN", "nan", true, std::numeric_limits<double>::quiet_NaN(), 3},
    {"Overflow", "1e400", true, kInf, 5},
    {"NegativeOverflow", "-123456e999", true, -kInf, 11},
    {"Underflow", "1e-400", true, 0.0, 6},
    {"UnderflowBelowHalfTheSmallest", "0.000002e-318", true, 0.0, 13},
    {"NegativeUnderflow", "-1e-400", true, -0.0, 7},
    {"HexOverflow", "0x1p5000", true, kInf, 8},
    {"Empty", "", false, 0.0, 0},
    {"OnlySpaces", "   ", false, 0.0, 0},
    {"Letters", "abc", false, 0.0, 0},
    {"SignAlone", "-", false, 0.0, 0},
};

INSTANTIATE_TEST_SUITE_P(Forms, ParseDoubleTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ParseCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ParseDouble, NullArgumentsReadNothing) {
  double v = 1.0;
  EXPECT_FALSE(platform::ParseDouble(nullptr, &v));
  EXPECT_FALSE(platform::ParseDouble("2", nullptr));
  EXPECT_EQ(v, 1.0);
}

}  // namespace
}  // namespace lp
