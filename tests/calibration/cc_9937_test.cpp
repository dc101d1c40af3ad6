// 9937 colour correction: the step and gain set in the image tail, the linear and geometric
// conversions and their reverses, and the files they read and write.
#include "calibration/cc_9937.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "calibration/state.h"
#include "core/image.h"
#include "core/state.h"
#include "regfields/reg_fields_9937.h"
#include "support/sandbox.h"

namespace lp {
namespace {

// Exercises the 9937 colour correction: three steps and three gains held in image words and
// mirrored in CCPara9937, a linear and a geometric conversion to codes 0 to 14 with 15 current
// offsets per colour, and their reverses. The fixture resets the globals that the tests change and
// points the library's folder at a sandbox, where input files are planted and dumps read back. The
// linear forward conversion takes its currents from CURRW_R, the geometric one as arguments.
// ZQ9937TransData uses the shared set, which a file may update first, while ZQ9937TransDataV2 is
// handed its steps and gains.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class CC9937Test : public test::SandboxTest {
 protected:
  // The library's state is global and outlives a test, so it is put back here. Zero words mean
  // that no set is stored, chip 24 is one that the set functions accept, and card 0 turns on the
  // geometric dumps and the reading of max.txt.
  void SetUp() override {
    m_strAppFolder = sandbox_.Dir().string() + "/";
    bLoad = 1;
    nchipID = 24;
    bUnchangedSinceLoad = 1;
    m_nControlCardID = 0;
    std::fill(usMain + 973, usMain + 979, 0);
    const double loadValues[6] = {0.15, 0.15, 0.15, 1.0, 1.3, 1.2};
    std::copy(loadValues, loadValues + 6, CCPara9937);
    CURRW_R = {};
  }
  // Words 978 down to 973: steps red, green, blue, gains red, green, blue.
  static std::array<uint16_t, 6> Words() {
    std::array<uint16_t, 6> w{};
    // Counting down from the highest word puts the red step at index 0, the same order as the
    // setter's arguments and CCPara9937.
    for (int k = 0; k < 6; ++k) w[k] = usMain[kCCParaWord9937 - k];
    return w;
  }
  // The getter also copies what it reads into CCPara9937, so a call to this helper changes shared
  // state. Check the array first if the values left by the setter matter.
  static std::array<float, 6> Get(uint32_t expected = LP_OK) {
    std::array<float, 6> v{};
    EXPECT_EQ(ZQ9937GetCCPara(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]), expected);
    return v;
  }
};

// ---- The step and gain set

TEST_F(CC9937Test, SetStoresTruncatedWordsAndGetReadsThemBack) {
  ASSERT_EQ(ZQ9937SetCCPara(0.15f, 0.15f, 0.15f, 1.0f, 1.3f, 1.2f), LP_OK);
  // The float 1.3 is slightly below 1.3.
  EXPECT_EQ(Words(), (std::array<uint16_t, 6>{1500, 1500, 1500, 10000, 12999, 12000}));
  // The array keeps the value exactly as given until the getter runs. After that it holds what the
  // word can express, 12999 / 10000 = 1.2999.
  EXPECT_EQ(CCPara9937[4], static_cast<double>(1.3f));
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  const std::array<float, 6> v = Get();
  EXPECT_EQ(v[4], static_cast<float>(1.2999));
  EXPECT_DOUBLE_EQ(CCPara9937[4], 1.2999);
  EXPECT_EQ(v[0], 0.15f);
  EXPECT_EQ(v[5], 1.2f);
}

TEST_F(CC9937Test, SetChecksEveryValueBeforeStoringAny) {
  struct Case {
    const char* what;
    std::array<float, 6> values;
    uint32_t status;
  };
  const Case cases[] = {
      {"step 0.04", {0.15f, 0.04f, 0.15f, 1.0f, 1.0f, 1.0f}, LP_OUT_OF_RANGE},
      {"step 0.51", {0.15f, 0.15f, 0.51f, 1.0f, 1.0f, 1.0f}, LP_OUT_OF_RANGE},
      {"gain 0.32", {0.15f, 0.15f, 0.15f, 0.32f, 1.0f, 1.0f}, LP_OUT_OF_RANGE},
      {"gain 3.01 after good values", {0.15f, 0.15f, 0.15f, 1.0f, 1.0f, 3.01f}, LP_OUT_OF_RANGE},
      {"NaN", {0.15f, 0.15f, 0.15f, 1.0f, kNaN, 1.0f}, LP_OUT_OF_RANGE},
      {"edges 0.05, 0.5, 0.33, 3.0", {0.05f, 0.5f, 0.5f, 0.33f, 3.0f, 3.0f}, LP_OK},
  };
  for (const Case& t : cases) {
    std::fill(usMain + 973, usMain + 979, 0);
    bUnchangedSinceLoad = 1;
    CCPara9937[1] = 0.15;
    const std::array<float, 6>& a = t.values;
    EXPECT_EQ(ZQ9937SetCCPara(a[0], a[1], a[2], a[3], a[4], a[5]), t.status) << t.what;
    if (t.status == LP_OK) {
      // These words fit the one accepted row only; another row with LP_OK would need its own
      // expectation.
      EXPECT_EQ(Words(), (std::array<uint16_t, 6>{500, 5000, 5000, 3300, 30000, 30000}));
      EXPECT_EQ(CCPara9937[1], 0.5);
    } else {
      EXPECT_EQ(Words(), (std::array<uint16_t, 6>{})) << t.what;
      EXPECT_EQ(CCPara9937[1], 0.15) << t.what;
      EXPECT_EQ(bUnchangedSinceLoad, 1u) << t.what;
    }
  }
}

// The flag drops only when a word changes: the first call puts 2000 and 20000 over zeros, the
// second finds the same words in place.
TEST_F(CC9937Test, SetOfTheStoredValuesKeepsTheImageUnchanged) {
  ASSERT_EQ(ZQ9937SetCCPara(0.2f, 0.2f, 0.2f, 2.0f, 2.0f, 2.0f), LP_OK);
  bUnchangedSinceLoad = 1;
  ASSERT_EQ(ZQ9937SetCCPara(0.2f, 0.2f, 0.2f, 2.0f, 2.0f, 2.0f), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST_F(CC9937Test, ZeroWordsReadAsTheDefaults) {
  // Differs from the default, so the 0.15 expected below can only come from the getter refreshing
  // the array.
  CCPara9937[0] = 0.4;
  const std::array<float, 6> v = Get();
  EXPECT_EQ(v, (std::array<float, 6>{0.15f, 0.15f, 0.15f, 1.0f, 1.3f, 1.2f}));
  EXPECT_EQ(CCPara9937[0], 0.15);
  EXPECT_EQ(CCPara9937[4], 1.3);
}

TEST_F(CC9937Test, LoadChipAndPointersAreCheckedInThatOrder) {
  usMain[978] = 2000;
  float v[6] = {9, 9, 9, 9, 9, 9};
  // Wrong chip, missing load and a null pointer all apply at once. Removing them one at a time
  // shows which check comes first.
  nchipID = 28;
  bLoad = 0;
  EXPECT_EQ(ZQ9937GetCCPara(nullptr, v, v, v, v, v), LP_NOT_LOADED);
  EXPECT_EQ(ZQ9937SetCCPara(0.15f, 0.15f, 0.15f, 1.0f, 1.0f, 1.0f), LP_NOT_LOADED);
  bLoad = 1;
  EXPECT_EQ(ZQ9937GetCCPara(nullptr, v, v, v, v, v), LP_NOT_FOR_CHIP);
  EXPECT_EQ(ZQ9937SetCCPara(0.15f, 0.15f, 0.15f, 1.0f, 1.0f, 1.0f), LP_NOT_FOR_CHIP);
  nchipID = 24;
  EXPECT_EQ(ZQ9937GetCCPara(&v[0], &v[1], &v[2], &v[3], &v[4], nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(v[0], 9.0f);
  // Word 978 would read as 0.2, so the remaining 0.15 shows that a refused getter leaves the array
  // alone, just as v[0] keeps its 9.
  EXPECT_EQ(CCPara9937[0], 0.15);
  EXPECT_EQ(Words()[0], 2000u);
}

// ---- Linear forward: 15 equal current steps from 1.0 down to min

TEST_F(CC9937Test, LinearCodesAndTable) {
  // Red min 0.5 at current 100 (step 3.5714285); green min 0.3 at 255 (single-precision step
  // 12.75 against a double quotient just below 14); blue current 0.
  CURRW_R.v[0] = 100;
  CURRW_R.v[1] = 255;
  CURRW_R.v[2] = 0;
  // Pixels run down, colours across. For red, 0.9 is 10 below the full current of 100, and 10 /
  // 3.57 = 2.8 gives code 2; 0.2 is under the minimum and stops at 14.
  const float coef[5 * 3] = {1.0f,  0.3f, 0.5f,  //
                             0.9f,  1.5f, 0.5f,  //
                             0.75f, 0.3f, 0.5f,  //
                             0.5f,  0.1f, 0.5f,  //
                             0.2f,  0.3f, 0.5f};
  uint8_t codes[5 * 3];
  int8_t table[45];
  ASSERT_EQ(ZQ9937TransCccoef(5, 1, coef, codes, table, 0.5f, 0.3f, 0.5f), LP_OK);
  const uint8_t red[5] = {0, 2, 7, 14, 14};
  // The quotient for the minimum 0.3 falls just short of 14 and is cut to 13. A coefficient of 0.1
  // gets the same 13, as it is treated like the minimum, and 1.5 is treated like 1.0, code 0.
  const uint8_t green[5] = {13, 0, 13, 13, 13};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(codes[3 * i], red[i]) << i;
    EXPECT_EQ(codes[3 * i + 1], green[i]) << i;
    EXPECT_EQ(codes[3 * i + 2], 0u) << i;
  }
  // Entry k is k steps below the full current, cut toward zero. The single-precision step is
  // slightly under 50 / 14, so seven steps miss 25 and give -24, and fourteen miss 50 and give
  // -49.
  const int8_t redTable[15] = {0,   -3,  -7,  -10, -14, -17, -21, -24,
                               -28, -32, -35, -39, -42, -46, -49};
  for (int k = 0; k < 15; ++k) {
    EXPECT_EQ(table[k], redTable[k]) << k;
    EXPECT_EQ(table[30 + k], 0) << k;
  }
  // Green occupies entries 15 to 29. Ten steps of 12.75 make 127.5, cut to -127.
  EXPECT_EQ(table[15 + 10], -127);
  // One line per pixel, the coefficients as given.
  const std::string listing = sandbox_.ReadFile("9937cali.txt");
  EXPECT_EQ(listing.substr(0, listing.find('\n') + 1),
            "width = 5 height = 1 r= 1.000000 g = 0.300000 b = 0.500000 outr = 0 outg = 13 outb = "
            "0\r\n");
  EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 5);
  EXPECT_NE(listing.find("r= 0.900000 g = 1.500000 b = 0.500000 outr = 2 outg = 0"),
            std::string::npos);
}

TEST_F(CC9937Test, LinearNeedsALoadAndConvertsNothingWithoutABuffer) {
  CURRW_R.v[0] = CURRW_R.v[1] = CURRW_R.v[2] = 100;
  const float coef[3] = {0.5f, 0.5f, 0.5f};
  uint8_t codes[3] = {99, 99, 99};
  int8_t table[45] = {};
  table[7] = 99;
  bLoad = 0;
  // The width of 0 is wrong too, so the status shows that the load is checked before the size.
  EXPECT_EQ(ZQ9937TransCccoef(0, 1, coef, codes, table, 0.5f, 0.5f, 0.5f), LP_NOT_LOADED);
  bLoad = 1;
  sandbox_.WriteFile("9937cali.txt", "old");
  EXPECT_EQ(ZQ9937TransCccoef(1, 1, coef, nullptr, table, 0.5f, 0.5f, 0.5f), LP_OK);
  EXPECT_EQ(ZQ9937TransCccoef(1, 1, coef, codes, nullptr, 0.5f, 0.5f, 0.5f), LP_OK);
  EXPECT_EQ(codes[0], 99u);
  EXPECT_EQ(table[7], 99);
  EXPECT_EQ(sandbox_.ReadFile("9937cali.txt"), "");  // rewritten on every call
}

// ---- Linear reverse

TEST_F(CC9937Test, LinearReverse) {
  struct Case {
    const char* what;
    int32_t current;
    float a;
    // Mode 1 starts from current / a, at most 255, and squares a, but still divides by the plain
    // current. For current 100 and a 0.5 the base is 200 and the step 200 * 0.75 / 14 = 10.714286;
    // code 7 then gives (200 - 75) / 100 = 1.25.
    int32_t mode;
    // Looked up as an offset cut to an integer, so the round trip is not exact: the forward
    // conversion turns 0.75 into code 7, and the reverse gives (100 - 24) / 100 = 0.76.
    uint8_t code;
    float coefficient;
  };
  const Case cases[] = {
      {"code 0", 100, 0.5f, 0, 0, 1.0f},
      {"code 7: offset -24", 100, 0.5f, 0, 7, 0.76f},
      {"code 14: offset -49", 100, 0.5f, 0, 14, 0.51f},
      {"code 20 read as 14", 100, 0.5f, 0, 20, 0.51f},
      {"mode 1: base 200 and a squared", 100, 0.5f, 1, 0, 2.0f},
      {"mode 1, code 7: step 10.714286, offset -75", 100, 0.5f, 1, 7, 1.25f},
      {"mode 1: base at most 255", 200, 0.5f, 1, 0, 1.275f},
      {"current 0: no correction", 0, 0.5f, 0, 7, 1.0f},
  };
  for (const Case& t : cases) {
    const uint8_t codes[3] = {t.code, t.code, t.code};
    float coef[3] = {-1, -1, -1};
    ASSERT_EQ(ZQ9937TransDataReverse(1, 1, t.current, t.current, t.current, coef, codes, t.a, t.a,
                                     t.a, t.mode),
              LP_OK)
        << t.what;
    for (float c : coef) EXPECT_FLOAT_EQ(c, t.coefficient) << t.what;
  }
  float coef[3] = {-1, -1, -1};
  EXPECT_EQ(ZQ9937TransDataReverse(1, 1, 100, 100, 100, coef, nullptr, 0.5f, 0.5f, 0.5f, 0), LP_OK);
  EXPECT_EQ(coef[0], -1.0f);
}

// ---- Geometric forward: equal ratios set by a step and a gain per colour

TEST_F(CC9937Test, GeometricCodesAndTable) {
  // Red step 0.15, gain 1.0; green gain 1.3; blue step 0.5 with gain 2.0 (step x gain 1: no
  // table), current 100 each.
  float coef[4 * 3] = {1.0f,    1.0f,  1.0f,   //
                       0.95f,   0.95f, 0.5f,   //
                       0.85f,   0.85f, 0.25f,  //
                       0.7225f, 0.5f,  0.1f};
  uint8_t codes[4 * 3];
  int8_t table[45];
  ASSERT_EQ(ZQ9937TransDataV2(4, 1, 100, 100, 100, coef, codes, table, 0.15f, 0.15f, 0.5f, 1.0f,
                              1.3f, 2.0f, 0),
            LP_OK);
  // Entry 7 is the neutral point, and neighbours differ by an equal ratio before rounding. The
  // ends come from 100 * (1 / 0.85 - 1) = 17.6 and 100 * (0.85 - 1) = -15; the values 18 and -14
  // fit adding 0.5 and cutting toward zero.
  const int8_t redTable[15] = {18, 15, 12, 10, 7, 5, 2, 0, -1, -4, -6, -8, -10, -12, -14};
  for (int k = 0; k < 15; ++k) {
    EXPECT_EQ(table[k], redTable[k]) << k;
    EXPECT_EQ(table[30 + k], 0) << k;
  }
  // The gain widens the table: 0.15 * 1.3 = 0.195, so the ends come from 0.805 as 24.2 and -19.5.
  EXPECT_EQ(table[15], 24);
  EXPECT_EQ(table[29], -19);
  // Codes follow 7 * ln(c) / ln(1 - step), cut and held to 0 to 14: 0.95 at step 0.15 gives 2.2,
  // code 2. The gain plays no part, so green 0.85 gets 7 like red, and blue 0.5 gets 7 at step
  // 0.5.
  const uint8_t expected[4 * 3] = {0, 0, 0, 2, 2, 7, 7, 7, 14, 14, 14, 14};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(codes[i], expected[i]) << i;
  EXPECT_EQ(coef[3], 0.95f);  // mode 0 leaves the coefficients
}

TEST_F(CC9937Test, GeometricModeOneScalesTheCoefficientsInPlace) {
  float coef[3] = {1.0f, 1.0f, 0.85f};
  uint8_t codes[3];
  int8_t table[45];
  ASSERT_EQ(ZQ9937TransDataV2(1, 1, 100, 100, 100, coef, codes, table, 0.15f, 0.15f, 0.15f, 1.0f,
                              1.0f, 1.0f, 1),
            LP_OK);
  // The caller's buffer itself is multiplied by 1 - step, so a second call on the same buffer
  // would scale it again. Here 1.0 becomes 0.85, code 7, and blue's 0.85 becomes 0.7225, code 14.
  EXPECT_EQ(coef[0], 1.0f * (1.0f - 0.15f));
  EXPECT_EQ(codes[0], 7u);
  EXPECT_EQ(codes[2], 14u);
}

TEST_F(CC9937Test, GeometricDumpsAndFullScaleOnCardZero) {
  sandbox_.WriteFile("max.txt", "0.5 -1 nan\n");
  const float input[2 * 2 * 3] = {0.425f, 0.85f, 0.85f, 0.5f, 1.0f, 1.0f,
                                  0.5f,   1.0f,  1.0f,  0.5f, 1.0f, 1.0f};
  for (int call = 0; call < 2; ++call) {
    float coef[12];
    std::copy(input, input + 12, coef);
    uint8_t codes[12];
    int8_t table[45];
    ASSERT_EQ(ZQ9937TransDataV2(2, 2, 100, 100, 100, coef, codes, table, 0.15f, 0.15f, 0.15f, 1.0f,
                                1.0f, 1.0f, 0),
              LP_OK);
    // Red is divided by its full scale 0.5; -1 and nan are not used as full scales.
    EXPECT_EQ(codes[0], 7u);
    EXPECT_EQ(codes[1], 7u);
    EXPECT_EQ(codes[2], 7u);
    EXPECT_EQ(codes[3], 0u);
  }
  // The dump holds the coefficients before the division by the full scale, 0.425 and not 0.85.
  // There is one line per image row, and the second call appends to the first.
  const std::string rows = "0.425000 0.500000 \r\n0.500000 0.500000 \r\n";
  EXPECT_EQ(sandbox_.ReadFile("9937_cc_r.dat"), rows + rows);
  EXPECT_EQ(sandbox_.ReadFile("9937_cc_g.dat").substr(0, 20), "0.850000 1.000000 \r\n");
  EXPECT_EQ(sandbox_.ReadFile("9937_4bitR.dat"), "7 0 \r\n0 0 \r\n7 0 \r\n0 0 \r\n");
  EXPECT_EQ(sandbox_.ReadFile("9937_4bitB.dat").substr(0, 6), "7 0 \r\n");
}

TEST_F(CC9937Test, GeometricOnOtherCardsNeitherDumpsNorReadsTheFullScale) {
  m_nControlCardID = 1;
  // If this file were read, 0.425 would become 0.85 and get code 7 instead of the 14 expected
  // below.
  sandbox_.WriteFile("max.txt", "0.5 0.5 0.5\n");
  float coef[3] = {0.425f, 0.425f, 0.425f};
  uint8_t codes[3];
  int8_t table[45];
  ASSERT_EQ(ZQ9937TransDataV2(1, 1, 100, 100, 100, coef, codes, table, 0.15f, 0.15f, 0.15f, 1.0f,
                              1.0f, 1.0f, 0),
            LP_OK);
  EXPECT_EQ(codes[0], 14u);  // below the lowest coefficient 0.7225
  for (const char* name : {"9937_cc_r.dat", "9937_4bitR.dat"}) {
    EXPECT_FALSE(std::filesystem::exists(sandbox_.File(name))) << name;
  }
}

TEST_F(CC9937Test, GeometricWithoutCodesDumpsOnlyTheCoefficients) {
  float coef[3] = {1.0f, 1.0f, 1.0f};
  int8_t table[45] = {};
  table[0] = 99;
  // Mode 1 is asked for, yet without a code buffer the scaling is skipped as well: the buffer and
  // the dump both keep 1.0 instead of 0.85.
  ASSERT_EQ(ZQ9937TransDataV2(1, 1, 100, 100, 100, coef, nullptr, table, 0.15f, 0.15f, 0.15f, 1.0f,
                              1.0f, 1.0f, 1),
            LP_OK);
  EXPECT_EQ(table[0], 99);
  EXPECT_EQ(coef[0], 1.0f);
  EXPECT_EQ(sandbox_.ReadFile("9937_cc_r.dat"), "1.000000 \r\n");
  EXPECT_FALSE(std::filesystem::exists(sandbox_.File("9937_4bitR.dat")));
}

// ---- The geometric conversion with the library's set

TEST_F(CC9937Test, TransDataTakesTheSetFromTheFile) {
  struct Case {
    const char* what;
    const char* file;  // null: no file
    double stepR;
    double gainG;
    int8_t greenEntry0;  // 18 for gain 1.0, 24 for 1.3
  };
  // The file gives the steps first, then the gains. What comes before the bad value is kept, so
  // red's step becomes 0.2, while green's step and gain stay as they were and its entry remains
  // 24.
  const Case cases[] = {
      {"no file: the values in force", nullptr, 0.15, 1.3, 24},
      {"two lines", "0.15 0.15 0.15\n1.0 1.0 1.0\n", 0.15, 1.0, 18},
      {"a value that does not parse ends the file", "0.2 abc 0.1\n1.0 1.0 1.0\n", 0.2, 1.3, 24},
  };
  for (const Case& t : cases) {
    // A call leaves the file's values in the shared set, so the set and the file both have to be
    // put back for each case.
    CCPara9937[0] = CCPara9937[1] = CCPara9937[2] = 0.15;
    CCPara9937[3] = 1.0;
    CCPara9937[4] = 1.3;
    CCPara9937[5] = 1.2;
    std::filesystem::remove(sandbox_.File("9937para.txt"));
    if (t.file != nullptr) sandbox_.WriteFile("9937para.txt", t.file);
    float coef[3] = {1.0f, 1.0f, 1.0f};
    uint8_t codes[3];
    int8_t table[45];
    // The 0.5 arguments do not reach the table: the expected entries 18 and 24 fit green's step of
    // 0.15 from the shared set.
    ASSERT_EQ(ZQ9937TransData(1, 1, 100, 100, 100, coef, codes, table, 0.5f, 0.5f, 0.5f, 0), LP_OK)
        << t.what;
    EXPECT_DOUBLE_EQ(CCPara9937[0], t.stepR) << t.what;
    EXPECT_DOUBLE_EQ(CCPara9937[4], t.gainG) << t.what;
    EXPECT_EQ(table[15], t.greenEntry0) << t.what;
  }
}

// ---- Geometric reverses

TEST_F(CC9937Test, ReverseByLowestCoefficient) {
  // Red and blue a = 0.5, green a = 0.25.
  const int8_t codes[5 * 3] = {0, 0, 0, 7, 7, 7, 14, 14, 14, 20, 20, 20, -3, -3, -3};
  float coef[5 * 3];
  ASSERT_EQ(ZQ9937TransCccoefReverse(5, 1, coef, codes, 0.5f, 0.25f, 0.5f), LP_OK);
  // The coefficient is a to the power code / 14, with the code first held to 0 to 14. Code 7 gives
  // the square root of a, 20 reads as 14 and -3 as 0.
  const float red[5] = {1.0f, 0.7071068f, 0.5f, 0.5f, 1.0f};
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(coef[3 * i], red[i]) << i;
    EXPECT_FLOAT_EQ(coef[3 * i + 2], red[i]) << i;
  }
  EXPECT_FLOAT_EQ(coef[4], 0.5f);
  EXPECT_FLOAT_EQ(coef[7], 0.25f);
}

TEST_F(CC9937Test, ReverseByStepUndoesTheGeometricCodes) {
  const int8_t codes[3 * 3] = {0, 0, 0, 7, 7, 7, 14, 14, 14};
  float coef[3 * 3];
  // Here the base is 1 - step and the exponent code / 7, so code 14 gives the square, 0.85 * 0.85
  // = 0.7225.
  ASSERT_EQ(ZQ9937TransCccoefReverseV2(3, 1, coef, codes, 0.15f, 0.15f, 0.5f), LP_OK);
  EXPECT_FLOAT_EQ(coef[0], 1.0f);
  EXPECT_FLOAT_EQ(coef[3], 0.85f);
  EXPECT_FLOAT_EQ(coef[6], 0.7225f);
  EXPECT_FLOAT_EQ(coef[5], 0.5f);
  EXPECT_FLOAT_EQ(coef[8], 0.25f);
  // Forward again gives the codes back.
  uint8_t again[9];
  int8_t table[45];
  // Mode 0 is needed for the round trip: mode 1 would first scale by 1 - step and turn code 0 into
  // 7 and code 7 into 14. The sandbox also has to be without a max.txt, since card 0 would apply
  // it.
  ASSERT_EQ(ZQ9937TransDataV2(3, 1, 100, 100, 100, coef, again, table, 0.15f, 0.15f, 0.5f, 1.0f,
                              1.0f, 1.0f, 0),
            LP_OK);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(again[i], static_cast<uint8_t>(codes[i])) << i;
}

// ---- What every conversion checks

TEST_F(CC9937Test, BadSizeIsRefusedBeforeAnyBufferIsTouched) {
  using Conversion = std::function<uint32_t(int32_t, int32_t, float*, uint8_t*, int8_t*)>;
  // Gives the six conversions one signature so that a single loop can check them. The reverses by
  // a and by step read signed codes, so for them the int8_t buffer is the input.
  const std::pair<const char*, Conversion> conversions[] = {
      {"linear", [](int32_t w, int32_t h, float* f, uint8_t* u,
                    int8_t* s) { return ZQ9937TransCccoef(w, h, f, u, s, 0.5f, 0.5f, 0.5f); }},
      {"linear reverse",
       [](int32_t w, int32_t h, float* f, uint8_t* u, int8_t*) {
         return ZQ9937TransDataReverse(w, h, 100, 100, 100, f, u, 0.5f, 0.5f, 0.5f, 0);
       }},
      {"geometric",
       [](int32_t w, int32_t h, float* f, uint8_t* u, int8_t* s) {
         // Mode 1 would scale the coefficients in place, so the unchanged 0.5 checked below also
         // rules out scaling before the size check.
         return ZQ9937TransDataV2(w, h, 100, 100, 100, f, u, s, 0.15f, 0.15f, 0.15f, 1.0f, 1.0f,
                                  1.0f, 1);
       }},
      {"geometric with the set",
       [](int32_t w, int32_t h, float* f, uint8_t* u, int8_t* s) {
         return ZQ9937TransData(w, h, 100, 100, 100, f, u, s, 0, 0, 0, 1);
       }},
      {"reverse by a",
       [](int32_t w, int32_t h, float* f, uint8_t*, int8_t* s) {
         return ZQ9937TransCccoefReverse(w, h, f, s, 0.5f, 0.5f, 0.5f);
       }},
      {"reverse by step",
       [](int32_t w, int32_t h, float* f, uint8_t*, int8_t* s) {
         return ZQ9937TransCccoefReverseV2(w, h, f, s, 0.15f, 0.15f, 0.15f);
       }},
  };
  // One side is bad at a time, so a check that looked at only the width or only the height would
  // fail.
  const std::pair<int32_t, int32_t> sizes[] = {{0, 1}, {1, 0}, {-1, 4}, {4, -1}};
  for (const auto& [what, convert] : conversions) {
    for (const auto& [w, h] : sizes) {
      float coef[3] = {0.5f, 0.5f, 0.5f};
      uint8_t codes[3] = {3, 3, 3};
      int8_t table[45] = {};
      table[0] = 5;
      EXPECT_EQ(convert(w, h, coef, codes, table), LP_CANNOT_COMPUTE)
          << what << " " << w << "x" << h;
      EXPECT_EQ(coef[0], 0.5f) << what;
      EXPECT_EQ(codes[0], 3u) << what;
      EXPECT_EQ(table[0], 5) << what;
    }
    // With a valid size, missing buffers are not an error; there is simply nothing to convert.
    EXPECT_EQ(convert(1, 1, nullptr, nullptr, nullptr), LP_OK) << what;
  }
  // Covers the null calls too: card 0 has dumps turned on, but without coefficients no file is
  // created.
  EXPECT_FALSE(std::filesystem::exists(sandbox_.File("9937_cc_r.dat")));
}

}  // namespace
}  // namespace lp
