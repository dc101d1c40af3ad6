// The row pull voltages of the field-map chips through a host's round trip on their built-in
// images: set, generate, hand back, reopen; each voltage reads as set at every step, bit 2 too.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/built_in_image.h"

namespace lp {
namespace {

using Voltages = std::array<uint32_t, 3>;

constexpr int32_t kBuiltInType = -1;

struct Row {
  uint32_t chip;
  int32_t rowType;  // kBuiltInType keeps the image's own (0 on every chip here)
  std::vector<Voltages> accepted;
  std::vector<Voltages> refused;
};

// Type 0 checks red alone (0..3), so green and blue carry bit 2 there; type 10 checks all three
// in 0..7; type 16 checks red in 0..7 and, with image word 0 at 0, has no line-decoder field.
const std::vector<Voltages> kAll = {{0, 0, 0}, {4, 5, 6}, {1, 2, 3}, {7, 7, 7}};
const std::vector<Voltages> kTypeZero = {{0, 0, 0}, {1, 2, 3}, {3, 5, 6}};
const std::vector<Voltages> kRedAboveThree = {{4, 5, 6}, {7, 7, 7}};

// clang-format off
const Row kRows[] = {
    {24, kBuiltInType, kTypeZero, kRedAboveThree}, {25, kBuiltInType, kTypeZero, kRedAboveThree},
    {27, kBuiltInType, kTypeZero, kRedAboveThree}, {28, kBuiltInType, kTypeZero, kRedAboveThree},
    {31, kBuiltInType, kTypeZero, kRedAboveThree}, {33, kBuiltInType, kTypeZero, kRedAboveThree},
    {36, kBuiltInType, kTypeZero, kRedAboveThree}, {37, kBuiltInType, kTypeZero, kRedAboveThree},
    {24, 10, kAll, {}}, {25, 10, kAll, {}}, {27, 10, kAll, {}},
    {27, 16, kAll, {}}, {33, 16, kAll, {}}, {36, 16, kAll, {}}, {37, 16, kAll, {}},
};
// clang-format on

struct Case {
  uint32_t chip;
  int32_t rowType;
  Voltages value;
  bool accepted;
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Row& row : kRows) {
    for (const Voltages& v : row.accepted) cases.push_back({row.chip, row.rowType, v, true});
    for (const Voltages& v : row.refused) cases.push_back({row.chip, row.rowType, v, false});
  }
  return cases;
}

std::string Name(const Case& c) {
  std::string name = "Chip" + std::to_string(c.chip);
  name += c.rowType == kBuiltInType ? "BuiltInType" : "Type" + std::to_string(c.rowType);
  name +=
      "_" + std::to_string(c.value[0]) + std::to_string(c.value[1]) + std::to_string(c.value[2]);
  return name;
}

Voltages Read() {
  Voltages v = {99, 99, 99};
  EXPECT_EQ(GetRowPullVoltage(&v[0], &v[1], &v[2]), LP_OK);
  return v;
}

using test::Open;
using test::WithoutCounter;

class RowPullVoltageRoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(RowPullVoltageRoundTrip, ReadsAsSetAfterGenerationAndReopen) {
  const Case& c = GetParam();
  const std::vector<uint8_t> image = test::BuiltInImage(c.chip);
  ASSERT_FALSE(image.empty());
  ASSERT_EQ(Open(c.chip, image), LP_OK);
  if (c.rowType != kBuiltInType) {
    ASSERT_EQ(Set9739Mode(static_cast<uint32_t>(c.rowType)), LP_OK);
  }
  const Voltages before = Read();
  const uint32_t status = SetRowPullVoltage(c.value[0], c.value[1], c.value[2]);
  if (!c.accepted) {
    EXPECT_EQ(status, LP_OUT_OF_RANGE);
    EXPECT_EQ(Read(), before);
    return;
  }
  ASSERT_EQ(status, LP_OK);
  EXPECT_EQ(Read(), c.value) << "after the setter";
  ASSERT_EQ(test::Generate().status, LP_OK);
  EXPECT_EQ(Read(), c.value) << "after a generation";
  const std::vector<uint8_t> stored = test::HandBack(image.size());
  const std::vector<uint16_t> first = WithoutCounter(test::Generate().words);
  ASSERT_EQ(Open(c.chip, stored), LP_OK);
  EXPECT_EQ(Read(), c.value) << "after a reopen";
  EXPECT_EQ(WithoutCounter(test::Generate().words), first) << "the reopened image's buffer";
}

INSTANTIATE_TEST_SUITE_P(FieldMapChips, RowPullVoltageRoundTrip, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace lp
