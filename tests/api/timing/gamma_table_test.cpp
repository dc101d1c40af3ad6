// The gamma table: the chip's source (least-step curves, the long tables, the engine tables of
// the last generation, the test pattern), the override "gm.dat" and the dump "gm_o.dat", and
// the table built from a list of levels.
#include "api/timing/gamma_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/state.h"
#include "drivers/state.h"
#include "engines/state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "support/sandbox.h"

namespace lp {
namespace {

constexpr uint32_t kUntouched = 0xDEADBEEF;

class GammaTableTest : public test::SandboxTest {
 protected:
  void SetUp() override {
    m_strAppFolder = sandbox_.Dir().string() + "/";
    nchipID = 4;
    m_n16to16Mode = 1;
    m_nTestMode = 0;
    m_nQuomModePalu = 0;
    m_nGrayScaleFrac9937 = 0;
    m_dCurveGamma = 2.8;
    table_.assign(4096, kUntouched);
  }
  uint32_t Create(double gamma, int32_t start, int32_t step, int32_t max, int32_t zeros) {
    return CreateGammaTable6619(gamma, start, step, max, zeros, table_.data());
  }
  std::vector<uint32_t> Head(size_t n = 256) const { return {table_.begin(), table_.begin() + n}; }
  // The dump's values, one per line, or none without the file.
  std::vector<int64_t> Dump() const {
    std::vector<int64_t> out;
    if (!std::filesystem::exists(sandbox_.File("gm_o.dat"))) return out;
    std::istringstream in(sandbox_.ReadFile("gm_o.dat"));
    for (int64_t v = 0; in >> v;) out.push_back(v);
    return out;
  }
  std::vector<uint32_t> table_;
};

std::vector<uint32_t> Ramp(uint32_t n) {
  std::vector<uint32_t> r(n);
  for (uint32_t i = 0; i < n; ++i) r[i] = i;
  return r;
}

TEST_F(GammaTableTest, Chip22TakesTheLeastStepCurveAndNoFiles) {
  nchipID = 22;
  sandbox_.WriteFile("gm.dat", "7\n7\n");
  ASSERT_EQ(Create(1.0, 1, 1, 255, 0), LP_OK);
  EXPECT_EQ(Head(), Ramp(256));
  EXPECT_EQ(table_[256], kUntouched);
  EXPECT_FALSE(std::filesystem::exists(sandbox_.File("gm_o.dat")));
  EXPECT_EQ(m_dCurveGamma, 1.0);
}

TEST_F(GammaTableTest, LeadingZerosAndTheTopOfTheLeastStepCurve) {
  ASSERT_EQ(Create(2.8, 1, 1, 4095, 5), LP_OK);
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(table_[i], 0u) << i;
  EXPECT_GT(table_[6], 0u);
  EXPECT_EQ(table_[255], 4095u);
  EXPECT_TRUE(std::is_sorted(table_.begin(), table_.begin() + 256));
  std::vector<int64_t> expected(table_.begin(), table_.begin() + 256);
  EXPECT_EQ(Dump(), expected);
}

TEST_F(GammaTableTest, ALeastStepAboveEveryRiseGivesEqualSteps) {
  // The largest rise is 19.96: steps 0, 20, then 20 each, scaled onto 0..2550.
  ASSERT_EQ(Create(2.0, 20, 20, 2550, 0), LP_OK);
  EXPECT_EQ(table_[1], 10u);
  EXPECT_EQ(table_[128], 1280u);
  EXPECT_EQ(table_[255], 2550u);
}

TEST_F(GammaTableTest, ExponentsOutsideOneToFourCountAs2_8) {
  ASSERT_EQ(Create(2.8, 3, 2, 65535, 0), LP_OK);
  const std::vector<uint32_t> reference = Head();
  for (double g : {0.5, 4.5, 0.999, std::numeric_limits<double>::quiet_NaN(),
                   std::numeric_limits<double>::infinity()}) {
    ASSERT_EQ(Create(g, 3, 2, 65535, 0), LP_OK);
    EXPECT_EQ(Head(), reference) << g;
    EXPECT_EQ(m_dCurveGamma, 2.8);
  }
  for (double g : {1.0, 4.0}) {
    ASSERT_EQ(Create(g, 3, 2, 65535, 0), LP_OK);
    EXPECT_NE(Head(), reference) << g;
    EXPECT_EQ(m_dCurveGamma, g);
  }
}

TEST_F(GammaTableTest, TheTestPatternIgnoresTheArguments) {
  m_nTestMode = 1;
  ASSERT_EQ(Create(1.5, 9, 9, 9, 300), LP_OK);
  const uint32_t w[17] = {0,   1,   2,    4,    8,    16,   32,    64,   128,
                          256, 512, 1024, 2048, 4096, 8192, 16384, 32768};
  for (int i = 0; i < 256; ++i) {
    const uint32_t expected = i < 17 ? w[i] : i < 34 ? w[i - 17] : 0;
    ASSERT_EQ(table_[i], expected) << i;
  }
  EXPECT_EQ(m_dCurveGamma, 1.5);
}

TEST_F(GammaTableTest, TheOverrideReplacesTheEntriesItHolds) {
  struct Case {
    const char* file;
    std::vector<uint32_t> head;
  };
  const Case cases[] = {{"10\n11\n12\n13\n14\n15\n16\n17\n18\n-1\n",
                         {10, 11, 12, 13, 14, 15, 16, 17, 18, 0xFFFFFFFFu}},
                        {"5 6 x 7", {5, 6}},
                        {"", {}}};
  ASSERT_EQ(Create(1.0, 1, 1, 255, 0), LP_OK);
  const std::vector<uint32_t> computed = Head();
  for (const Case& c : cases) {
    sandbox_.WriteFile("gm.dat", c.file);
    ASSERT_EQ(Create(1.0, 1, 1, 255, 0), LP_OK);
    std::vector<uint32_t> expected = computed;
    std::copy(c.head.begin(), c.head.end(), expected.begin());
    EXPECT_EQ(Head(), expected) << c.file;
    // The dump lists the mixed table, "%d" a line.
    const std::vector<int64_t> dump = Dump();
    ASSERT_EQ(dump.size(), 256u);
    for (size_t i = 0; i < 256; ++i) ASSERT_EQ(dump[i], static_cast<int32_t>(expected[i])) << i;
  }
  sandbox_.WriteFile("gm.dat", "5 6 x 7");
  ASSERT_EQ(Create(1.0, 1, 1, 255, 0), LP_OK);
  EXPECT_EQ(sandbox_.ReadFile("gm_o.dat").substr(0, 9), "5\r\n6\r\n2\r\n");
}

TEST_F(GammaTableTest, ZeroCountsOutsideTheCurveRangeAreRefused) {
  struct Case {
    uint32_t chip;
    uint32_t mode16;
  };
  for (const Case& c : {Case{4, 1}, Case{22, 1}, Case{12, 1}, Case{28, 1}, Case{24, 1}}) {
    nchipID = c.chip;
    m_n16to16Mode = c.mode16;
    for (int32_t zeros : {255, -1, -11, 100000}) {
      EXPECT_EQ(Create(2.2, 1, 1, 4095, zeros), LP_OUT_OF_RANGE) << c.chip << " " << zeros;
    }
  }
  EXPECT_EQ(table_[0], kUntouched);
  EXPECT_FALSE(std::filesystem::exists(sandbox_.File("gm_o.dat")));
  EXPECT_EQ(CreateGammaTable6619(2.2, 1, 1, 4095, 0, nullptr), LP_OUT_OF_RANGE);
  // Sources without a curve take any count.
  m_nTestMode = 1;
  nchipID = 4;
  EXPECT_EQ(Create(2.2, 1, 1, 4095, 255), LP_OK);
}

TEST_F(GammaTableTest, AFinalSumOfZeroGivesZeros) {
  ASSERT_EQ(Create(2.0, 0, 0, 0, 0), LP_OK);
  EXPECT_EQ(Head(), std::vector<uint32_t>(256, 0u));
}

// ---- Long tables

TEST_F(GammaTableTest, LongTablesWithoutAFirstStepArePlainCurves) {
  nchipID = 22;  // the long tables come before every chip's own source
  ASSERT_EQ(Create(1.0, 0, 8, 1023, -10), LP_OK);
  EXPECT_EQ(Head(1024), Ramp(1024));
  EXPECT_EQ(table_[1024], kUntouched);
  EXPECT_EQ(Dump().size(), 1024u);
  EXPECT_EQ(m_dCurveGamma, 2.8);

  nchipID = 28;
  m_n16to16Mode = 0;
  ASSERT_EQ(Create(2.0, 0, 8, 4095, -12), LP_OK);
  EXPECT_EQ(table_[4095], 4095u);
  EXPECT_EQ(table_[2048], static_cast<uint32_t>(4095.0 * (2048.0 / 4095) * (2048.0 / 4095) + 0.5));
  EXPECT_EQ(Dump().size(), 4096u);
}

TEST_F(GammaTableTest, RaisedStepsAreTakenBackAtTheMirroredLevel) {
  // 1024 levels from a first step of 1024: the curve starts at level k = 511 and rises about
  // 1.335 per level, below the least step 8 / 4 = 2, so each step is raised to 2 and the raise
  // taken back at level 1024 - i. Below level 512 no correction has arrived yet; level 512 takes
  // its own, and from 513 on every level takes one.
  ASSERT_EQ(Create(1.0, 1024, 8, 2048, -10), LP_OK);
  EXPECT_EQ(table_[0], 0u);
  EXPECT_EQ(table_[1], 1024u);
  EXPECT_EQ(table_[2], 1026u);
  EXPECT_EQ(table_[511], 2044u);
  EXPECT_EQ(table_[512], 2045u);
  EXPECT_EQ(table_[513], 2047u);
  EXPECT_EQ(table_[514], 2048u);
  EXPECT_EQ(table_[1023], 2048u);
}

TEST_F(GammaTableTest, ALongTableWithAFirstStepAndNoTopIsZero) {
  ASSERT_EQ(Create(2.2, 5, 8, 0, -12), LP_OK);
  EXPECT_EQ(Head(4096), std::vector<uint32_t>(4096, 0u));
}

// ---- Engine tables and the curves of the engine chips

TEST_F(GammaTableTest, FieldMapChipsCopyTheirEngineTable) {
  m_n16to16Mode = 0;
  struct Case {
    uint32_t chip, is9950;
    uint16_t* codes;
  };
  const Case cases[] = {{28, 0, OePara9958.graytab}, {30, 0, OePara9958.graytab},
                        {31, 0, OePara9958.graytab}, {33, 0, OePara9953.graytab},
                        {36, 0, OePara6853.graytab}, {36, 1, OePara9950.graytab}};
  for (const Case& c : cases) {
    for (uint16_t* t :
         {OePara9958.graytab, OePara9953.graytab, OePara6853.graytab, OePara9950.graytab}) {
      std::fill(t, t + 256, uint16_t{1});
    }
    for (uint32_t i = 0; i < 256; ++i) c.codes[i] = static_cast<uint16_t>(65535 - i);
    nchipID = c.chip;
    m_n9950 = c.is9950;
    ASSERT_EQ(Create(1.0, 1, 1, 255, 0), LP_OK);
    EXPECT_EQ(table_[0], 65535u) << c.chip;
    EXPECT_EQ(table_[255], 65280u) << c.chip;
    EXPECT_EQ(Dump().size(), 256u);
  }
  EXPECT_EQ(m_dCurveGamma, 2.8);
}

TEST_F(GammaTableTest, The9937CopiesItsCurveCodes) {
  nchipID = 24;
  m_n16to16Mode = 0;
  for (uint32_t i = 0; i < 256; ++i) GrayTables9937.nCurveCode[i] = static_cast<int32_t>(3 * i);
  ASSERT_EQ(Create(1.0, 1, 1, 255, 0), LP_OK);
  EXPECT_EQ(table_[100], 300u);
}

TEST_F(GammaTableTest, TheFractionalCurveNeverFallsBelowTheIdeal) {
  nchipID = 28;
  // The least-step curve of the other chips starts from a first step of 0; the fractional
  // curve lifts its sum to the ideal value 1 at level 1.
  ASSERT_EQ(Create(1.0, 0, 0, 255, 0), LP_OK);
  EXPECT_EQ(table_[1], 1u);
  EXPECT_EQ(table_[255], 255u);
  nchipID = 4;
  ASSERT_EQ(Create(1.0, 0, 0, 255, 0), LP_OK);
  EXPECT_EQ(table_[1], 0u);
}

TEST_F(GammaTableTest, TheFractionalLeastStepTakesThe9937Fraction) {
  struct Case {
    int32_t frac;
    uint32_t t1, t2;
    int32_t fracAfter;
  };
  // Least step 2.5: sums 1, 3.5, 6, ... to 636, scaled onto 255; 2 (and 12000, taken as 0):
  // sums 1, 3, 5, ... to 509.
  const Case cases[] = {{5000, 0, 2, 5000}, {0, 1, 2, 0}, {12000, 1, 2, 0}, {-1, 1, 2, 0}};
  for (const Case& c : cases) {
    nchipID = 24;
    m_nGrayScaleFrac9937 = c.frac;
    ASSERT_EQ(Create(1.0, 1, 2, 255, 0), LP_OK);
    EXPECT_EQ(table_[1], c.t1) << c.frac;
    EXPECT_EQ(table_[2], c.t2) << c.frac;
    EXPECT_EQ(table_[255], 255u) << c.frac;
    EXPECT_EQ(m_nGrayScaleFrac9937, c.fracAfter);
  }
}

TEST_F(GammaTableTest, TheClampedCurveIsNotRescaledAndEndsAtTheTop) {
  for (uint32_t chip : {8u, 12u, 17u}) {
    nchipID = chip;
    ASSERT_EQ(Create(1.0, 1, 1, 1000, 0), LP_OK);
    EXPECT_EQ(table_[1], 1u) << chip;
    EXPECT_EQ(table_[2], 4u) << chip;  // the rise 3.92 truncated
    EXPECT_EQ(table_[254], 760u) << chip;
    EXPECT_EQ(table_[255], 1000u) << chip;
  }
  ASSERT_EQ(Create(2.0, 100, 100, 1000, 0), LP_OK);
  EXPECT_EQ(table_[10], 1000u);  // held at the top
}

TEST_F(GammaTableTest, ThePaluPathOfChip8) {
  nchipID = 8;
  m_nQuomModePalu = 1;
  m_OeGammaTables.minstart = 50;
  m_OeGammaTables.minstep = 20;
  for (uint32_t i = 0; i < 256; ++i) {
    m_OeGammaTables.gammacode[i] = 1000 + i;
    m_OeGammaTables.gammalevel[i] = 256 * i;
  }
  ASSERT_EQ(Create(4.0, 1, 1, 60000, 0), LP_OK);
  EXPECT_EQ(table_[1], 50u);  // start and step raised to the engine's least values
  EXPECT_EQ(table_[2], 70u);
  ASSERT_EQ(Create(1.0, 1, 1, 65535, 0), LP_OK);
  EXPECT_EQ(table_[255], 256u * 255);  // the engine's target levels
  nchipID = 12;
  ASSERT_EQ(Create(1.0, 1, 1, 65535, 0), LP_OK);
  EXPECT_EQ(table_[255], 65535u);

  // With the engine's own curve the Palu path hands out its code table, whatever the exponent.
  nchipID = 8;
  m_n16to16Mode = 0;
  ASSERT_EQ(Create(0.5, 1, 1, 255, 200), LP_OK);
  EXPECT_EQ(table_[0], 1000u);
  EXPECT_EQ(table_[255], 1255u);
  EXPECT_EQ(m_dCurveGamma, 2.8);
}

TEST_F(GammaTableTest, TheEngineCurveUsesTheEngineHeadValues) {
  nchipID = 12;
  m_n16to16Mode = 0;
  m_OeGammaTables.gammamax = 1000;
  m_OeGammaTables.start = 3;
  m_OeGammaTables.step = 2;
  ASSERT_EQ(Create(1.0, 99, 99, 99, 300), LP_OK);
  EXPECT_EQ(table_[0], 0u);
  EXPECT_EQ(table_[1], 3u);
  EXPECT_EQ(table_[2], 6u);
  EXPECT_EQ(table_[255], 765u);
  EXPECT_EQ(m_dCurveGamma, 1.0);
}

// ---- A table from a list of levels

TEST_F(GammaTableTest, CustomGammaTakesStartStepAndTopFromTheLevels) {
  uint32_t levels[10] = {0, 64, 128, 256, 512, 1024, 2048, 3000, 3500, 4095};
  ASSERT_EQ(Create(2.2, 64, 16, 4095, 0), LP_OK);
  const std::vector<uint32_t> expected = Head();
  std::vector<uint32_t> custom(256, kUntouched);
  EXPECT_EQ(GetCustomGamma(2.2, levels, 10, 4, custom.data()), LP_OK);
  EXPECT_EQ(custom, expected);

  EXPECT_EQ(GetCustomGamma(2.2, levels, 10, 4, nullptr), LP_CANNOT_COMPUTE);
  EXPECT_EQ(GetCustomGamma(2.2, nullptr, 10, 4, custom.data()), LP_CANNOT_COMPUTE);
  EXPECT_EQ(GetCustomGamma(2.2, levels, 1, 4, custom.data()), LP_CANNOT_COMPUTE);
  EXPECT_EQ(GetCustomGamma(2.2, levels, 0, 4, custom.data()), LP_CANNOT_COMPUTE);
  EXPECT_EQ(GetCustomGamma(2.2, levels, 10, 31, custom.data()), LP_OUT_OF_RANGE);
  EXPECT_EQ(custom, expected);
  EXPECT_EQ(GetCustomGamma(2.2, levels, 2, 30, custom.data()), LP_OK);
  EXPECT_EQ(custom[255], 64u);

  // The status of the table creation is not passed on (the 990X chips fill 768 entries).
  nchipID = 14;
  std::vector<uint32_t> wide(768);
  EXPECT_EQ(GetCustomGamma(2.2, levels, 10, 4, wide.data()), LP_OK);
}

}  // namespace
}  // namespace lp
