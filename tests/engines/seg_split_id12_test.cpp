// The five chip-12 segment splitters.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engines/seg_split_id12.h"

namespace lp {
namespace {

enum class Form { kFix1, kFix1Mode0, kFix0, kFix2Mode0, kFix2 };

struct SplitRun {
  std::array<int32_t, 4096> out;
  std::array<int32_t, 64> r0, r1;
  int32_t n = -1, flag = 0, sum = -1;

  SplitRun() {
    out.fill(-9);
    r0.fill(7);
    r1.fill(3);
  }
  void Split(Form form, int32_t limit, int32_t rows, int32_t oelen, int32_t first, int32_t fixed,
             int32_t unit) {
    switch (form) {
      case Form::kFix1:
        SplitSegmentsId12Fix1(out.data(), r0.data(), r1.data(), limit, rows, oelen, first, fixed,
                              unit, &n, &flag, &sum);
        break;
      case Form::kFix2:
        SplitSegmentsId12Fix2(out.data(), r0.data(), r1.data(), limit, rows, oelen, first, fixed,
                              unit, &n, &flag, &sum);
        break;
      case Form::kFix1Mode0:
        SplitSegmentsId12Fix1Mode0(out.data(), r0.data(), limit, rows, oelen, first, fixed, unit,
                                   &n, &flag, &sum);
        break;
      case Form::kFix0:
        SplitSegmentsId12Fix0(out.data(), r0.data(), limit, rows, oelen, first, fixed, unit, &n,
                              &flag, &sum);
        break;
      case Form::kFix2Mode0:
        SplitSegmentsId12Fix2Mode0(out.data(), r0.data(), limit, rows, oelen, first, fixed, unit,
                                   &n, &flag, &sum);
        break;
    }
  }
  std::vector<int32_t> Row(int32_t r) const {
    return std::vector<int32_t>(out.begin() + r * n, out.begin() + (r + 1) * n);
  }
};

struct RowCase {
  const char* name;
  Form form;
  int32_t limit, oelen, first, fixed, unit;
  std::vector<int32_t> row;  // of one sub-frame with entry-0 width 7 and entry-1 width 3
  int32_t sum;
};

class SplitId12Rows : public testing::TestWithParam<RowCase> {};

TEST_P(SplitId12Rows, FitsTheGrowingEntriesToTheOeLength) {
  const RowCase& c = GetParam();
  SplitRun run;
  run.Split(c.form, c.limit, 1, c.oelen, c.first, c.fixed, c.unit);
  EXPECT_EQ(run.flag, 1);
  EXPECT_EQ(run.n, static_cast<int32_t>(c.row.size()));
  EXPECT_EQ(run.Row(0), c.row);
  EXPECT_EQ(run.sum, c.sum);
  EXPECT_EQ(run.out[c.row.size()], -9);  // nothing past the one row
}

const std::vector<int32_t> kOvershoot = {7, 3, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitId12Rows,
    testing::Values(
        // The series starts from entry 1 (K 2) and grows by about 1.302.
        RowCase{"fix1_k2",
                Form::kFix1,
                16,
                200,
                2,
                2,
                2,
                {7, 3, 2, 3, 5, 6, 7, 10, 13, 16, 22, 28, 36, 48},
                206},
        // Entry 1 is the seed F, entries 2 and 3 the unit, the series starts from entry 3.
        RowCase{"fix1mode0_k4",
                Form::kFix1Mode0,
                16,
                300,
                6,
                4,
                3,
                {7, 6, 3, 3, 4, 8, 11, 18, 28, 44, 68, 106},
                306},
        // Overshooting at ratio 1: every grown entry is the seed width.
        RowCase{"fix1_overshoot", Form::kFix1, 32, 40, 5, 2, 2, kOvershoot, 7 + 3 + 17 * 5},
        // The entry limit L - K leaves only the two per-sub-frame widths.
        RowCase{"fix1_limit", Form::kFix1, 16, 200, 2, 14, 2, {7, 3}, 10}),
    [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

// Fix2Mode0 seeds entry 1 with the unit for K 2 and with F for K 3; entries 2 .. K - 1 are U.
TEST(SplitId12, Fix2Mode0SeedsEntryOneByFixedCount) {
  SplitRun k2;
  k2.Split(Form::kFix2Mode0, 62, 2, 100, 9, 2, 4);
  EXPECT_EQ(k2.n, 24);  // (100 - 4) / 4, below 62 - 6
  EXPECT_EQ(k2.Row(1)[1], 4);
  SplitRun k3;
  k3.Split(Form::kFix2Mode0, 62, 2, 100, 9, 3, 4);
  EXPECT_EQ(k3.n, 24);
  EXPECT_EQ(k3.Row(1)[0], 7);
  EXPECT_EQ(k3.Row(1)[1], 9);
  EXPECT_EQ(k3.Row(1)[2], 4);
  SplitRun limited;
  limited.Split(Form::kFix2Mode0, 32, 1, 1000, 9, 3, 4);
  EXPECT_EQ(limited.n, 23);  // L - 3K
}

TEST(SplitId12, FillsEveryRowWithItsOwnFirstEntries) {
  SplitRun run;
  for (int32_t r = 0; r < 64; ++r) {
    run.r0[r] = 10 + r;
    run.r1[r] = 100 + r;
  }
  run.Split(Form::kFix1, 16, 3, 200, 2, 2, 2);
  ASSERT_EQ(run.n, 14);
  int32_t total = 0;
  for (int32_t r = 0; r < 3; ++r) {
    const std::vector<int32_t> row = run.Row(r);
    EXPECT_EQ(row[0], 10 + r);
    EXPECT_EQ(row[1], 100 + r);
    EXPECT_EQ(row[13], 48);
    for (int32_t v : row) total += v;
  }
  EXPECT_EQ(run.sum, total);
  run.Split(Form::kFix0, 16, 2, 200, 5, 2, 2);  // one-column: entry 1 is the seed F
  EXPECT_EQ(run.Row(1)[1], 5);
  EXPECT_EQ(run.n, 15);  // L - 1
}

// Fixed counts, unit widths and lengths from a stored image stay inside the arrays.
TEST(SplitId12, OutOfRangeInputsStayInsideTheRow) {
  struct Guard {
    Form form;
    int32_t oelen, fixed, unit, minN;
  };
  const Guard guards[] = {
      {Form::kFix1, 200, 200, 2, 2},       {Form::kFix2, 200, 63, 2, 2},
      {Form::kFix1Mode0, 200, 1000, 2, 1}, {Form::kFix0, -50, 3, 2, 1},
      {Form::kFix1, 5, 2, 0, 2},           {Form::kFix2Mode0, 0, 0, -4, 1},
      {Form::kFix1, 2000000000, -5, 1, 2},
  };
  for (const Guard& g : guards) {
    SplitRun run;
    run.Split(g.form, 62, 64, g.oelen, 4, g.fixed, g.unit);
    EXPECT_GE(run.n, g.minN);
    EXPECT_LE(run.n, 62);
    EXPECT_EQ(run.out[static_cast<size_t>(64 * run.n)], -9);
  }
}

}  // namespace
}  // namespace lp
