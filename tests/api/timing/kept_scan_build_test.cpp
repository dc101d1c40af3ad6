// The scan program and register block kept between the trial passes of one solve: two values
// set in turn give the bytes of a fresh session with the same calls, also after a session that
// set them the other way round (nothing kept outlives a solve, a load or a chip selection), in
// every 16-to-16 mode of both ids that run the 9931 solver and of the 9929-group ids whose
// selection rebuilds them (the 9930 and 9930v5 solvers).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ledparam.h"
#include "support/built_in_image.h"
#include "support/sandbox.h"

namespace lp {
namespace {

struct KeptScanCase {
  const char* name;
  uint32_t chip;
  int32_t mode16to16;
  uint32_t (*set)(int64_t);
  int64_t first, second;
};

uint32_t ScanNum(int64_t v) { return SetScanNum6619(static_cast<uint32_t>(v)); }
uint32_t ShiftLen(int64_t v) { return SetShiftLen6619(static_cast<uint32_t>(v)); }
uint32_t SystemClock(int64_t v) { return SetSystemClock6619(static_cast<uint32_t>(v)); }
uint32_t WaitingTime(int64_t v) { return SetColBankingWaitingTime(static_cast<int32_t>(v)); }
uint32_t MinPulse(int64_t v) { return SetMinPulse(static_cast<int32_t>(v)); }
uint32_t FieldFrequence(int64_t v) { return SetFieldFrequence6619(static_cast<int32_t>(v)); }

// What a host sees after the calls: the hand-back and a generation.
struct Outcome {
  std::vector<uint8_t> handBack;
  test::Generation generation;
};

Outcome Session(const KeptScanCase& c, const std::vector<int64_t>& values) {
  const std::vector<uint8_t> image = test::BuiltInImage(c.chip);
  EXPECT_EQ(test::Open(c.chip, image), 0u);
  EXPECT_EQ(Set16to16Mode(c.mode16to16), 0u);
  for (int64_t v : values) EXPECT_EQ(c.set(v), 0u) << v;
  Outcome out;
  out.handBack = test::HandBack(image.size());
  out.generation = test::Generate();
  return out;
}

class KeptScanBuildTest : public ::testing::TestWithParam<KeptScanCase> {};

TEST_P(KeptScanBuildTest, TwoValuesInTurnGiveTheBytesOfAFreshSession) {
  const KeptScanCase& c = GetParam();
  test::Sandbox sandbox;
  const Outcome fresh = Session(c, {c.first, c.second});
  Session(c, {c.second, c.first});
  const Outcome after = Session(c, {c.first, c.second});
  EXPECT_EQ(after.handBack, fresh.handBack);
  EXPECT_EQ(after.generation.status, fresh.generation.status);
  EXPECT_EQ(test::WithoutCounter(after.generation.words),
            test::WithoutCounter(fresh.generation.words));
}

const KeptScanCase kKeptScanCases[] = {
    {"Chip20ScanNumMode0", 20, 0, ScanNum, 32, 16},
    {"Chip20ScanNumMode1", 20, 1, ScanNum, 16, 32},
    {"Chip20ShiftLenMode2", 20, 2, ShiftLen, 256, 64},
    {"Chip20SystemClockMode1", 20, 1, SystemClock, 60, 200},
    {"Chip20WaitingTimeMode1", 20, 1, WaitingTime, 2, 9},
    {"Chip13ScanNumMode1", 13, 1, ScanNum, 8, 16},
    {"Chip13ShiftLenMode0", 13, 0, ShiftLen, 32, 128},
    {"Chip13SystemClockMode2", 13, 2, SystemClock, 200, 100},
    {"Chip21MinPulseMode0", 21, 0, MinPulse, 6, 7},
    {"Chip21ScanNumMode2", 21, 2, ScanNum, 8, 16},
    {"Chip21SystemClockMode1", 21, 1, SystemClock, 125, 100},
    {"Chip23SystemClockMode0", 23, 0, SystemClock, 120, 125},
    {"Chip23FieldFrequenceMode2", 23, 2, FieldFrequence, 60, 120},
    {"Chip23ScanNumMode1", 23, 1, ScanNum, 16, 8},
    {"Chip4ShiftLenMode0", 4, 0, ShiftLen, 128, 64},
    {"Chip6MinPulseMode2", 6, 2, MinPulse, 7, 6},
    {"Chip10FieldFrequenceMode0", 10, 0, FieldFrequence, 120, 60},
};

INSTANTIATE_TEST_SUITE_P(Cases, KeptScanBuildTest, ::testing::ValuesIn(kKeptScanCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lp
