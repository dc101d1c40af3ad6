// A host's round trip on the built-in images: set a value, read it back, generate, store the
// handed-back image, open it again and read the value; each case must read what was set at
// every step.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ledparam.h"
#include "support/built_in_image.h"

namespace lp {
namespace {

using test::BuiltInImage;
using test::Open;
using test::WithoutCounter;

std::vector<uint16_t> Generate(uint32_t chip) {
  const test::Generation g = test::Generate(chip);
  EXPECT_EQ(g.status, LP_OK);
  return g.words;
}

std::vector<uint8_t> HandBack(uint32_t chip, size_t bytes) {
  uint32_t status = 0;
  std::vector<uint8_t> out = test::HandBack(chip, bytes, &status);
  EXPECT_EQ(status, LP_OK);
  return out;
}

using Values = std::array<double, 4>;

struct Case {
  const char* name;
  uint32_t chip;
  uint32_t (*set)();
  Values (*get)();
  Values expected;
  bool sameBufferAfterReopen = true;
};

template <typename T>
Values Three(uint32_t (*get)(T*, T*, T*)) {
  T a = 0, b = 0, c = 0;
  EXPECT_EQ(get(&a, &b, &c), LP_OK);
  return {double(a), double(b), double(c), 0};
}

Values PullVoltage() { return Three(GetRowPullVoltage); }

// The seven camera values folded into four: c1 + 10 c7, c2 + 100 c3, c4 + 100 c5, c6.
Values IpCamera() {
  uint32_t c[7] = {};
  EXPECT_EQ(GetIPCamPara(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6]), LP_OK);
  return {double(c[0] + 10 * c[6]), double(c[1] + 100 * c[2]), double(c[3] + 100 * c[4]),
          double(c[5])};
}

Values BrightFactors() { return Three(GetBrightBFNew990x); }

Values RowType() {
  uint32_t type = 99;
  EXPECT_EQ(Get9739Mode(&type), LP_OK);
  return {double(type), 0, 0, 0};
}

Values Fix() {
  uint32_t mode = 0;
  double value = 0;
  EXPECT_EQ(GetFixValue(&mode, &value), LP_OK);
  return {double(mode), value, 0, 0};
}

Values Vc(uint32_t index) {
  uint32_t a = 0, b = 0, c = 0;
  EXPECT_EQ(Get9832VC(index, &a, &b, &c), LP_OK);
  return {double(a), double(b), double(c), 0};
}

// clang-format off
const Case kCases[] = {
    // The 16-to-16 mode of chip 15 lives in R+8 bit 12, beside the shift length in IC_NUM.
    {"Chip15Mode16to16Zero", 15, [] { return Set16to16Mode990X(0); },
     [] {
       uint32_t m = 9, len = 0;
       EXPECT_EQ(Get16to16Mode990X(&m), LP_OK);
       EXPECT_EQ(GetShiftLen990X(&len), LP_OK);
       return Values{double(m), double(len), 0, 0};
     },
     {0, 64, 0, 0}},
    {"Chip15ShiftLenKeepsMode16to16", 15,
     [] { return Set16to16Mode990X(0) | SetShiftLen990X(96); },
     [] {
       uint32_t m = 9, len = 0;
       EXPECT_EQ(Get16to16Mode990X(&m), LP_OK);
       EXPECT_EQ(GetShiftLen990X(&len), LP_OK);
       return Values{double(m), double(len), 0, 0};
     },
     {0, 96, 0, 0}},
    // Bit 2 of each pull voltage goes inverted into word 984, on type 0 as on type 7.
    {"Chip24PullVoltageZero", 24, [] { return SetRowPullVoltage(0, 0, 0); }, PullVoltage, {0, 0, 0, 0}},
    {"Chip27PullVoltageZero", 27, [] { return SetRowPullVoltage(0, 0, 0); }, PullVoltage, {0, 0, 0, 0}},
    {"Chip28PullVoltageZero", 28, [] { return SetRowPullVoltage(0, 0, 0); }, PullVoltage, {0, 0, 0, 0}},
    {"Chip31PullVoltageZero", 31, [] { return SetRowPullVoltage(0, 0, 0); }, PullVoltage, {0, 0, 0, 0}},
    {"Chip33PullVoltageZero", 33, [] { return SetRowPullVoltage(0, 0, 0); }, PullVoltage, {0, 0, 0, 0}},
    {"Chip36PullVoltageZero", 36, [] { return SetRowPullVoltage(0, 0, 0); }, PullVoltage, {0, 0, 0, 0}},
    {"Chip37PullVoltageThree", 37, [] { return SetRowPullVoltage(3, 1, 2); }, PullVoltage, {3, 1, 2, 0}},
    {"Chip24Type7PullVoltage", 24,
     [] { return Set9739Mode(7) | SetRowPullVoltage(5, 2, 0); }, PullVoltage, {5, 2, 0, 0}},
    // The 9950's index 3 (MSV) holds one bit per colour, index 5 five.
    {"Chip37VcIndex3", 37, [] { return Set9832VC(3, 1, 0, 1); }, [] { return Vc(3); }, {1, 0, 1, 0}},
    {"Chip37VcIndex5", 37, [] { return Set9832VC(5, 31, 6, 17); }, [] { return Vc(5); }, {31, 6, 17, 0}},
    // Chip 20 keeps its fix mode in the OE table past a 1024-word image, and in word 1019.
    {"Chip13FixValue", 13, [] { return SetFixValue(30, 1.5); }, Fix, {30, 1.5, 0, 0}},
    // A reopen of chip 20 moves word 359 whatever was set.
    {"Chip20FixValue", 20, [] { return SetFixValue(30, 1.5); }, Fix, {30, 1.5, 0, 0}, false},
    {"Chip22FixValue", 22, [] { return SetFixValue(30, 1.5); }, Fix, {30, 1.5, 0, 0}},
    // Chip 22's scan-line table follows the row-decoder type kept in word 1020.
    {"Chip22RowDecoderType1", 22, [] { return Set9739Mode(1); }, RowType, {1, 0, 0, 0}},
    {"Chip22RowDecoderType7", 22, [] { return Set9739Mode(7); }, RowType, {7, 0, 0, 0}},
    // Chip 32 runs the red factor, kept as set whatever the colour order; chip 14 runs all three
    // in panel order.
    {"Chip32BrightFactorsOrder1", 32,
     [] { return SetRGBSeq990X(1) | SetBrightBFNew990x(63, 127, 191); }, BrightFactors,
     {63, 127, 191, 0}},
    {"Chip14BrightFactorsOrder1", 14,
     [] { return SetRGBSeq990X(1) | SetBrightBFNew990x(63, 127, 191); }, BrightFactors,
     {63, 127, 191, 0}},
    // With the camera on, chip 12's scan program leaves the five camera times in place.
    {"Chip12IpCameraOn", 12, [] { return SetIPCamPara(1, 2, 3, 4, 5, 6, 2); }, IpCamera,
     {21, 302, 504, 6}},
};
// clang-format on

class TracedRoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(TracedRoundTrip, ReadsBackAfterGenerationAndReopen) {
  const Case& c = GetParam();
  const std::vector<uint8_t> image = BuiltInImage(c.chip);
  ASSERT_FALSE(image.empty());
  ASSERT_EQ(Open(c.chip, image), LP_OK);
  ASSERT_EQ(c.set(), LP_OK);
  EXPECT_EQ(c.get(), c.expected) << "after the setter";
  Generate(c.chip);
  EXPECT_EQ(c.get(), c.expected) << "after a generation";
  const std::vector<uint8_t> stored = HandBack(c.chip, image.size());
  const std::vector<uint16_t> first = WithoutCounter(Generate(c.chip));
  ASSERT_EQ(Open(c.chip, stored), LP_OK);
  EXPECT_EQ(c.get(), c.expected) << "after a reopen";
  // The reopened image generates the buffer the host's settings gave.
  if (c.sameBufferAfterReopen) {
    EXPECT_EQ(WithoutCounter(Generate(c.chip)), first);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TracedRoundTrip, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two generations of an unchanged image give one buffer, also on chip 10 at IP version 4 with
// row-decoder type 10 on control card 3, whose check bits cover the black-time words.
TEST(StoreRoundTripGenerations, TwoGenerationsGiveOneBuffer) {
  for (const uint32_t chip : {10u, 4u, 6u, 23u, 24u, 27u}) {
    SCOPED_TRACE(chip);
    ASSERT_EQ(Open(chip, BuiltInImage(chip)), LP_OK);
    const std::vector<uint16_t> first = WithoutCounter(Generate(chip));
    EXPECT_EQ(WithoutCounter(Generate(chip)), first);
  }
}

// Writing back the shift clock the getter reports changes no buffer word, also where the
// stored divider lies outside the list (the 32-bit-word chips).
TEST(StoreRoundTripShiftClock, WritingBackTheReportedClockChangesNothing) {
  for (const uint32_t chip : {0u, 1u, 2u, 3u, 99u, 4u, 12u, 20u, 24u, 28u}) {
    SCOPED_TRACE(chip);
    ASSERT_EQ(Open(chip, BuiltInImage(chip)), LP_OK);
    Generate(chip);
    const std::vector<uint16_t> before = WithoutCounter(Generate(chip));
    double clock = 0;
    ASSERT_EQ(GetShiftClock6619(&clock), LP_OK);
    EXPECT_EQ(SetShiftClock6619(clock), LP_OK);
    double again = 0;
    EXPECT_EQ(GetShiftClock6619(&again), LP_OK);
    EXPECT_EQ(again, clock);
    EXPECT_EQ(WithoutCounter(Generate(chip)), before);
  }
}

// Chip 32's register holds fix modes up to 15: a higher mode runs as 15 and a generated image
// reopens with 15.
TEST(StoreRoundTripChip32, FixModeAbove15ReopensAs15) {
  const std::vector<uint8_t> image = BuiltInImage(32);
  ASSERT_EQ(Open(32, image), LP_OK);
  ASSERT_EQ(SetFixValue990X(100, 8.0), LP_OK);
  const std::vector<uint16_t> high = WithoutCounter(Generate(32));
  const std::vector<uint8_t> stored = HandBack(32, image.size());
  ASSERT_EQ(Open(32, stored), LP_OK);
  uint32_t mode = 0;
  double value = 0;
  EXPECT_EQ(GetFixValue990X(&mode, &value), LP_OK);
  EXPECT_EQ(mode, 15u);
  EXPECT_EQ(value, 8.0);
  EXPECT_EQ(WithoutCounter(Generate(32)), high);
}

// A value wider than the 9950's field is refused and changes nothing.
TEST(StoreRoundTripChip37, VcWiderThanTheFieldIsRefused) {
  ASSERT_EQ(Open(37, BuiltInImage(37)), LP_OK);
  const Values before = Vc(3);
  EXPECT_EQ(Set9832VC(3, 1, 2, 3), LP_OUT_OF_RANGE);
  EXPECT_EQ(Set9832VC(6, 256, 0, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(Vc(3), before);
  EXPECT_EQ(Set9832VC(6, 255, 0, 0), LP_OK);
}

// Chip 8 images of IP versions other than 7, 9 and 10 (the built-in one has version 0 and
// row-decoder type 0) give the register fields no place: the current is accepted and read back
// until the next load, and the reopened image reads the stored 40 %. Version 9 keeps it.
TEST(StoreRoundTripChip8, OtherIpVersionsKeepNoRegisterValue) {
  for (const uint32_t version : {0u, 9u}) {
    SCOPED_TRACE(version);
    std::vector<uint8_t> image = BuiltInImage(8);
    image[2 * 1020 + 1] = static_cast<uint8_t>((image[2 * 1020 + 1] & ~0x1F) | version);
    ASSERT_EQ(Open(8, image), LP_OK);
    ASSERT_EQ(SetCurrent6619(25, 50, 75), LP_OK);
    const Values set{25, 50, 75, 0};
    EXPECT_EQ(Three(GetCurrent6619), set);
    Generate(8);
    EXPECT_EQ(Three(GetCurrent6619), set);
    ASSERT_EQ(Open(8, HandBack(8, image.size())), LP_OK);
    const Values stored{40, 40, 40, 0};
    EXPECT_EQ(Three(GetCurrent6619), version == 0 ? stored : set);
  }
}

}  // namespace
}  // namespace lp
