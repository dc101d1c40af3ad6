// The 990X column and mode settings: 9904-new, SelVds, MPad, low power, pre-pull, correction
// and ICs per line.
#include "family990x/column_settings990x.h"

#include <gtest/gtest.h>

#include "family990x/state.h"
#include "support/image990x.h"

namespace lp {
namespace {

using test::Bits0x;
using test::Chip15Image;
using test::SelectAndLoad990X;

// Works on an initialised chip with no image loaded: the setter writes both the member and bit 0
// of word 1033. One bit holds 0 or 1, so 2 is refused and the 1 written before stays in the
// member.
TEST(Set9904New, NeedsNoLoadAndRefusesWhatItsBitCannotHold) {
  iniDLL990X(16);
  EXPECT_EQ(Set9904New(1), LP_OK);
  EXPECT_EQ(m_n9904New0x, 1u);
  EXPECT_EQ(Bits0x(1033, 0, 0), 1u);
  uint32_t flag = 0;
  EXPECT_EQ(Get9904New(&flag), LP_OK);
  EXPECT_EQ(flag, 1u);
  EXPECT_EQ(Set9904New(2), LP_OUT_OF_RANGE);
  EXPECT_EQ(m_n9904New0x, 1u);
  EXPECT_EQ(Get9904New(nullptr), LP_OUT_OF_RANGE);
}

TEST(SelVds990X, OnlyChip15AfterItsRangeCheck) {
  ASSERT_EQ(SelectAndLoad990X(16), LP_OK);
  // The range check comes before the chip check: a first value of 0 is out of range even on chip
  // 16, while the valid 2 gets as far as the chip refusal.
  EXPECT_EQ(SetSelVds990X(0, 1, 1), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetSelVds990X(2, 0, 0), LP_NOT_FOR_CHIP);
  // The outputs start at 9 so that the refused getter can be seen to clear them to 0.
  uint32_t a = 9, b = 9, c = 9;
  EXPECT_EQ(GetSelVds990X(&a, &b, &c), LP_NOT_FOR_CHIP);
  EXPECT_EQ(a + b + c, 0u);
  ASSERT_EQ(SelectAndLoad990X(15, Chip15Image(200, 300)), LP_OK);
  EXPECT_EQ(SetSelVds990X(0, 1, 1), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetSelVds990X(4, 1, 1), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetSelVds990X(3, 7, 7), LP_OK);
  // The register base of this image is 300, so the field sits in register word 3. The first value
  // 3 fills its two bits.
  EXPECT_EQ(Bits0x(303, 9, 10), 3u);
  EXPECT_EQ(GetSelVds990X(&a, &b, &c), LP_OK);
  EXPECT_EQ(a, 3u);
  // The second and third values are accepted as 7 but read back as 0 on chip 15.
  EXPECT_EQ(b + c, 0u);
}

TEST(MPad990X, Chip14PadsAndPattern) {
  ASSERT_EQ(SelectAndLoad990X(14), LP_OK);
  // Both bits are set beforehand so that the call can be seen to clear them. Bit 7 comes back
  // below, when the first value is 0.
  usMain0x[72] = 1 << 7 | 1 << 8;
  ASSERT_EQ(SetMPad990X(1, 2, 3), LP_OK);
  const uint16_t pattern[6] = {0xAAAA, 0xAAAA, 0x5555, 0x5555, 0xAAAA, 0xAAAA};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(usMain0x[20 + k], pattern[k]) << 20 + k;
  EXPECT_EQ(Bits0x(8, 1, 1), 1u);
  EXPECT_EQ(Bits0x(72, 8, 8), 0u);
  EXPECT_EQ(Bits0x(72, 7, 7), 0u);
  // The three values are packed two bits each, first value lowest: 1 + 2 * 4 + 3 * 16 = 57 = 0x39.
  EXPECT_EQ(Bits0x(1059, 0, 5), 0x39u);
  uint32_t a = 0, b = 0, c = 0;
  EXPECT_EQ(GetMPad990X(&a, &b, &c), LP_OK);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 2u);
  EXPECT_EQ(c, 3u);
  // A first value of 3 passes the range check but has no pad pattern of its own, so words 20 to 25
  // keep what the call with 1 wrote.
  SetMPad990X(3, 0, 0);
  EXPECT_EQ(usMain0x[22], 0x5555) << "a = 3 leaves the pattern";
  SetMPad990X(2, 0, 0);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(usMain0x[20 + k], 0xAAAA);
  SetMPad990X(0, 0, 0);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(usMain0x[20 + k], 0);
  EXPECT_EQ(Bits0x(72, 7, 7), 1u);
  EXPECT_EQ(SetMPad990X(0, 4, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetMPad990X(&a, nullptr, &c), LP_OUT_OF_RANGE);
}

// The register code of a gear depends on the second MPad value: gear 5 is stored as 10 under value
// 0 and as 6 under value 2. SetMPad990X therefore has to write the gear again, or the getter,
// which decodes under the new value, would report another gear than the one set.
TEST(MPad990X, Chip32RewritesTheGearUnderTheNewSecondValue) {
  ASSERT_EQ(SelectAndLoad990X(32), LP_OK);
  ASSERT_EQ(SetGearCurrent990X(5), LP_OK);
  EXPECT_EQ(Bits0x(73, 1, 4), 10u);
  ASSERT_EQ(SetMPad990X(0, 2, 0), LP_OK);
  EXPECT_EQ(Bits0x(73, 1, 4), 6u);
  uint32_t gear = 0;
  GetGearCurrent990X(&gear);
  EXPECT_EQ(gear, 5u);
  // A second value of 2 shows here as bit 1 clear and bit 2 set; the later call with 1 sets bit 1.
  EXPECT_EQ(Bits0x(68, 1, 1), 0u);
  EXPECT_EQ(Bits0x(68, 2, 2), 1u);
  SetMPad990X(1, 1, 1);
  EXPECT_EQ(Bits0x(72, 1, 1), 1u);
  EXPECT_EQ(Bits0x(8, 15, 15), 1u);
  EXPECT_EQ(Bits0x(68, 1, 1), 1u);
  EXPECT_EQ(usMain0x[22], 0x5555);
}

TEST(MPad990X, Chips16And26AndChip15) {
  for (uint32_t chip : {16u, 26u}) {
    ASSERT_EQ(SelectAndLoad990X(chip), LP_OK);
    SetMPad990X(1, 1, 1);
    EXPECT_EQ(Bits0x(8, 14, 14), 1u);
    EXPECT_EQ(usMain0x[20], 0) << "no pad pattern";
  }
  ASSERT_EQ(SelectAndLoad990X(15, Chip15Image(200, 300)), LP_OK);
  SetMPad990X(1, 1, 1);
  // 1 + 1 * 4 + 1 * 16 = 21. The word stays at 1059 although this image puts the parameter area of
  // chip 15 at word 200.
  EXPECT_EQ(usMain0x[1059], 21) << "only the MPad word";
  EXPECT_EQ(usMain0x[20], 0);
}

struct LowPowerCase {
  const char* name;
  uint32_t chip;
  // Lists the bits that must all be 1 once low power is on; chip 32 has two of them.
  std::vector<std::pair<int32_t, int>> bits;  // word, bit
};

class LowPower990X : public ::testing::TestWithParam<LowPowerCase> {};

TEST_P(LowPower990X, WritesAndReadsItsBits) {
  const LowPowerCase& c = GetParam();
  // Loading as chip 15 checks the id byte and both section bases, so that chip gets an image built
  // for it. Its low power bit, word 306, is register word 6 above base 300.
  ASSERT_EQ(c.chip == 15 ? SelectAndLoad990X(15, Chip15Image(200, 300)) : SelectAndLoad990X(c.chip),
            LP_OK);
  ASSERT_EQ(SetLowPower990X(1), LP_OK);
  for (auto [word, bit] : c.bits) EXPECT_EQ(Bits0x(word, bit, bit), 1u) << word << "." << bit;
  uint32_t on = 0;
  EXPECT_EQ(GetLowPower990X(&on), LP_OK);
  EXPECT_EQ(on, 1u);
  ASSERT_EQ(SetLowPower990X(0), LP_OK);
  GetLowPower990X(&on);
  EXPECT_EQ(on, 0u);
  EXPECT_EQ(SetLowPower990X(2), LP_OUT_OF_RANGE);
}

INSTANTIATE_TEST_SUITE_P(Chips, LowPower990X,
                         ::testing::Values(LowPowerCase{"Chip16", 16, {{15, 1}}},
                                           LowPowerCase{"Chip26", 26, {{15, 1}}},
                                           LowPowerCase{"Chip14", 14, {{7, 14}}},
                                           LowPowerCase{"Chip32", 32, {{7, 14}, {72, 0}}},
                                           LowPowerCase{"Chip15", 15, {{306, 1}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrePull990X, Chip26ValueCappedItsCopiesAndFlags) {
  ASSERT_EQ(SelectAndLoad990X(26), LP_OK);
  // 40 does not fit the five bits of word 0 and is capped at 31 rather than refused.
  ASSERT_EQ(SetPrePullValue990X(40, 1, 0), LP_OK);
  EXPECT_EQ(m_nPrePullValue0x, 31u);
  EXPECT_EQ(Bits0x(0, 0, 4), 31u);
  // Word 6 follows the capped value: 224 = 7 * (31 + 1) here, and 7 = 7 * (0 + 1) after the value
  // 0 below.
  EXPECT_EQ(Bits0x(6, 0, 7), 224u);
  EXPECT_EQ(Bits0x(648, 0, 4), 31u);
  // The flag is repeated in bit 11 of nine words, 40 to 104 in steps of 8; word 112 lies just past
  // the last one.
  for (int w = 40; w <= 104; w += 8) EXPECT_EQ(Bits0x(w, 11, 11), 1u) << w;
  EXPECT_EQ(Bits0x(112, 11, 11), 0u);
  uint32_t v = 0, f = 0, t = 9;
  EXPECT_EQ(GetPrePullValue990X(&v, &f, &t), LP_OK);
  EXPECT_EQ(v, 31u);
  EXPECT_EQ(f, 1u);
  EXPECT_EQ(t, 0u);
  ASSERT_EQ(SetPrePullValue990X(-5, 7, 0), LP_OK);
  EXPECT_EQ(m_nPrePullValue0x, 0u) << "negative taken as 0";
  EXPECT_EQ(Bits0x(6, 0, 7), 7u);
  EXPECT_EQ(Bits0x(40, 11, 11), 1u) << "flag at most 1";
}

TEST(PrePull990X, FlagInBitZeroOnChips14And32AndTheOtherChips) {
  ASSERT_EQ(SelectAndLoad990X(14), LP_OK);
  ASSERT_EQ(SetPrePullValue990X(6, 0, 0), LP_OK);
  EXPECT_EQ(Bits0x(0, 0, 4), 6u);
  uint32_t v = 0, f = 9, t = 0;
  GetPrePullValue990X(&v, &f, &t);
  EXPECT_EQ(v, 6u);
  EXPECT_EQ(f, 0u);
  ASSERT_EQ(SelectAndLoad990X(32), LP_OK);
  SetPrePullValue990X(6, 1, 0);
  // The flag shares the field with the value: 6 with bit 0 set is 7, and the getter separates them
  // again into 6 and 1.
  EXPECT_EQ(Bits0x(0, 0, 4), 7u);
  GetPrePullValue990X(&v, &f, &t);
  EXPECT_EQ(v, 6u);
  EXPECT_EQ(f, 1u);
  ASSERT_EQ(SelectAndLoad990X(16), LP_OK);
  SetPrePullValue990X(5, 1, 0);
  EXPECT_EQ(Bits0x(6, 0, 7), 24u);
  GetPrePullValue990X(&v, &f, &t);
  // Chip 16 accepts the flag 1 but reports 0.
  EXPECT_EQ(f, 0u);
}

TEST(Correction990X, ChipsSixteenAndTwentySix) {
  ASSERT_EQ(SelectAndLoad990X(26), LP_OK);
  EXPECT_EQ(SetCorrection990X(1), LP_OK);
  EXPECT_EQ(Bits0x(8, 13, 13), 1u);
  uint32_t flag = 0;
  EXPECT_EQ(GetCorrection990X(&flag), LP_OK);
  EXPECT_EQ(flag, 1u);
  EXPECT_EQ(SetCorrection990X(2), LP_OUT_OF_RANGE);
  // The refused 2 leaves the bit written by the call before it.
  EXPECT_EQ(Bits0x(8, 13, 13), 1u);
  ASSERT_EQ(SelectAndLoad990X(32), LP_OK);
  EXPECT_EQ(SetCorrection990X(1), LP_NOT_FOR_CHIP);
  flag = 9;
  EXPECT_EQ(GetCorrection990X(&flag), LP_NOT_FOR_CHIP);
  EXPECT_EQ(flag, 0u);
}

TEST(ICNumPerLine990X, BoundedByTheShiftLength) {
  ASSERT_EQ(SelectAndLoad990X(32), LP_OK);
  m_nShiftLen0x = 8;
  // 12 ICs are more than a shift length of 8 allows; the same count passes once the length is 64.
  EXPECT_EQ(SetICNumPerLine990X(12), LP_OUT_OF_RANGE);
  m_nShiftLen0x = 64;
  EXPECT_EQ(SetICNumPerLine990X(12), LP_OK);
  // Word 68 holds the count with its four bits reversed, 1100 becoming 0011 = 3, while word 1031
  // holds the plain 12.
  EXPECT_EQ(Bits0x(68, 5, 8), 3u);
  EXPECT_EQ(Bits0x(1031, 0, 7), 12u);
  uint32_t n = 0;
  EXPECT_EQ(GetICNumPerLine990X(&n), LP_OK);
  EXPECT_EQ(n, 12u);
  EXPECT_EQ(SetICNumPerLine990X(0), LP_OUT_OF_RANGE);
  m_nShiftLen0x = 1000;
  // The shift length would allow 256, but the count has eight bits in word 1031, so 255 is the
  // upper limit.
  EXPECT_EQ(SetICNumPerLine990X(256), LP_OUT_OF_RANGE);
  ASSERT_EQ(SelectAndLoad990X(16), LP_OK);
  // Set again because the load decodes the image and overwrites the shift length.
  m_nShiftLen0x = 1000;
  EXPECT_EQ(SetICNumPerLine990X(200), LP_OK);
  EXPECT_EQ(usMain0x[68], 0);
  ASSERT_EQ(SelectAndLoad990X(14), LP_OK);
  EXPECT_EQ(SetICNumPerLine990X(1), LP_NOT_FOR_CHIP);
  n = 9;
  EXPECT_EQ(GetICNumPerLine990X(&n), LP_NOT_FOR_CHIP);
  EXPECT_EQ(n, 0u);
}

}  // namespace
}  // namespace lp
