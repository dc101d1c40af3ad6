// A timing value that leaves no refresh candidate is refused with 7: the setting keeps its
// value, the refresh list its rates, and the next generation still succeeds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ledparam.h"
#include "support/built_in_image.h"
#include "support/sandbox.h"

namespace lp::test {
namespace {

struct NoCandidateCase {
  const char* name;
  uint32_t chip;
  uint32_t (*set)();
  uint32_t (*get)(uint32_t* value);
};

uint32_t GetFieldFrequence(uint32_t* v) { return GetFieldFrequence6619(v); }

const NoCandidateCase kNoCandidateCases[] = {
    {"Chip28ScanNum1", 28, [] { return SetScanNum6619(1); }, GetScanNum6619},
    {"Chip33ShiftLen256", 33, [] { return SetShiftLen6619(256); }, GetShiftLen6619},
    {"Chip37ShiftLen256", 37, [] { return SetShiftLen6619(256); }, GetShiftLen6619},
    {"Chip3SystemClock20", 3, [] { return SetSystemClock6619(20); }, GetSystemClock6619},
    {"Chip99SystemClock20", 99, [] { return SetSystemClock6619(20); }, GetSystemClock6619},
    {"Chip3FieldFrequence240", 3, [] { return SetFieldFrequence6619(240); }, GetFieldFrequence},
    {"Chip99FieldFrequence240", 99, [] { return SetFieldFrequence6619(240); }, GetFieldFrequence},
};

class NoCandidateTest : public ::testing::TestWithParam<NoCandidateCase> {
 protected:
  Sandbox sandbox_;
};

TEST_P(NoCandidateTest, RefusedWithTheValueAndThePlanKept) {
  const NoCandidateCase& c = GetParam();
  ASSERT_EQ(iniDLL6619(c.chip), LP_OK);
  const std::vector<uint8_t> image = BuiltInImage(c.chip);
  ASSERT_EQ(LoadBytes(image), LP_OK);
  const std::vector<uint8_t> imageBefore = HandBack(image.size());
  uint32_t before = 0;
  ASSERT_EQ(c.get(&before), LP_OK);
  uint32_t rates[100] = {};
  uint32_t current = 0, count = 0;
  ASSERT_EQ(GetRefreshRateList6619(rates, &current, &count), LP_OK);
  ASSERT_GT(count, 0u);
  const uint32_t rateBefore = current;

  EXPECT_EQ(c.set(), LP_CANNOT_COMPUTE);

  uint32_t after = 0;
  ASSERT_EQ(c.get(&after), LP_OK);
  EXPECT_EQ(after, before);
  ASSERT_EQ(GetRefreshRateList6619(rates, &current, &count), LP_OK);
  EXPECT_GT(count, 0u);
  EXPECT_EQ(current, rateBefore);
  EXPECT_EQ(HandBack(image.size()), imageBefore);
  EXPECT_EQ(Generate().status, LP_OK);
}

INSTANTIATE_TEST_SUITE_P(Setters, NoCandidateTest, ::testing::ValuesIn(kNoCandidateCases),
                         [](const ::testing::TestParamInfo<NoCandidateCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace lp::test
