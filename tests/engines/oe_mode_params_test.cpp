// The OE mode parameter fills of chip ids 12 and 17.
#include <gtest/gtest.h>

#include <ostream>

#include "engines/oe_mode_params.h"
#include "engines/state.h"

namespace lp {
namespace {

using Fill = int32_t (*)(int32_t, int32_t, int32_t, int32_t, OeModeParams*);

// No case below expects 77 in a field a fill should write, so a field that still holds it was left
// alone.
constexpr int32_t kUntouched = 77;

// A record whose every field shows whether a fill wrote it.
OeModeParams Marked() {
  OeModeParams r{};
  r.total = r.oelevel = r.min = r.max = r.levels = r.levesm = kUntouched;
  r.k3 = r.k2 = r.k1 = r.deltamode = r.bits = r.mpadflag = kUntouched;
  r.step = kUntouched;
  return r;
}

// One row of the table: the four inputs in the order a fill takes them, then the values it must
// leave. The rows are built by position and nearly all members are int32_t, so a swapped pair
// still compiles; keep this order in step with the column line above the table.
struct FillCase {
  const char* name;
  Fill fill;
  int32_t P, N, hi, lo;
  int32_t total, min, k3, k2, levels, levesm, k1, max, deltamode;
  double step;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// FillCase. Without it a failing case is printed as raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class OeModeParamsTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(OeModeParamsTest, BranchAndDerivedFields) {
  const FillCase& c = GetParam();
  OeModeParams r = Marked();
  // A fill returns 0 once it has taken the record, even when no branch matches; the assert ends
  // the case before unfilled values are compared.
  ASSERT_EQ(c.fill(c.P, c.N, c.hi, c.lo, &r), 0);
  EXPECT_EQ(r.bits, c.N);
  // The greater of the two counts whichever side it is on: one row passes 5 and 3, another 3 and
  // 5, and both expect 5.
  EXPECT_EQ(r.oelevel, std::max(c.hi, c.lo));
  EXPECT_EQ(r.total, c.total);
  EXPECT_EQ(r.min, c.min);
  EXPECT_EQ(r.k3, c.k3);
  EXPECT_EQ(r.k2, c.k2);
  // The Id12 rows expect levels = k2 - 1, levesm = levels << k3 and k1 = k2 << k3. In the first
  // row k2 = 3 and k3 = 1, giving 2, 4 and 6. The 9936 rows expect levesm and k1 to be equal
  // instead.
  EXPECT_EQ(r.levels, c.levels);
  EXPECT_EQ(r.levesm, c.levesm);
  EXPECT_EQ(r.k1, c.k1);
  EXPECT_EQ(r.max, c.max);
  // An exact comparison, so a step that is not whole is written in the table as its division, such
  // as 20 / 3.0, to get the same double.
  EXPECT_EQ(r.step, c.step);
  // Only the Mode0_9936 rows expect a written value, 2 or 0; the other fills must leave the mark.
  EXPECT_EQ(r.deltamode, c.deltamode);
  EXPECT_EQ(r.mpadflag, kUntouched);
}

// name, fill, P, N, hi, lo -> total, min, k3, k2, levels, levesm, k1, max, deltamode, step
INSTANTIATE_TEST_SUITE_P(
    Fills, OeModeParamsTest,
    ::testing::Values(FillCase{"Id12Mode1_10bits_below3B", SetModeParamsId12Mode1, 14, 10, 5, 3, 10,
                               5, 1, 3, 2, 4, 6, 20, kUntouched, 5.0},
                      FillCase{"Id12Mode1_10bits_roundedTotal", SetModeParamsId12Mode1, 20, 10, 3,
                               5, 18, 5, 1, 4, 3, 6, 8, 30, kUntouched, 20 / 3.0},
                      FillCase{"Id12Mode1_12bits_below6B", SetModeParamsId12Mode1, 20, 12, 4, 4, 20,
                               4, 1, 6, 5, 10, 12, 40, kUntouched, 4.0},
                      FillCase{"Id12Mode0_11bits_halfStep", SetModeParamsId12Mode0, 8, 11, 4, 3, 8,
                               8, 2, 3, 2, 8, 12, 32, kUntouched, 4.0},
                      FillCase{"Id12Mode0_11bits_32to42", SetModeParamsId12Mode0, 35, 11, 3, 4, 35,
                               8, 0, 5, 4, 4, 5, 32, kUntouched, 8.0},
                      FillCase{"Id12Mode0_11bits_k2Limited", SetModeParamsId12Mode0, 50, 11, 4, 4,
                               50, 8, 0, 15, 14, 14, 15, 112, kUntouched, 8.0},
                      FillCase{"Id12Mode2_10bits_sum", SetModeParamsId12Mode2, 5, 10, 5, 5, 30, 5,
                               1, 4, 3, 6, 8, 30, kUntouched, 5.0},
                      FillCase{"Id12Mode2_11bits_sum", SetModeParamsId12Mode2, 10, 11, 4, 3, 56, 4,
                               1, 7, 6, 12, 14, 48, kUntouched, 56 / 12.0},
                      FillCase{"Mode0_9936_10bits_d1", SetModeParams9936Mode0, 5, 10, 3, 3, 5, 3, 2,
                               2, 0, 8, 8, 8, 2, 1.0},
                      FillCase{"Mode0_9936_11bits_d2", SetModeParams9936Mode0, 6, 11, 3, 3, 6, 3, 2,
                               4, 2, 24, 24, 96, 0, 4.0},
                      FillCase{"Mode0_9936_12bits_below31", SetModeParams9936Mode0, 20, 12, 4, 3,
                               20, 8, 1, 14, 12, 52, 52, 208, 0, 4.0},
                      FillCase{"Mode2_9936_11bits_e4", SetModeParams9936Mode2, 7, 11, 3, 3, 7, 3, 2,
                               4, 2, 24, 24, 72, kUntouched, 3.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OeModeParams, NullRecordIsRefused) {
  for (Fill fill : {SetModeParamsId12Mode1, SetModeParamsId12Mode0, SetModeParamsId12Mode2,
                    SetModeParams9936Mode0, SetModeParams9936Mode2}) {
    // The other arguments are ordinary ones, so the null record alone accounts for the -1.
    EXPECT_EQ(fill(20, 11, 5, 6, nullptr), -1);
  }
}

// Inputs far outside the levels' range give defined, saturated plans.
TEST(OeModeParams, ExtremeInputsStayDefined) {
  constexpr int32_t kMax = 2147483647;
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would not give an int.
  constexpr int32_t kMin = -kMax - 1;
  for (Fill fill : {SetModeParamsId12Mode1, SetModeParamsId12Mode0, SetModeParamsId12Mode2,
                    SetModeParams9936Mode0, SetModeParams9936Mode2}) {
    for (int32_t n : {10, 11, 12}) {
      for (int32_t p : {kMin, -5, kMax}) {
        for (int32_t b : {kMin, kMax}) {
          OeModeParams r = Marked();
          // The same b goes in as both levels, so oelevel must come back as exactly b. The derived
          // fields are not pinned here.
          ASSERT_EQ(fill(p, n, b, b, &r), 0);
          EXPECT_EQ(r.oelevel, b);
        }
      }
    }
  }
}

// Nine grey bits match no branch: only the common fields and what a fill writes before its
// bit-count test change.
TEST(OeModeParams, NineBitsWriteOnlyTheCommonFields) {
  struct Case {
    Fill fill;
    int32_t total;
    int32_t deltamode;
  };
  // The first fill stores total, here P = 20 unchanged, and SetModeParams9936Mode0 stores
  // deltamode 0 before either looks at the bit count; the other three leave both marks.
  const Case cases[] = {{SetModeParamsId12Mode1, 20, kUntouched},
                        {SetModeParamsId12Mode0, kUntouched, kUntouched},
                        {SetModeParamsId12Mode2, kUntouched, kUntouched},
                        {SetModeParams9936Mode0, kUntouched, 0},
                        {SetModeParams9936Mode2, kUntouched, kUntouched}};
  for (const Case& c : cases) {
    OeModeParams r = Marked();
    ASSERT_EQ(c.fill(20, 9, 4, 6, &r), 0);
    EXPECT_EQ(r.bits, 9);
    EXPECT_EQ(r.oelevel, 6);
    EXPECT_EQ(r.total, c.total);
    EXPECT_EQ(r.deltamode, c.deltamode);
    EXPECT_EQ(r.min, kUntouched);
    EXPECT_EQ(r.k2, kUntouched);
    EXPECT_EQ(r.step, kUntouched);
    EXPECT_EQ(r.max, kUntouched);
  }
}

// The delta-mode-2 fill of chip 17 keeps the delta mode the last delta-mode-0 fill proposed.
TEST(OeModeParams, DeltaModeTwoKeepsTheProposedDeltaMode) {
  // The shared record, not a local one, because the value has to survive from one fill to the
  // next. The zero check needs every earlier test in the process to have left this record alone;
  // the tests above fill local ones.
  OeModeParams& r = m_OeModeParams;
  EXPECT_EQ(r.deltamode, 0);  // zero at load
  ASSERT_EQ(SetModeParams9936Mode0(5, 10, 3, 3, &r), 0);
  ASSERT_EQ(r.deltamode, 2);
  // k2 goes from 2 to 4, which shows that this fill did run and that the deltamode of 2 was kept,
  // not merely left by a refused call.
  ASSERT_EQ(SetModeParams9936Mode2(7, 11, 3, 3, &r), 0);
  EXPECT_EQ(r.deltamode, 2);
  EXPECT_EQ(r.k2, 4);
}

}  // namespace
}  // namespace lp
