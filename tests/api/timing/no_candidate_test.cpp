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
  uint32_t (*prepare)();  // settings that still fit, made before the value under test
  uint32_t (*set)();
  uint32_t (*get)(uint32_t* value);
};

uint32_t NothingToPrepare() { return LP_OK; }
uint32_t GetFieldFrequence(uint32_t* v) { return GetFieldFrequence6619(v); }
uint32_t GetColBlankingStatus(uint32_t* v) { return GetColBlankingStatus6619(v); }
// The shift clock in kHz.
uint32_t GetShiftClockKHz(uint32_t* v) {
  double mhz = 0.0;
  const uint32_t status = GetShiftClock6619(&mhz);
  *v = static_cast<uint32_t>(mhz * 1000.0);
  return status;
}

const NoCandidateCase kNoCandidateCases[] = {
    {"Chip28ScanNum1", 28, NothingToPrepare, [] { return SetScanNum6619(1); }, GetScanNum6619},
    {"Chip33ShiftLen256", 33, NothingToPrepare, [] { return SetShiftLen6619(256); },
     GetShiftLen6619},
    {"Chip37ShiftLen256", 37, NothingToPrepare, [] { return SetShiftLen6619(256); },
     GetShiftLen6619},
    {"Chip3SystemClock20", 3, NothingToPrepare, [] { return SetSystemClock6619(20); },
     GetSystemClock6619},
    {"Chip99SystemClock20", 99, NothingToPrepare, [] { return SetSystemClock6619(20); },
     GetSystemClock6619},
    {"Chip3FieldFrequence240", 3, NothingToPrepare, [] { return SetFieldFrequence6619(240); },
     GetFieldFrequence},
    {"Chip99FieldFrequence240", 99, NothingToPrepare, [] { return SetFieldFrequence6619(240); },
     GetFieldFrequence},
    // Divider 250: far too slow for any refresh rate.
    {"Chip12ShiftClock", 12, NothingToPrepare, [] { return SetShiftClock6619(0.5); },
     GetShiftClockKHz},
    // Back to the normal mode, the divider rises to 7: the long line no longer fits.
    {"Chip10HighFrequenceOff", 10, [] { return SetHighFrequenceStatus(1) | SetShiftLen6619(704); },
     [] { return SetHighFrequenceStatus(0); }, GetHighFrequenceStatus},
    // Chip 3 runs as chip 1 at a divider of at least 7.
    {"Chip3ColBlankingAsChip1", 3, [] { return SetShiftLen6619(512); },
     [] { return SetColBlankingStatus6619(0); }, GetColBlankingStatus},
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
  ASSERT_EQ(c.prepare(), LP_OK);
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
