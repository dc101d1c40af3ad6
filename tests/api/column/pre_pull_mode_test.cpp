// The pre-pull mode: the black-block pattern of chip ids 7, 9, 11 and the switches of the
// PWM chips by version group and row-decoder type.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "api/column/column_setting_support.h"
#include "api/column/pre_pull_mode.h"
#include "ledparam/column.h"

namespace lp {
namespace {

using test::DriverBits;
using test::RawBits;
using test::SelectChip;

// Reads bits lo to hi, both included, of the word k places after BLACKADDR.
uint32_t BlackBits(int32_t k, uint32_t lo, uint32_t hi) {
  return RawBits(int64_t{BLACKADDR} + k, lo, hi);
}

// Runs on, off and an oversized level in turn on one chip, so each step must overwrite what the
// step before left behind.
TEST(SetPrePullMode, SlotChipsWriteTheirPatternAndLevel) {
  SelectChip(9);
  m_nOEHiLevel = 2;
  m_nOELoLevel = 1;
  SetPrePullMode(12);
  const uint32_t on[5] = {7, 0, 2, 6, 2};
  for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(BlackBits(12 + k, 0, 2), on[k]) << k;
  // The level shares word 14 with the pattern's low three bits. Switched on, it equals the
  // argument, 12. Switched off, it is the OE level sum, 2 + 1 = 3.
  EXPECT_EQ(BlackBits(14, 3, 15), 12u);
  for (int64_t w : {931, 933, 935}) EXPECT_EQ(RawBits(w, 7, 7), 1u);

  SetPrePullMode(0);
  const uint32_t off[5] = {4, 0, 7, 2, 2};
  for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(BlackBits(12 + k, 0, 2), off[k]) << k;
  EXPECT_EQ(BlackBits(14, 3, 15), 3u);
  for (int64_t w : {931, 933, 935}) EXPECT_EQ(RawBits(w, 7, 7), 0u);

  // The level field is 13 bits wide.
  m_nOEHiLevel = 9000;
  // The sum 9001 exceeds the field's maximum of 8191. It has to saturate, since cutting it to 13
  // bits would leave 809.
  SetPrePullMode(0);
  EXPECT_EQ(BlackBits(14, 3, 15), 0x1FFFu);
  EXPECT_EQ(BlackBits(14, 0, 2), 7u);
}

// Compares the whole image, so a write anywhere in it fails the test for that chip.
TEST(SetPrePullMode, ChipsWithoutAModeAreLeftAlone) {
  for (uint32_t chip : {8u, 12u, 17u, 20u}) {
    SelectChip(chip);
    const std::vector<uint16_t> before(std::begin(usMain), std::end(usMain));
    SetPrePullMode(1);
    EXPECT_EQ(std::vector<uint16_t>(std::begin(usMain), std::end(usMain)), before) << chip;
  }
}

// Offsets missing from a list are expected to read 0, so each list must be complete for its
// layout.
struct SwitchCase {
  const char* name;
  uint32_t chip, version, rowType;
  std::vector<int32_t> icBit1;        // driver-block offsets whose bit 1 is v
  std::vector<int32_t> blackBit2On;   // black-block offsets whose bit 2 is 1 for v = 1
  std::vector<int32_t> blackBit2Off;  // ... for v = 0
};

class SetPrePullModeSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

// Both ends are included: Range(61, 63) gives 61, 62, 63.
std::vector<int32_t> Range(int32_t from, int32_t to) {
  std::vector<int32_t> out;
  for (int32_t k = from; k <= to; ++k) out.push_back(k);
  return out;
}

std::vector<int32_t> Join(std::vector<int32_t> a, const std::vector<int32_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

bool Has(const std::vector<int32_t>& list, int32_t k) {
  for (int32_t v : list) {
    if (v == k) return true;
  }
  return false;
}

TEST_P(SetPrePullModeSwitchTest, WritesTheSwitches) {
  const SwitchCase& c = GetParam();
  // The chip is selected again for each value, so the off pass does not start from the words of
  // the on pass.
  for (uint32_t v : {1u, 0u}) {
    SelectChip(c.chip, c.version, c.rowType);
    SetPrePullMode(v);
    for (int32_t k = 0; k < 64; ++k) {
      EXPECT_EQ(DriverBits(k, 1, 1), Has(c.icBit1, k) ? v : 0u) << "v " << v << " ic + " << k;
      // On and off set bit 2 in different words, so switching off is more than clearing what
      // switching on set.
      const std::vector<int32_t>& ones = v == 1 ? c.blackBit2On : c.blackBit2Off;
      EXPECT_EQ(BlackBits(k, 2, 2), Has(ones, k) ? 1u : 0u) << "v " << v << " black + " << k;
    }
  }
}

// Offset 43 lies between the two groups and must stay clear. Keep this list above the cases: they
// copy it while globals are initialised in order of definition.
const std::vector<int32_t> kGrouped = {40, 41, 42, 44, 45, 46};

// Version and row type choose the layout together: chip 6 with type 10 uses words 20 to 22 at
// version 0, but 40 and 44 at version 5.
const SwitchCase kSwitchCases[] = {
    {"Chip6Version5Type10", 6, 5, 10, {40, 44}, {}, {11, 12, 28, 44}},
    {"Chip4Version8Grouped", 4, 8, 7, kGrouped, {13, 14}, Join(Range(11, 27), Range(61, 63))},
    {"Chip4Version8Type0", 4, 8, 0, {20, 21, 22}, {}, {}},
    {"Chip10Version8Type2", 10, 8, 2, {20, 21, 22}, {}, {}},
    {"Chip6Grouped", 6, 0, 24, kGrouped, {13, 14}, {11, 12}},
    {"Chip6Type10", 6, 0, 10, {20, 21, 22}, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Chips, SetPrePullModeSwitchTest, ::testing::ValuesIn(kSwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only switching on touches the power-down: mode 0 leaves it at 1, mode 1 brings it to 0.
TEST(SetPrePullMode, SwitchingOnTurnsThePowerDownOff) {
  SelectChip(6, 0, 0);
  ASSERT_EQ(SetLowPower(1), LP_OK);
  SetPrePullMode(0);
  uint32_t v = 9;
  EXPECT_EQ(GetLowPower(&v), LP_OK);
  EXPECT_EQ(v, 1u);
  SetPrePullMode(1);
  EXPECT_EQ(GetLowPower(&v), LP_OK);
  EXPECT_EQ(v, 0u);
}

}  // namespace
}  // namespace lp
