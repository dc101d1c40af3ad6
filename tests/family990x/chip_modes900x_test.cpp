// The chip-26 9646 mode, the chip-32 65535-align flag and the chip-32 bit mode.
#include <gtest/gtest.h>

#include <string>

#include "family990x/clock_modes_9001h.h"
#include "family990x/state.h"
#include "ledparam/family990x.h"
#include "support/image990x.h"

namespace lp {
namespace {

using test::Bits0x;
using test::SelectAndLoad990X;

// Chip 32 is selected but has no image, so all six calls stop at the load test, including the 9646
// pair that has no effect on this chip.
TEST(ChipModes900x, NeedALoad) {
  iniDLL990X(32);
  uint32_t a = 0, b = 0;
  EXPECT_EQ(Set9646Para900x(1, 0), LP_NOT_LOADED);
  EXPECT_EQ(Get9646Para900x(&a, &b), LP_NOT_LOADED);
  EXPECT_EQ(Set65535Align900x(1), LP_NOT_LOADED);
  EXPECT_EQ(Get65535Align900x(&a), LP_NOT_LOADED);
  EXPECT_EQ(Set9001HBitMode900x(1), LP_NOT_LOADED);
  EXPECT_EQ(Get9001HBitMode900x(&a), LP_NOT_LOADED);
}

struct Case9646 {
  const char* name;
  uint32_t on;
  uint16_t prePull;
  uint32_t field;
  // The rows fit pre-pull minus 3 with a floor of 8 while the mode is on: 20 gives 17, whereas 6
  // and 0 would give 3 and -3 and so give 8. With the mode off it is 16 whatever the pre-pull
  // value.
  uint32_t divisor;
};

class Mode9646 : public ::testing::TestWithParam<Case9646> {};

TEST_P(Mode9646, SetsTheModeFieldAndDivisor) {
  const Case9646& c = GetParam();
  ASSERT_EQ(SelectAndLoad990X(26), LP_OK);
  // Bits 14 and 15 are set so that a write spilling out of the mode field, bits 12 and 13, would
  // show. The pre-pull value is put in after the load, so the setter itself has to take it from
  // the word into m_nPrePullValue0x.
  usMain0x[0] = static_cast<uint16_t>(0xC000 | c.prePull);
  // The second argument does not decide the divisor: 77 is passed and the getter still returns the
  // value derived from the pre-pull.
  ASSERT_EQ(Set9646Para900x(c.on, 77), LP_OK);
  EXPECT_EQ(Bits0x(0, 12, 13), c.field);
  EXPECT_EQ(Bits0x(0, 0, 4), c.prePull) << "the pre-pull value stays";
  EXPECT_EQ(Bits0x(0, 14, 15), 3u);
  EXPECT_EQ(m_nPrePullValue0x, c.prePull);
  uint32_t on = 9, divisor = 9;
  ASSERT_EQ(Get9646Para900x(&on, &divisor), LP_OK);
  EXPECT_EQ(on, c.on);
  EXPECT_EQ(divisor, c.divisor);
}

INSTANTIATE_TEST_SUITE_P(Cases, Mode9646,
                         ::testing::Values(Case9646{"on_pre_pull_20", 1, 20, 2, 17},
                                           Case9646{"on_pre_pull_6_at_least_8", 1, 6, 2, 8},
                                           Case9646{"on_pre_pull_0_not_negative", 1, 0, 2, 8},
                                           Case9646{"off_divisor_16", 0, 20, 1, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

// On another chip both calls return LP_OK and do nothing, so the outputs keep their 9. A null
// output is refused all the same.
TEST(Mode9646, OtherChipsIgnoreIt) {
  ASSERT_EQ(SelectAndLoad990X(16), LP_OK);
  usMain0x[0] = 20;
  EXPECT_EQ(Set9646Para900x(1, 0), LP_OK);
  EXPECT_EQ(usMain0x[0], 20);
  EXPECT_EQ(m_n9646Mode0x, 0u);
  uint32_t on = 9, divisor = 9;
  EXPECT_EQ(Get9646Para900x(&on, &divisor), LP_OK);
  EXPECT_EQ(on, 9u);
  EXPECT_EQ(Get9646Para900x(&on, nullptr), LP_OUT_OF_RANGE);
}

// The flag lives only in m_n65535Align0x, so it is not part of the image and bit 1 of word 1033
// stays 0.
TEST(Align65535, OnlyChip32KeepsTheFlagAndNoImageBitChanges) {
  ASSERT_EQ(SelectAndLoad990X(32), LP_OK);
  ASSERT_EQ(Set65535Align900x(1), LP_OK);
  EXPECT_EQ(m_n65535Align0x, 1u);
  EXPECT_EQ(Bits0x(1033, 1, 1), 0u);
  uint32_t on = 0;
  ASSERT_EQ(Get65535Align900x(&on), LP_OK);
  EXPECT_EQ(on, 1u);
  EXPECT_EQ(Get65535Align900x(nullptr), LP_OUT_OF_RANGE);

  ASSERT_EQ(SelectAndLoad990X(14), LP_OK);
  // The flag is set directly because the setter would ignore it on chip 14; only so can the getter
  // be seen to report 0 against a stored 1.
  m_n65535Align0x = 1;
  ASSERT_EQ(Get65535Align900x(&on), LP_OK);
  EXPECT_EQ(on, 0u) << "chip 14 reports 0 whatever the flag holds";
  m_n65535Align0x = 0;
  EXPECT_EQ(Set65535Align900x(1), LP_OK);
  EXPECT_EQ(m_n65535Align0x, 0u);
}

TEST(BitMode9001H, ChoosesTheDmTablesAndWordEightBitZero) {
  ASSERT_EQ(SelectAndLoad990X(32), LP_OK);
  // Bit 0 is the only clear bit, so 0xFFFF and then 0xFFFE prove that the other fifteen bits
  // survive both changes.
  usMain0x[8] = 0xFFFE;
  ASSERT_EQ(Set9001HBitMode900x(1), LP_OK);
  EXPECT_EQ(DmMode9001H, 9u);
  EXPECT_EQ(usMain0x[8], 0xFFFF);
  uint32_t mode = 9;
  ASSERT_EQ(Get9001HBitMode900x(&mode), LP_OK);
  EXPECT_EQ(mode, 1u);
  ASSERT_EQ(Set9001HBitMode900x(0), LP_OK);
  EXPECT_EQ(DmMode9001H, 11u);
  EXPECT_EQ(usMain0x[8], 0xFFFE);
  ASSERT_EQ(Get9001HBitMode900x(&mode), LP_OK);
  EXPECT_EQ(mode, 0u);
  EXPECT_EQ(Set9001HBitMode900x(2), LP_OUT_OF_RANGE);
  EXPECT_EQ(DmMode9001H, 11u);
  EXPECT_EQ(Get9001HBitMode900x(nullptr), LP_OUT_OF_RANGE);
}

// The mode is tested against 0..1 before the chip is looked at, so 2 gives LP_OUT_OF_RANGE even
// here, while a valid 1 gives LP_NOT_FOR_CHIP.
TEST(BitMode9001H, OtherChipsReturnOneButARangeErrorComesFirst) {
  ASSERT_EQ(SelectAndLoad990X(26), LP_OK);
  const uint16_t word8 = usMain0x[8];
  EXPECT_EQ(Set9001HBitMode900x(1), LP_NOT_FOR_CHIP);
  EXPECT_EQ(Set9001HBitMode900x(2), LP_OUT_OF_RANGE);
  EXPECT_EQ(usMain0x[8], word8);
  uint32_t mode = 9;
  EXPECT_EQ(Get9001HBitMode900x(&mode), LP_NOT_FOR_CHIP);
  EXPECT_EQ(mode, 9u);
}

}  // namespace
}  // namespace lp
