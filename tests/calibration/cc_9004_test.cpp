// 9004 colour correction: the parameter set in the 990X image, the forward and reverse
// conversions and the forward conversion's dumps.
#include "calibration/cc_9004.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "calibration/state.h"
#include "family990x/state.h"
#include "support/image990x.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::SelectAndLoad990X;

// Checks how 9004 coefficients become packed codes and come back, and how six parameters are kept
// both in image words and in the CCPara9004 array. Table rows go through Forward as a single
// pixel, while the longer tests compare whole buffers and the text files that the conversion
// writes into a sandbox. The reverse tests unpack the same code format, and one test chains
// reverse and forward over the full value range. The parameter tests work on global image state,
// so they load a chip before they expect a call to succeed.
struct ForwardCase {
  const char* what;
  int32_t mode;
  float coefficient;
  // Stretches the distance of the coefficient from 1: x = (coefficient - 1) * fix + 1, so 0.9 with
  // fix 2 becomes 0.8.
  float fix;
  int32_t current;
  float ledRange;
  // v = x * current, cut to an integer and capped at 1023, is packed as v / 32 from bit 6 up and v
  // % 32 below. A part that is 0 is sent as 32: v 500 gives 15 * 64 + 20 = 980, v 32 gives 1 * 64
  // + 32 = 96.
  uint16_t code;
};

// One pixel, the same values for all three colours.
uint16_t Forward(const ForwardCase& t) {
  // Equal inputs must give equal codes. Colours that swapped their arguments would go unnoticed
  // here; EachColourTakesItsOwnValuesInRowOrder covers that.
  const float coef[3] = {t.coefficient, t.coefficient, t.coefficient};
  uint16_t codes[3] = {0, 0, 0};
  EXPECT_EQ(Zq9004TransDataV2(1, 1, t.current, t.current, t.current, coef, codes, t.ledRange,
                              t.ledRange, t.ledRange, t.fix, t.fix, t.fix, t.mode),
            LP_OK);
  EXPECT_EQ(codes[1], codes[0]);
  EXPECT_EQ(codes[2], codes[0]);
  return codes[0];
}

class Forward9004 : public test::SandboxTest {
 protected:
  // The forward conversion writes its files under this path, so it has to be set before the first
  // call. A new sandbox per test keeps rows appended by one test out of the expectations of
  // another.
  void SetUp() override { TempFilePath0x = sandbox_.Dir().string() + "/"; }
};

TEST_F(Forward9004, CodesOfTheCurrentValue) {
  // The codes pin truncation: 0.9 with fix 2 lands a little under 0.8, the product falls short of
  // 400 and becomes 399, packed as 12 * 64 + 15 = 783. A range of 1.2 would make the mode 0
  // divisor negative; the result matches 0.6 instead, hence the same 1665 as for range 0.4.
  const ForwardCase cases[] = {
      {"v 500: hi 15, lo 20", 1, 1.0f, 1.0f, 500, 0.0f, 980},
      {"mode 0 divides by 1 - 0.4: v 833", 0, 1.0f, 1.0f, 500, 0.4f, 1665},
      {"mode 0, range 1.2: divisor 0.6", 0, 1.0f, 1.0f, 500, 1.2f, 1665},
      {"mode 1 ignores the led range", 1, 1.0f, 1.0f, 500, 0.4f, 980},
      {"x just below 0.8 in single precision: v 399", 1, 0.9f, 2.0f, 500, 0.0f, 783},
      {"v 0: both parts sent as 32", 1, 0.0f, 1.0f, 500, 0.0f, 2080},
      {"v 32: lo sent as 32", 1, 1.0f, 1.0f, 32, 0.0f, 96},
      {"v 1023", 1, 1.0f, 1.0f, 1023, 0.0f, 2015},
      {"above 1023 saturates", 1, 1.0f, 1.0f, 5000, 0.0f, 2015},
  };
  for (const ForwardCase& t : cases) EXPECT_EQ(Forward(t), t.code) << t.what;
}

TEST_F(Forward9004, EachColourTakesItsOwnValuesInRowOrder) {
  // Two pixels: red, green, blue use currents 500, 32, 500 and fixes 1, 1, 2.
  const float coef[6] = {1.0f, 1.0f, 3.0f, 0.0f, 1.0f, 0.9f};
  uint16_t codes[6] = {};
  ASSERT_EQ(
      Zq9004TransDataV2(2, 1, 500, 32, 500, coef, codes, 0.4f, 0.0f, 0.0f, 1.0f, 1.0f, 2.0f, 1),
      LP_OK);
  // Red, green, blue of the first pixel, then of the second. Blue 3.0 with fix 2 is stretched to
  // 5, and 5 * 500 = 2500 is capped at 1023, code 2015.
  const uint16_t expected[6] = {980, 96, 2015, 2080, 96, 783};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(codes[i], expected[i]) << i;
}

TEST_F(Forward9004, RefusesAnEmptyImageAndConvertsNothingWithoutBuffers) {
  float coef[3] = {1.0f, 1.0f, 1.0f};
  // The 7 marks the buffer, so that a code written by a refused or skipped conversion would show.
  uint16_t codes[3] = {7, 7, 7};
  EXPECT_EQ(ZQ9004TransDataV2(0, 1, 500, 500, 500, coef, codes, 0, 0, 0, 1, 1, 1, 1),
            LP_CANNOT_COMPUTE);
  EXPECT_EQ(ZQ9004TransDataV2(1, -1, 500, 500, 500, coef, codes, 0, 0, 0, 1, 1, 1, 1),
            LP_CANNOT_COMPUTE);
  // The size is checked before the parameter file is written, so neither refused call leaves that
  // file behind.
  EXPECT_FALSE(std::filesystem::exists(sandbox_.File("9004_cc_para.dat")));
  EXPECT_EQ(codes[0], 7);
  // A missing code buffer is no error: the coefficients are still dumped, but no code file is
  // created.
  EXPECT_EQ(ZQ9004TransDataV2(1, 1, 500, 500, 500, coef, nullptr, 0, 0, 0, 1, 1, 1, 1), LP_OK);
  EXPECT_TRUE(std::filesystem::exists(sandbox_.File("9004_cc_r.dat")));
  EXPECT_FALSE(std::filesystem::exists(sandbox_.File("9004_12bitR.dat")));
  EXPECT_EQ(ZQ9004TransDataV2(1, 1, 500, 500, 500, nullptr, codes, 0, 0, 0, 1, 1, 1, 1), LP_OK);
  EXPECT_EQ(codes[0], 7);
  EXPECT_FALSE(std::filesystem::exists(sandbox_.File("9004_12bitR.dat")));
}

TEST_F(Forward9004, WritesTheParametersAndAppendsTheInputsAndCodes) {
  // Two rows of two pixels.
  const float coef[12] = {1.0f, 0.5f, 0.25f, 1.0f, 0.5f, 0.25f,
                          0.0f, 2.0f, 1.0f,  1.0f, 0.5f, 0.25f};
  uint16_t codes[12] = {};
  ASSERT_EQ(
      ZQ9004TransDataV2(2, 2, 500, 400, 300, coef, codes, 0.4f, 0.5f, 0.25f, 1.0f, 2.0f, 0.5f, 1),
      LP_OK);
  // Tells overwriting from appending: the parameter file ends up with this call's line alone,
  // while the coefficient and code files gain one row after those of the first call. The single
  // pixel reads the first three coefficients again, now in mode 0.
  ASSERT_EQ(
      ZQ9004TransDataV2(1, 1, 500, 400, 300, coef, codes, 0.4f, 0.5f, 0.25f, 1.0f, 2.0f, 0.5f, 0),
      LP_OK);
  EXPECT_EQ(sandbox_.ReadFile("9004_cc_para.dat"),
            "width = 1 height = 1 currentR = 500 currentG = 400 currentB = 300 ledranger = "
            "0.400000 ledrangeg = 0.500000 ledrangeb = 0.250000 fixr = 1.000000 fixg = 2.000000 "
            "fixb = 0.500000 mode = 0\r\n");
  EXPECT_EQ(sandbox_.ReadFile("9004_cc_r.dat"),
            "1.000000 1.000000 \r\n0.000000 1.000000 \r\n1.000000 \r\n");
  // The green and blue coefficient files have two underscores after 9004, the red one has one.
  EXPECT_EQ(sandbox_.ReadFile("9004__cc_g.dat"),
            "0.500000 0.500000 \r\n2.000000 0.500000 \r\n0.500000 \r\n");
  EXPECT_EQ(sandbox_.ReadFile("9004__cc_b.dat"),
            "0.250000 0.250000 \r\n1.000000 0.250000 \r\n0.250000 \r\n");
  // Red: v 500 (3d4), v 0 (820); then mode 0: v 833 (681).
  EXPECT_EQ(sandbox_.ReadFile("9004_12bitR.dat"), "3d4 3d4 \r\n820 3d4 \r\n681 \r\n");
  // Green, fix 2: 0.5 gives 0 (820), 2.0 gives 3 x 400 saturated (7df).
  EXPECT_EQ(sandbox_.ReadFile("9004_12bitG.dat").substr(0, 18), "820 820 \r\n7df 820 ");
  // Blue, fix 0.5: 0.25 gives 0.625 x 300 = 187 (15b), 1.0 gives 300 (24c).
  EXPECT_EQ(sandbox_.ReadFile("9004_12bitB.dat").substr(0, 18), "15b 15b \r\n24c 15b ");
}

struct ReverseCase {
  const char* what;
  int32_t mode;
  uint16_t code;
  int32_t current;
  // Zero and below count as 1. Undoing the fix divides by it, so code 980 at current 500 would
  // otherwise end in 0 / 0.
  float fix;
  // Mode 0 multiplies by 1 - ledRange, the inverse of the forward division, but without the
  // forward's substitute for ranges above 1.
  float ledRange;
  float coefficient;
};

TEST(Reverse9004, CoefficientsOfTheCodes) {
  // Code 783 unpacks to 12 * 32 + 15 = 399, and 399 / 500 = 0.798. With fix 2 that gives (0.798 -
  // 1) / 2 + 1 = 0.899, not the 0.9 of the forward case, because the forward conversion had cut
  // 400 down to 399.
  const ReverseCase cases[] = {
      {"v 500 of 500", 1, 980, 500, 1.0f, 0.0f, 1.0f},
      {"both parts 32: v 0", 1, 2080, 500, 1.0f, 0.0f, 0.0f},
      {"a fix of 0 is taken as 1", 1, 980, 500, 0.0f, 0.0f, 1.0f},
      {"a negative fix is taken as 1", 1, 2080, 500, -2.0f, 0.0f, 0.0f},
      {"fix 2: (0.8 - 1) / 2 + 1", 1, 783, 500, 2.0f, 0.0f, 0.899f},
      {"mode 0 multiplies by 1 - range", 0, 980, 500, 1.0f, 0.4f, 0.6f},
      {"mode 0 keeps a negative factor", 0, 980, 500, 1.0f, 1.5f, -0.5f},
  };
  for (const ReverseCase& t : cases) {
    uint16_t codes[3] = {t.code, t.code, t.code};
    float coef[3] = {-9.0f, -9.0f, -9.0f};
    ASSERT_EQ(
        ZQ9004TransCccoefReverseV2(1, 1, t.current, t.current, t.current, coef, codes, t.ledRange,
                                   t.ledRange, t.ledRange, t.fix, t.fix, t.fix, t.mode),
        LP_OK);
    for (float k : coef) EXPECT_NEAR(k, t.coefficient, 1e-6) << t.what;
  }
}

TEST(Reverse9004, LeavesAColourOfZeroCurrentAndRefusesAnEmptyImage) {
  const uint16_t codes[6] = {980, 980, 980, 2080, 2080, 2080};
  float coef[6] = {-9.0f, -9.0f, -9.0f, -9.0f, -9.0f, -9.0f};
  ASSERT_EQ(Zq9004TransCccoefReverseV2(2, 1, 500, 0, 500, coef, codes, 0, 0, 0, 1, 1, 1, 1), LP_OK);
  // Green has current 0, which cannot be divided by, so it keeps its -9 in both pixels while red
  // and blue next to it are converted.
  const float expected[6] = {1.0f, -9.0f, 1.0f, 0.0f, -9.0f, 0.0f};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(coef[i], expected[i]) << i;
  EXPECT_EQ(Zq9004TransCccoefReverseV2(1, 0, 500, 500, 500, coef, codes, 0, 0, 0, 1, 1, 1, 1),
            LP_CANNOT_COMPUTE);
  EXPECT_EQ(Zq9004TransCccoefReverseV2(1, 1, 500, 500, 500, nullptr, codes, 0, 0, 0, 1, 1, 1, 1),
            LP_OK);
  EXPECT_EQ(Zq9004TransCccoefReverseV2(1, 1, 500, 500, 500, coef, nullptr, 0, 0, 0, 1, 1, 1, 1),
            LP_OK);
}

TEST(ReverseAndForward9004, AgreeOnEveryCurrentValue) {
  // Every 10-bit value survives reverse then forward at fix 1, mode 1, current 1000.
  std::vector<uint16_t> codes(3 * 1024);
  for (int32_t v = 0; v < 1024; ++v)
    codes[3 * v] = codes[3 * v + 1] = codes[3 * v + 2] = CurrentCode9004(v);
  std::vector<float> coef(codes.size());
  ASSERT_EQ(Zq9004TransCccoefReverseV2(1024, 1, 1000, 1000, 1000, coef.data(), codes.data(), 0, 0,
                                       0, 1, 1, 1, 1),
            LP_OK);
  std::vector<uint16_t> back(codes.size());
  test::Sandbox sandbox;
  // The forward conversion dumps files, and this test has no fixture to set the path, so it must
  // be set before that call.
  TempFilePath0x = sandbox.Dir().string() + "/";
  ASSERT_EQ(
      Zq9004TransDataV2(1024, 1, 1000, 1000, 1000, coef.data(), back.data(), 0, 0, 0, 1, 1, 1, 1),
      LP_OK);
  // A quotient v / 1000 may round below v when multiplied back; it never lands further away.
  for (size_t i = 0; i < codes.size(); ++i) {
    // Masking with 31 turns a 32 sent for a zero part back into 0: 2080 unpacks to 0 * 32 + 0.
    const int32_t v = ((codes[i] >> 6) & 31) * 32 + (codes[i] & 31);
    const int32_t w = ((back[i] >> 6) & 31) * 32 + (back[i] & 31);
    EXPECT_LE(v - w, 1) << i;
    EXPECT_GE(v - w, 0) << i;
  }
}

// Reads the global array as it finds it, so it has to run before the tests below, which store
// other values there.
TEST(CCPara9004, LoadDefaults) {
  const double expected[6] = {0.15, 0.15, 0.15, 1.0, 1.3, 1.2};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(CCPara9004[k], expected[k]) << k;
}

TEST(CCPara9004, SetStoresTheTruncatedWordsAndGetReadsThemBack) {
  ASSERT_EQ(SelectAndLoad990X(16), LP_OK);
  ASSERT_EQ(ZQ9004SetCCPara(0.4f, 0.4f, 0.4f, 1.0f, 1.3f, 1.2f), LP_OK);
  // Value times 10000, cut to an integer. The float 1.3f is slightly below 1.3, so its word is
  // 12999 and not 13000.
  const uint16_t words[6] = {4000, 4000, 4000, 10000, 12999, 12000};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(usMain0x[1053 + k], words[k]) << k;
  EXPECT_EQ(CCPara9004[4], static_cast<double>(1.3f));
  // Changing the word directly shows that the getter reads the image and not the array. It also
  // refreshes the array, since 500 / 10000 = 0.05 appears there at the end.
  usMain0x[1053] = 500;
  float v[6] = {};
  ASSERT_EQ(ZQ9004GetCCPara(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]), LP_OK);
  const float read[6] = {0.05f, 0.4f, 0.4f, 1.0f, 1.2999f, 1.2f};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(v[k], read[k]) << k;
  EXPECT_EQ(CCPara9004[0], 0.05);
}

TEST(CCPara9004, StoredZerosReadAsTheDefaults) {
  ASSERT_EQ(SelectAndLoad990X(26), LP_OK);
  // A word of 0 lies outside the accepted ranges and counts as not set. The first three then read
  // as 0.4, not as the 0.15 that the array starts with.
  for (int k = 0; k < 6; ++k) usMain0x[1053 + k] = 0;
  float v[6] = {};
  ASSERT_EQ(Zq9004GetCCPara(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]), LP_OK);
  const float defaults[6] = {0.4f, 0.4f, 0.4f, 1.0f, 1.3f, 1.2f};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(v[k], defaults[k]) << k;
  EXPECT_EQ(CCPara9004[0], 0.4);
}

TEST(CCPara9004, RangesAndStatuses) {
  float v[6] = {};
  bLoad0x = 0;
  EXPECT_EQ(Zq9004GetCCPara(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]), LP_NOT_LOADED);
  EXPECT_EQ(Zq9004SetCCPara(0.4f, 0.4f, 0.4f, 1.0f, 1.3f, 1.2f), LP_NOT_LOADED);
  ASSERT_EQ(SelectAndLoad990X(14), LP_OK);
  EXPECT_EQ(Zq9004GetCCPara(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]), LP_NOT_FOR_CHIP);
  EXPECT_EQ(Zq9004SetCCPara(0.4f, 0.4f, 0.4f, 1.0f, 1.3f, 1.2f), LP_NOT_FOR_CHIP);

  ASSERT_EQ(SelectAndLoad990X(16), LP_OK);
  EXPECT_EQ(Zq9004GetCCPara(&v[0], &v[1], &v[2], &v[3], &v[4], nullptr), LP_OUT_OF_RANGE);
  // Touches the accepted edges: 0.05 and 0.5 for the first three values, 0.33 and 3.0 for the last
  // three. The words left behind are the reference for the refusals below.
  ASSERT_EQ(Zq9004SetCCPara(0.05f, 0.5f, 0.2f, 0.33f, 3.0f, 2.0f), LP_OK);
  const std::vector<uint16_t> stored(usMain0x + 1053, usMain0x + 1059);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // One bad value per row. In the 3.01 row five good values come first, so storing each value as
  // it passes would change the words. NaN compares false with any limit, so a plain test for too
  // low or too high would let it through.
  const float outside[][6] = {
      {0.049f, 0.4f, 0.4f, 1.0f, 1.0f, 1.0f}, {0.4f, 0.51f, 0.4f, 1.0f, 1.0f, 1.0f},
      {0.4f, 0.4f, 0.4f, 0.32f, 1.0f, 1.0f},  {0.4f, 0.4f, 0.4f, 1.0f, 1.0f, 3.01f},
      {0.4f, 0.4f, nan, 1.0f, 1.0f, 1.0f},
  };
  for (const auto& a : outside) {
    EXPECT_EQ(Zq9004SetCCPara(a[0], a[1], a[2], a[3], a[4], a[5]), LP_OUT_OF_RANGE);
    EXPECT_EQ(std::vector<uint16_t>(usMain0x + 1053, usMain0x + 1059), stored);
    EXPECT_EQ(CCPara9004[1], static_cast<double>(0.5f));
  }
}

}  // namespace
}  // namespace lp
