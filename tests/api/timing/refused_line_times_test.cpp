// The column and row times refused on the chips that keep them in the long field: the image
// stays as loaded (a host that stores only changed images relies on the flag).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/state.h"
#include "ledparam.h"
#include "support/built_in_image.h"
#include "support/sandbox.h"

namespace lp {
namespace {

struct RefusedTime {
  const char* name;
  uint32_t (*set)(int32_t);
  int32_t value;
};

const RefusedTime kRefusedTimes[] = {
    {"WaitingAbove31", SetColBankingWaitingTime, 32},
    {"WaitingNegative", SetColBankingWaitingTime, -1},
    {"ReleaseAbove29", SetColReleaseTime, 30},
    {"RowDownAbove31", SetRowDownTime, 32},
};

class RefusedLineTimeTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(RefusedLineTimeTest, LeavesTheImageAsLoaded) {
  test::Sandbox sandbox;
  const uint32_t chip = GetParam();
  for (const RefusedTime& t : kRefusedTimes) {
    SCOPED_TRACE(t.name);
    ASSERT_EQ(iniDLL6619(chip), LP_OK);
    const std::vector<uint8_t> image = test::BuiltInImage(chip);
    ASSERT_FALSE(image.empty());
    test::LoadBytes(image);
    bUnchangedSinceLoad = 1;
    EXPECT_EQ(t.set(t.value), LP_OUT_OF_RANGE);
    EXPECT_EQ(bUnchangedSinceLoad, 1u);
    EXPECT_EQ(test::HandBack(image.size()), image);
  }
}

INSTANTIATE_TEST_SUITE_P(Chips, RefusedLineTimeTest, ::testing::Values(0u, 3u, 99u),
                         [](const auto& info) { return "Chip" + std::to_string(info.param); });

}  // namespace
}  // namespace lp
