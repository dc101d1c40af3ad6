// Chips 12 and 17 derive their fix mode and value from the timing at each generation: the first
// buffer after a load or a timing change already carries them, so it equals the later ones and
// the buffer of the image stored and opened again.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ledparam.h"
#include "support/built_in_image.h"
#include "support/sandbox.h"

namespace lp::test {
namespace {

struct FirstGenerationCase {
  const char* name;
  uint32_t chip;
  uint32_t (*change)();  // a change made after the load, before the generations
};

uint32_t NoChange() { return LP_OK; }

const FirstGenerationCase kFirstGenerationCases[] = {
    {"Chip12AfterLoad", 12, NoChange},
    {"Chip17AfterLoad", 17, NoChange},
    // The second MPad value selects the delta mode, and with it the fix mode and value.
    {"Chip12AfterMPad", 12, [] { return SetMPad(0, 2, 0); }},
    {"Chip17AfterMPad", 17, [] { return SetMPad(0, 2, 0); }},
};

class FirstGenerationTest : public ::testing::TestWithParam<FirstGenerationCase> {
 protected:
  Sandbox sandbox_;
};

TEST_P(FirstGenerationTest, EqualsTheLaterOnesAndTheReopenedImage) {
  const FirstGenerationCase& c = GetParam();
  ASSERT_EQ(iniDLL6619(c.chip), LP_OK);
  const std::vector<uint8_t> image = BuiltInImage(c.chip);
  ASSERT_EQ(LoadBytes(image), LP_OK);
  ASSERT_EQ(c.change(), LP_OK);
  const Generation first = Generate();
  const Generation second = Generate();
  const Generation third = Generate();
  ASSERT_EQ(first.status, LP_OK);
  ASSERT_EQ(second.status, LP_OK);
  ASSERT_EQ(third.status, LP_OK);
  EXPECT_EQ(WithoutCounter(first.words), WithoutCounter(second.words));
  EXPECT_EQ(WithoutCounter(first.words), WithoutCounter(third.words));

  const std::vector<uint8_t> stored = HandBack(image.size());
  ASSERT_EQ(iniDLL6619(c.chip), LP_OK);
  ASSERT_EQ(LoadBytes(stored), LP_OK);
  const Generation reopened = Generate();
  ASSERT_EQ(reopened.status, LP_OK);
  EXPECT_EQ(WithoutCounter(reopened.words), WithoutCounter(first.words));
}

INSTANTIATE_TEST_SUITE_P(Chips, FirstGenerationTest, ::testing::ValuesIn(kFirstGenerationCases),
                         [](const ::testing::TestParamInfo<FirstGenerationCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace lp::test
