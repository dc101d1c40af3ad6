// The reduced setter grid (bench/setter_grid.h) of every built-in image in 16-to-16 modes 0, 1
// and 2: the statuses, getters, generated buffers, hand-backs and written files of a row of
// re-solving setters hash to the golden value. A change that is meant to change them
// regenerates the table with scripts/pin-grid --golden.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "../../../bench/setter_grid.h"
#include "support/sandbox.h"

namespace {

struct GridRow {
  uint32_t chip;
  int32_t mode;
  uint64_t hash;
};

constexpr GridRow kGolden[] = {
#include "setter_grid_golden.inc"
};

class SetterGridTest : public ::testing::TestWithParam<GridRow> {};

TEST_P(SetterGridTest, GivesTheGoldenBytes) {
  lp::test::Sandbox sandbox;
  lp::bench::GridHash hash;
  lp::bench::RunGrid(GetParam().chip, GetParam().mode, true, sandbox.Dir() / "work", hash);
  char text[32];
  std::snprintf(text, sizeof text, "%016" PRIx64, hash.Value());
  EXPECT_EQ(hash.Value(), GetParam().hash) << "grid hash " << text;
}

INSTANTIATE_TEST_SUITE_P(EveryImageAndMode, SetterGridTest, ::testing::ValuesIn(kGolden),
                         [](const ::testing::TestParamInfo<GridRow>& info) {
                           return "chip" + std::to_string(info.param.chip) + "_mode" +
                                  std::to_string(info.param.mode);
                         });

TEST(SetterGridGolden, CoversEveryBuiltInImageInModes0To2) {
  std::set<std::pair<uint32_t, int32_t>> golden;
  for (const GridRow& row : kGolden) golden.insert({row.chip, row.mode});
  for (const DefaultImage& image : kDefaultImages) {
    for (int32_t mode = 0; mode <= 2; ++mode)
      EXPECT_TRUE(golden.count({image.chip, mode})) << image.chip << " " << mode;
  }
}

}  // namespace
