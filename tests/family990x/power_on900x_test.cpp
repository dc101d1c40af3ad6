// Power-on times, cycle and delays of chips 14 and 32, which need no loaded image.
#include <gtest/gtest.h>

#include <string>

#include "family990x/state.h"
#include "ledparam/family990x.h"
#include "support/image990x.h"

namespace lp {
namespace {

using test::Bits0x;
using test::SelectAndLoad990X;

// The range is checked before the chip and before the load, so chips 16 and 26 refuse the same
// times as 14 and 32, with the same status in either state.
TEST(PowerOn900x, TimesOutsideTheRangeFailOnEveryChipLoadedOrNot) {
  for (uint32_t chip : {14u, 16u, 26u, 32u}) {
    iniDLL990X(chip);
    EXPECT_EQ(SetPowerOnTime900x(0, 5, 5), LP_CANNOT_COMPUTE) << chip;
    EXPECT_EQ(SetPowerOnTime900x(5, 65536, 5), LP_CANNOT_COMPUTE) << chip;
    EXPECT_EQ(SetPowerOnTime900x(5, 5, -1), LP_CANNOT_COMPUTE) << chip;
    ASSERT_EQ(SelectAndLoad990X(chip), LP_OK);
    EXPECT_EQ(SetPowerOnTime900x(0, 5, 5), LP_CANNOT_COMPUTE) << chip;
    // A time outside the range stores nothing, neither in the image nor in the globals.
    EXPECT_EQ(usMain0x[9], 0) << chip;
    EXPECT_EQ(m_nPowerOnTimeB0x, 0u) << chip;
  }
}

TEST(PowerOn900x, WorkBeforeALoadOnTheZeroedImage) {
  // Selecting the chip zeroes the image, so the words read below hold nothing but what these calls
  // write.
  iniDLL990X(32);
  ASSERT_EQ(SetPowerOnTime900x(300, 20, 10), LP_OK);
  EXPECT_EQ(usMain0x[9], 300);
  EXPECT_EQ(usMain0x[10], 20);
  EXPECT_EQ(usMain0x[11], 10);
  ASSERT_EQ(SetPowerOnDelay900x(4, 8), LP_OK);
  // The first delay takes the low four bits and the second the next four: 4 and 8 give 0x84.
  EXPECT_EQ(usMain0x[5], 0x84);
  uint32_t a = 0, b = 0, c = 0;
  ASSERT_EQ(GetPowerOnTime900x(&a, &b, &c), LP_OK);
  EXPECT_EQ(a, 300u);
  EXPECT_EQ(c, 10u);
  EXPECT_EQ(GetPowerOnTime900x(&a, nullptr, &c), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetPowerOnDelay900x(nullptr, &b), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetPowerOnCycle900x(nullptr), LP_OUT_OF_RANGE);
}

// Chip 14 with cycle 4 and shift length 100, the two inputs of the bounds on the first time. The
// upper four bits of word 9 are set beforehand because the first time shares that word and must
// not disturb them.
class PowerOnTime14 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SelectAndLoad990X(14), LP_OK);
    ASSERT_EQ(SetPowerOnCycle900x(4), LP_OK);
    m_nShiftLen0x = 100;
    usMain0x[9] = 0xF000;
  }
};

TEST_F(PowerOnTime14, AFirstTimeBelowBothBoundsIsRaisedStoredAndReportedWith7) {
  // (10 + 5) x 4 = 60 against 2 x 100 = 200.
  EXPECT_EQ(SetPowerOnTime900x(30, 10, 5), LP_CANNOT_COMPUTE);
  // 30 lies below both bounds, so it is raised to the smaller one, 60. Here LP_CANNOT_COMPUTE does
  // not mean that nothing changed: all three times have been stored.
  EXPECT_EQ(Bits0x(9, 0, 11), 60u);
  EXPECT_EQ(Bits0x(9, 12, 15), 0xFu) << "bits 12..15 of word 9 stay";
  EXPECT_EQ(usMain0x[10], 10);
  EXPECT_EQ(usMain0x[11], 5);
  EXPECT_EQ(m_nPowerOnTimeA0x, 60u);
  // Reaching one bound is enough: 70 passes 60 though it is far below 200, and is stored as given.
  EXPECT_EQ(SetPowerOnTime900x(70, 10, 5), LP_OK);
  EXPECT_EQ(Bits0x(9, 0, 11), 70u);
  uint32_t a = 0, b = 0, c = 0;
  ASSERT_EQ(GetPowerOnTime900x(&a, &b, &c), LP_OK);
  EXPECT_EQ(a, 70u);
  EXPECT_EQ(b, 10u);
  EXPECT_EQ(c, 5u);
}

TEST_F(PowerOnTime14, TheSmallerBoundWinsAndItsProductDoesNotWrap) {
  // 2 x 20 = 40 is now below (10 + 5) x 4 = 60, so 40 becomes the time.
  m_nShiftLen0x = 20;
  EXPECT_EQ(SetPowerOnTime900x(30, 10, 5), LP_CANNOT_COMPUTE);
  EXPECT_EQ(Bits0x(9, 0, 11), 40u);
  // (65535 + 65535) x 2^31 would wrap in 32 bits.
  m_nPowerOnCycle0x = 0x80000000u;
  // Twice this length does not fit 32 bits either. Both bounds are too large for the global, so it
  // ends at its maximum, and the 12-bit field at 4095.
  m_nShiftLen0x = 0xFFFFFFFFu;
  EXPECT_EQ(SetPowerOnTime900x(30, 65535, 65535), LP_CANNOT_COMPUTE);
  EXPECT_EQ(m_nPowerOnTimeA0x, 0xFFFFFFFFu);
  EXPECT_EQ(Bits0x(9, 0, 11), 4095u);
  EXPECT_EQ(Bits0x(9, 12, 15), 0xFu);
}

TEST_F(PowerOnTime14, AFirstTimeAboveTwelveBitsIsWrittenAs4095) {
  // 5000 passes the bound of 60, so the call succeeds. The field is capped, not masked; masking
  // would leave 5000 - 4096 = 904. The global keeps the full 5000.
  EXPECT_EQ(SetPowerOnTime900x(5000, 10, 5), LP_OK);
  EXPECT_EQ(Bits0x(9, 0, 11), 4095u);
  EXPECT_EQ(Bits0x(9, 12, 15), 0xFu);
  EXPECT_EQ(m_nPowerOnTimeA0x, 5000u);
}

TEST(PowerOnCycle900x, Chip14Only) {
  // The setter keeps the full 0x1A5 in the global while the register field takes only the low
  // byte, 0xA5. Reading back replaces the global by the field, so the two agree only after a get.
  iniDLL990X(14);
  EXPECT_EQ(SetPowerOnCycle900x(0), LP_CANNOT_COMPUTE);
  usMain0x[12] = 0xFF00;
  ASSERT_EQ(SetPowerOnCycle900x(0x1A5), LP_OK);
  EXPECT_EQ(usMain0x[12], 0xFFA5) << "kept to its 8 bits";
  EXPECT_EQ(m_nPowerOnCycle0x, 0x1A5u);
  uint32_t cycle = 0;
  ASSERT_EQ(GetPowerOnCycle900x(&cycle), LP_OK);
  EXPECT_EQ(cycle, 0xA5u);
  EXPECT_EQ(m_nPowerOnCycle0x, 0xA5u);

  iniDLL990X(32);
  EXPECT_EQ(SetPowerOnCycle900x(0), LP_CANNOT_COMPUTE) << "checked before the chip";
  // On chip 32 a valid cycle returns LP_OK but is not written, and the getter leaves its output
  // alone.
  EXPECT_EQ(SetPowerOnCycle900x(7), LP_OK);
  EXPECT_EQ(usMain0x[12], 0);
  cycle = 9;
  EXPECT_EQ(GetPowerOnCycle900x(&cycle), LP_OK);
  EXPECT_EQ(cycle, 9u);
}

// One call to the delay setter. word5 is the expected word 5 afterwards, starting from 0xAB00, so
// its upper byte stays 0xAB in every row.
struct DelayCase {
  const char* name;
  uint32_t chip;
  uint32_t a;
  uint32_t b;
  uint32_t status;
  uint16_t word5;
};

class PowerOnDelay : public ::testing::TestWithParam<DelayCase> {};

TEST_P(PowerOnDelay, ChipCheckedBeforeTheRange) {
  const DelayCase& c = GetParam();
  ASSERT_EQ(SelectAndLoad990X(c.chip), LP_OK);
  usMain0x[5] = 0xAB00;
  EXPECT_EQ(SetPowerOnDelay900x(c.a, c.b), c.status);
  EXPECT_EQ(usMain0x[5], c.word5);
}

// Chip 26 gets LP_OK for a first delay of 5, which chip 14 refuses, because the chip is looked at
// first. The largest pair is 4 and 8; 5 and 9 are the first values past it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PowerOnDelay,
    ::testing::Values(DelayCase{"chip26_not_served", 26, 5, 0, LP_OK, 0xAB00},
                      DelayCase{"chip14_a_too_big", 14, 5, 0, LP_CANNOT_COMPUTE, 0xAB00},
                      DelayCase{"chip14_b_too_big", 14, 0, 9, LP_CANNOT_COMPUTE, 0xAB00},
                      DelayCase{"chip14_limits", 14, 4, 8, LP_OK, 0xAB84},
                      DelayCase{"chip32", 32, 3, 1, LP_OK, 0xAB13}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PowerOnDelay900x, ReadBackIntoTheGlobals) {
  ASSERT_EQ(SelectAndLoad990X(14), LP_OK);
  // Low four bits 2, next four 7. The getter also copies both into the globals.
  usMain0x[5] = 0x0072;
  uint32_t a = 0, b = 0;
  ASSERT_EQ(GetPowerOnDelay900x(&a, &b), LP_OK);
  EXPECT_EQ(a, 2u);
  EXPECT_EQ(b, 7u);
  EXPECT_EQ(m_nPowerOnDelayA0x, 2u);
  EXPECT_EQ(m_nPowerOnDelayB0x, 7u);
  ASSERT_EQ(SelectAndLoad990X(16), LP_OK);
  // On a chip without these delays the outputs stay at 9 despite LP_OK.
  a = b = 9;
  EXPECT_EQ(GetPowerOnDelay900x(&a, &b), LP_OK);
  EXPECT_EQ(a, 9u);
}

}  // namespace
}  // namespace lp
