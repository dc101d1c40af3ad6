// The 990X current exports: codes and their register encodings, mA, pre-currents, gear, cut
// voltage, EFUSE, common current and resistances.
#include "family990x/currents990x.h"

#include <gtest/gtest.h>

#include "family990x/state.h"
#include "support/image990x.h"

namespace lp {
namespace {

using test::Bits0x;
using test::Chip15Image;
using test::SelectAndLoad990X;

// The chip is initialised but has no image. The arguments are otherwise plain zeros and valid
// pointers, which leaves the missing load as the reason for the status.
TEST(Currents990X, EveryExportNeedsALoad) {
  iniDLL990X(32);
  uint32_t a = 0, b = 0, c = 0;
  double x = 0, y = 0, z = 0;
  EXPECT_EQ(SetCurrent990X(0, 0, 0), LP_NOT_LOADED);
  EXPECT_EQ(GetCurrent990X(&a, &b, &c), LP_NOT_LOADED);
  EXPECT_EQ(GetCurrentMA990X(&x, &y, &z), LP_NOT_LOADED);
  EXPECT_EQ(SetPreCurrent990X(0, 0, 0), LP_NOT_LOADED);
  EXPECT_EQ(GetPreCurrent990X(&a, &b, &c), LP_NOT_LOADED);
  EXPECT_EQ(SetGearCurrent990X(0), LP_NOT_LOADED);
  EXPECT_EQ(GetGearCurrent990X(&a), LP_NOT_LOADED);
  EXPECT_EQ(SetCutVol990X(0, 0), LP_NOT_LOADED);
  EXPECT_EQ(GetCutVol990X(&a, &b), LP_NOT_LOADED);
  EXPECT_EQ(SetEFUSE900x(0, 0), LP_NOT_LOADED);
  EXPECT_EQ(GetEFUSE900x(&a, &b), LP_NOT_LOADED);
  EXPECT_EQ(SetCommonCurrent900x(0, 0), LP_NOT_LOADED);
  EXPECT_EQ(GetCommonCurrent900x(&a, &b), LP_NOT_LOADED);
  EXPECT_EQ(SetResistance900x(0, 0, 0), LP_NOT_LOADED);
  EXPECT_EQ(GetResistance900x(&a, &b, &c), LP_NOT_LOADED);
}

TEST(Currents990X, NullOutputsGive6) {
  ASSERT_EQ(SelectAndLoad990X(32), LP_OK);
  uint32_t a = 0;
  double x = 0;
  // One missing output is enough for the refusal, whatever its position; the tests move the null
  // pointer around.
  EXPECT_EQ(GetCurrent990X(&a, nullptr, &a), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetCurrentMA990X(&x, &x, nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetPreCurrent990X(nullptr, &a, &a), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetGearCurrent990X(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetCutVol990X(&a, nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetEFUSE900x(nullptr, &a), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetCommonCurrent900x(&a, nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetResistance900x(&a, &a, nullptr), LP_OUT_OF_RANGE);
}

TEST(Chip14Currents, AreCappedByTheResistancesFromTheirExports) {
  ASSERT_EQ(SelectAndLoad990X(14), LP_OK);
  // The resistances are still 0 after the load, so any current above 0 exceeds its cap while 0
  // itself passes.
  EXPECT_EQ(SetCurrent990X(1, 1, 1), LP_CANNOT_COMPUTE) << "no resistance known yet";
  EXPECT_EQ(SetCurrent990X(0, 0, 0), LP_OK);
  uint32_t r = 0, g = 0, b = 0;
  // This getter also changes state: where no resistance is stored it reports 20 and makes 20 the
  // cap, which is why the currents below are accepted up to 20.
  EXPECT_EQ(GetResistance900x(&r, &g, &b), LP_OK);
  EXPECT_EQ(r, 20u);
  EXPECT_EQ(b, 20u);
  // One colour over its cap refuses the whole triple, so red and green are not stored either.
  EXPECT_EQ(SetCurrent990X(20, 20, 21), LP_CANNOT_COMPUTE);
  EXPECT_EQ(m_nCurrentR0x, 0u) << "nothing stored";
  EXPECT_EQ(SetCurrent990X(20, 20, 20), LP_OK);
  // 20 % of 63 is 12.6, rounded to code 13.
  EXPECT_EQ(m_nCurrentR0x, 13u);
  EXPECT_EQ(m_nCurrentB0x, 13u);
  EXPECT_EQ(SetResistance900x(100, 50, 100), LP_OK);
  EXPECT_EQ(usMain0x[1064], 100);
  EXPECT_EQ(usMain0x[1065], 50);
  // Each colour has its own cap: 51 is over green's 50 although red and blue may go to 100.
  EXPECT_EQ(SetCurrent990X(100, 51, 100), LP_CANNOT_COMPUTE);
  EXPECT_EQ(SetCurrent990X(100, 50, 100), LP_OK);
  EXPECT_EQ(SetCurrent990X(-1, 0, 0), LP_CANNOT_COMPUTE);
  // Resistances are kept in 16-bit words, so 65536 cannot be stored, and the earlier 100 remains.
  EXPECT_EQ(SetResistance900x(65536, 1, 1), LP_OUT_OF_RANGE);
  EXPECT_EQ(m_nResistanceR0x, 100u);
  EXPECT_EQ(GetResistance900x(&r, &g, &b), LP_OK);
  EXPECT_EQ(g, 50u) << "stored words are reported as they are";
}

TEST(Chip14Currents, CodeBitsGoToTheirRegisterBitsAndDecodeBack) {
  for (uint32_t alias : {14u, 34u}) {
    ASSERT_EQ(SelectAndLoad990X(alias), LP_OK);
    SetResistance900x(255, 255, 255);
    m_nRGBSeq0x = 4;
    // The 9025 takes eight-bit values up to 0xFF, the plain 9001 percentages that become six-bit
    // codes.
    const int32_t r = alias == 34 ? 0xA5 : 37, g = alias == 34 ? 0x5A : 12,
                  b = alias == 34 ? 0xFF : 63;
    ASSERT_EQ(SetCurrent990X(r, g, b), LP_OK);
    // Saved first, because the write below decodes the image and overwrites these members.
    const uint32_t codes[3] = {m_nCurrentR0x, m_nCurrentG0x, m_nCurrentB0x};
    // The decoder reads the same bits back into red, green and blue.
    WriteLine990X(1033, 4 << 4);
    EXPECT_EQ(m_nRGBSeq0x, 4u);
    EXPECT_EQ(m_nCurrentR0x, codes[0]) << alias;
    EXPECT_EQ(m_nCurrentG0x, codes[1]) << alias;
    EXPECT_EQ(m_nCurrentB0x, codes[2]) << alias;
    uint32_t gr = 0, gg = 0, gb = 0;
    GetCurrent990X(&gr, &gg, &gb);
    EXPECT_EQ(gr, static_cast<uint32_t>(r)) << "37 % is code 23, which reads back as 37 %";
  }
}

TEST(Chip14Currents, PlainNineThousandOneTableA) {
  ASSERT_EQ(SelectAndLoad990X(14), LP_OK);
  SetResistance900x(100, 100, 100);
  ASSERT_EQ(SetCurrent990X(100, 0, 0), LP_OK);  // code 63 in output 0 (order 0)
  // The six bits of one output are spread as two bits in each of three words; the remaining twelve
  // bits, checked last, belong to the other two outputs.
  EXPECT_EQ(Bits0x(68, 0, 1), 3u);
  EXPECT_EQ(Bits0x(69, 0, 1), 3u);
  EXPECT_EQ(Bits0x(70, 0, 1), 3u);
  EXPECT_EQ(Bits0x(68, 2, 5) | Bits0x(69, 2, 5) | Bits0x(70, 2, 5), 0u);
}

TEST(Chip32Currents, CodesReversedInTheirWordsAndCopiedUnordered) {
  ASSERT_EQ(SelectAndLoad990X(32), LP_OK);
  ASSERT_EQ(SetCurrent990X(100, 50, 0), LP_OK);
  EXPECT_EQ(m_nCurrentR0x, 63u);
  // 50 % of 63 is 31.5, rounded to 32, which reads back as 51 because 32 / 63 is 50.8 %.
  EXPECT_EQ(m_nCurrentG0x, 32u);
  EXPECT_EQ(Bits0x(70, 4, 9), 63u);
  EXPECT_EQ(Bits0x(71, 4, 9), 1u) << "32 reversed over 6 bits";
  EXPECT_EQ(Bits0x(76, 4, 9), 0u);
  // Words 1060 to 1062 keep the plain codes in red, green, blue order, and the decoder takes the
  // currents from there.
  EXPECT_EQ(usMain0x[1060], 63);
  EXPECT_EQ(usMain0x[1061], 32);
  EXPECT_EQ(usMain0x[1062], 0);
  uint32_t r = 0, g = 0, b = 0;
  EXPECT_EQ(GetCurrent990X(&r, &g, &b), LP_OK);
  EXPECT_EQ(r, 100u);
  EXPECT_EQ(g, 51u);
  EXPECT_EQ(b, 0u);
  EXPECT_EQ(SetCurrent990X(101, 0, 0), LP_CANNOT_COMPUTE);
}

struct HalfCase {
  uint32_t chip;
  // The first current word; each group takes six words, the low halves of the three colours
  // followed by their high halves.
  int32_t first;
  int32_t groups;
};

class TenBitCurrents : public ::testing::TestWithParam<HalfCase> {};

TEST_P(TenBitCurrents, EachHalfWrittenAsH64PlusHInEveryGroup) {
  const HalfCase& c = GetParam();
  ASSERT_EQ(SelectAndLoad990X(c.chip), LP_OK);
  // The word just after the last group is filled as well, so a group too many would show. In the
  // group words, the four top bits must survive the write.
  usMain0x[c.first + 6 * c.groups] = 0xF000;
  for (int32_t w = c.first; w < c.first + 6 * c.groups; ++w) usMain0x[w] = 0xF000;
  ASSERT_EQ(SetCurrent990X(0, 33, 1023), LP_OK);
  // Each half h is written as h * 64 + h: 33 has halves 1 and 1, giving 65, and 1023 has 31 and
  // 31, giving 2015. A half of 0 is written as 32, giving 2080.
  const uint16_t expected[6] = {2080, 65, 2015, 2080, 65, 2015};
  for (int32_t g = 0; g < c.groups; ++g) {
    for (int32_t k = 0; k < 6; ++k) {
      EXPECT_EQ(usMain0x[c.first + 6 * g + k], 0xF000 | expected[k])
          << "group " << g << " word " << k;
    }
  }
  EXPECT_EQ(usMain0x[c.first + 6 * c.groups], 0xF000) << "no further group";
  uint32_t r = 0, gr = 0, b = 0;
  GetCurrent990X(&r, &gr, &b);
  EXPECT_EQ(b, 1023u);
  EXPECT_EQ(SetCurrent990X(0, 0, 1024), LP_CANNOT_COMPUTE);
  // The decoder takes the five low bits of each half back.
  WriteLine990X(0, 0);
  EXPECT_EQ(m_nCurrentR0x, 0u);
  EXPECT_EQ(m_nCurrentG0x, 33u);
  EXPECT_EQ(m_nCurrentB0x, 1023u);
}

INSTANTIATE_TEST_SUITE_P(Chips, TenBitCurrents,
                         ::testing::Values(HalfCase{26, 184, 8}, HalfCase{16, 160, 4}),
                         [](const auto& info) { return "Chip" + std::to_string(info.param.chip); });

TEST(Chip15Currents, SevenBitCodesAndPreCurrentsInPanelOrder) {
  test::ImageBuilder img = Chip15Image(200, 300);
  img.Field(209, 4, 6, 1);
  ASSERT_EQ(SelectAndLoad990X(15, img), LP_OK);
  ASSERT_EQ(SetCurrent990X(100, 100, 100), LP_OK);
  // 100 % is the largest seven-bit code; the 50 % pre-current below is 63.5, rounded to 64.
  EXPECT_EQ(m_nCurrentR0x, 127u);
  uint32_t r = 0, g = 0, b = 0;
  GetCurrent990X(&r, &g, &b);
  EXPECT_EQ(r, 100u);
  EXPECT_EQ(SetPreCurrent990X(100, 50, 0), LP_OK);
  EXPECT_EQ(usMain0x[317], 0) << "order 1: blue first";
  EXPECT_EQ(usMain0x[318], 64);
  EXPECT_EQ(usMain0x[319], 127);
  EXPECT_EQ(GetPreCurrent990X(&r, &g, &b), LP_OK);
  EXPECT_EQ(r, 100u);
  EXPECT_EQ(g, 50u);
  EXPECT_EQ(SetPreCurrent990X(0, 101, 0), LP_CANNOT_COMPUTE);
}

// On chip 26 even 500 is accepted without a range check, has no effect, and the getter sets its
// outputs to 0.
TEST(PreCurrent990X, OtherChipsReportZeroAndIgnoreIt) {
  ASSERT_EQ(SelectAndLoad990X(26), LP_OK);
  EXPECT_EQ(SetPreCurrent990X(500, 0, 0), LP_OK);
  uint32_t r = 9, g = 9, b = 9;
  EXPECT_EQ(GetPreCurrent990X(&r, &g, &b), LP_OK);
  EXPECT_EQ(r + g + b, 0u);
}

TEST(Gear990X, Chip32GearFollowsTheSecondMPadValue) {
  ASSERT_EQ(SelectAndLoad990X(32), LP_OK);
  // Puts 2 into bits 2 and 3 of the MPad word, the place of the second value. Gear 5 is then coded
  // as 6 and not as the 10 it has under value 0.
  usMain0x[1059] = 1 << 3;
  ASSERT_EQ(SetGearCurrent990X(5), LP_OK);
  EXPECT_EQ(Bits0x(73, 1, 4), 6u);
  uint32_t gear = 0;
  GetGearCurrent990X(&gear);
  EXPECT_EQ(gear, 5u);
  EXPECT_EQ(SetGearCurrent990X(15), LP_OK);
  EXPECT_EQ(SetGearCurrent990X(16), LP_OUT_OF_RANGE);
  // The decoder and the setter leave this member alone for chip 32, so its gear has to be read
  // through GetGearCurrent990X.
  EXPECT_EQ(m_nGearCurrent0x, 0u) << "chip 32 keeps its gear only in the register";
}

struct GearCase {
  const char* name;
  uint32_t alias;
  uint32_t gear;
};

class GearOtherChips : public ::testing::TestWithParam<GearCase> {};

TEST_P(GearOtherChips, StoresTheGearInItsFields) {
  const GearCase& c = GetParam();
  ASSERT_EQ(SelectAndLoad990X(c.alias), LP_OK);
  ASSERT_EQ(SetGearCurrent990X(c.gear), LP_OK);
  // These chips have three gear bits, so 7 is the highest; the refused 8 must not disturb the gear
  // stored just before.
  EXPECT_EQ(SetGearCurrent990X(8), LP_OUT_OF_RANGE);
  uint32_t gear = 0;
  GetGearCurrent990X(&gear);
  EXPECT_EQ(gear, c.gear);
  EXPECT_EQ(m_nGearCurrent0x, c.gear);
  // The word itself does not matter; the write is there to make the decoder fill the member from
  // the registers.
  WriteLine990X(2000, 0);  // decode again
  GetGearCurrent990X(&gear);
  EXPECT_EQ(m_nGearCurrent0x, c.gear) << "the decoder reads the same fields";
  // Chip 26 repeats the gear in eight places, twice in each of four blocks that lie eight words
  // apart.
  if (c.alias == 26) {
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(Bits0x(41 + 8 * k, 2, 4), c.gear);
      EXPECT_EQ(Bits0x(42 + 8 * k, 6, 8), c.gear);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Chips, GearOtherChips,
                         ::testing::Values(GearCase{"The9001", 14, 5}, GearCase{"The9025", 34, 6},
                                           GearCase{"Chip26", 26, 7}, GearCase{"Chip16", 16, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CutVolCase {
  int32_t mode, level;
  uint32_t bits;
};

class CutVol990X : public ::testing::TestWithParam<CutVolCase> {};

TEST_P(CutVol990X, EncodesAndDecodes) {
  const CutVolCase& c = GetParam();
  ASSERT_EQ(SelectAndLoad990X(32), LP_OK);
  ASSERT_EQ(SetCutVol990X(c.mode, c.level), LP_OK);
  // Before the reversal the five-bit code is 16 for levels from 8 up, plus 2 * t, plus the mode.
  // Level 15 with mode 1 has t = 15 - 8 = 7, so 16 + 14 + 1 = 31; level 0 with mode 0 has t = 7,
  // so 14, which reversed is 14 again.
  EXPECT_EQ(Bits0x(77, 1, 5), c.bits);
  uint32_t mode = 9, level = 99;
  ASSERT_EQ(GetCutVol990X(&mode, &level), LP_OK);
  EXPECT_EQ(mode, static_cast<uint32_t>(c.mode));
  EXPECT_EQ(level, static_cast<uint32_t>(c.level));
}

// (1, 3): t = 7 - 3 = 4, code 9, reversed 18. (0, 8): t = 0, code 16, reversed 1.
INSTANTIATE_TEST_SUITE_P(Levels, CutVol990X,
                         ::testing::Values(CutVolCase{1, 3, 18}, CutVolCase{0, 8, 1},
                                           CutVolCase{0, 7, 0}, CutVolCase{1, 15, 31},
                                           CutVolCase{0, 0, 14}),
                         [](const ::testing::TestParamInfo<CutVolCase>& info) {
                           return "Mode" + std::to_string(info.param.mode) + "Level" +
                                  std::to_string(info.param.level);
                         });

TEST(CutVol990X, RangeAndOtherChips) {
  ASSERT_EQ(SelectAndLoad990X(32), LP_OK);
  EXPECT_EQ(SetCutVol990X(2, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetCutVol990X(0, 16), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetCutVol990X(0, -1), LP_OUT_OF_RANGE);
  ASSERT_EQ(SelectAndLoad990X(14), LP_OK);
  // Chip 14 accepts values that chip 32 refuses, writes nothing, and its getter leaves the outputs
  // as they were.
  EXPECT_EQ(SetCutVol990X(5, 99), LP_OK);
  uint32_t mode = 9, level = 9;
  EXPECT_EQ(GetCutVol990X(&mode, &level), LP_OK);
  EXPECT_EQ(mode, 9u);
  EXPECT_EQ(usMain0x[77], 0);
}

TEST(Efuse900x, Chip32CodeRoundTrips) {
  ASSERT_EQ(SelectAndLoad990X(32), LP_OK);
  ASSERT_EQ(SetEFUSE900x(0, 40), LP_OK);
  // 40 is 101000 in six bits; read in reverse, 000101, it is 5.
  EXPECT_EQ(Bits0x(72, 3, 9), 5u);
  uint32_t flag = 9, value = 99;
  GetEFUSE900x(&flag, &value);
  EXPECT_EQ(flag, 0u);
  EXPECT_EQ(value, 40u);
  for (int32_t v : {0, 1, 31, 32, 63}) {
    ASSERT_EQ(SetEFUSE900x(1, v), LP_OK);
    GetEFUSE900x(&flag, &value);
    EXPECT_EQ(value, static_cast<uint32_t>(v));
    EXPECT_EQ(flag, 1u);
  }
  // Sets bits on both sides of the field in bits 3 to 9, so that a refused call can be shown to
  // leave the whole word alone.
  usMain0x[72] = 0x8007;
  EXPECT_EQ(SetEFUSE900x(2, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetEFUSE900x(0, 64), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetEFUSE900x(-1, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(usMain0x[72], 0x8007);
}

TEST(Efuse900x, Chip14TakesAtMostOneAndSixtyThree) {
  ASSERT_EQ(SelectAndLoad990X(14), LP_OK);
  usMain0x[72] = 0xFF80;
  // Chip 14 limits instead of refusing: 5 becomes 1 and 70 becomes 63, which fills the low seven
  // bits. Negative values become 0, and the upper nine bits stay set throughout.
  ASSERT_EQ(SetEFUSE900x(5, 70), LP_OK);
  EXPECT_EQ(usMain0x[72], 0xFFFF);
  ASSERT_EQ(SetEFUSE900x(-4, -9), LP_OK);
  EXPECT_EQ(usMain0x[72], 0xFF80);
  uint32_t flag = 9, value = 9;
  GetEFUSE900x(&flag, &value);
  EXPECT_EQ(flag, 0u);
  EXPECT_EQ(value, 0u);
}

TEST(CommonCurrent900x, Chip32CodeAndRefusals) {
  ASSERT_EQ(SelectAndLoad990X(32), LP_OK);
  ASSERT_EQ(SetCommonCurrent900x(1, 2), LP_OK);
  EXPECT_EQ(Bits0x(73, 5, 9), 30u);
  uint32_t flag = 0, index = 0;
  GetCommonCurrent900x(&flag, &index);
  EXPECT_EQ(flag, 1u);
  EXPECT_EQ(index, 2u);
  // Goes through all sixteen indexes, since the register code is not the index itself and each one
  // must come back unchanged.
  for (int32_t i = 0; i < 16; ++i) {
    SetCommonCurrent900x(0, i);
    GetCommonCurrent900x(&flag, &index);
    EXPECT_EQ(index, static_cast<uint32_t>(i));
  }
  const uint16_t before = usMain0x[73];
  EXPECT_EQ(SetCommonCurrent900x(0, 16), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetCommonCurrent900x(0, -1), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetCommonCurrent900x(2, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(usMain0x[73], before);
  ASSERT_EQ(SelectAndLoad990X(26), LP_OK);
  EXPECT_EQ(SetCommonCurrent900x(7, 99), LP_OK) << "other chips: no effect";
  EXPECT_EQ(usMain0x[73], 0);
}

TEST(CurrentMA990X, The9001AndChip26Examples) {
  ASSERT_EQ(SelectAndLoad990X(14), LP_OK);
  // Set directly in the member, because the setter would refuse it while no resistance is known.
  m_nCurrentR0x = 63;
  double r = 0, g = 0, b = 0;
  ASSERT_EQ(GetCurrentMA990X(&r, &g, &b), LP_OK);
  // The full code 63 gives 11.6 * 68 / 100 = 7.888; with bit 6 of word 72 set, the factor falls
  // away and 11.6 is left.
  EXPECT_DOUBLE_EQ(r, 7.888);
  EXPECT_EQ(g, 0.0);
  usMain0x[72] = 1 << 6;
  GetCurrentMA990X(&r, &g, &b);
  EXPECT_DOUBLE_EQ(r, 11.6);
  ASSERT_EQ(SelectAndLoad990X(26), LP_OK);
  GetCurrentMA990X(&r, &g, &b);
  // The load decoded the currents to 0, and chip 26 still reports a small value, because its curve
  // has a constant term.
  EXPECT_DOUBLE_EQ(r, 0.00249282561);
  EXPECT_DOUBLE_EQ(g, 0.02513432646);
  m_nGearCurrent0x = 9;  // any gear above 6 takes the last row
  m_nCurrentB0x = 10;
  GetCurrentMA990X(&r, &g, &b);
  // The curve is a cubic in the code: with code 10 the powers are 1000, 100 and 10, and the sum,
  // about 82.578, is divided by 1000.
  EXPECT_DOUBLE_EQ(b, (-1.8e-7 * 1000 + -0.0005844 * 100 + 1.9431561 * 10 + 63.20518916) / 1000);
}

TEST(CurrentMA990X, The9025AndChip32) {
  ASSERT_EQ(SelectAndLoad990X(34), LP_OK);
  m_nCurrentG0x = 255;
  m_nGearCurrent0x = 7;
  double r = 0, g = 0, b = 0;
  GetCurrentMA990X(&r, &g, &b);
  // The full code 255 counts as 1.0, so the 9025 gives 7.888 here, like the plain 9001 above.
  EXPECT_DOUBLE_EQ(g, 1.0 * 11.6 * 68 / 100);
  ASSERT_EQ(SelectAndLoad990X(32), LP_OK);
  SetEFUSE900x(0, 32);
  SetCommonCurrent900x(0, 3);
  m_nCurrentR0x = 512;
  GetCurrentMA990X(&r, &g, &b);
  // Half of the code range gives 15 * 512 / 1024 = 7.5; common current index 3 multiplies it by 4
  // to 30, and EFUSE value 32 adds its factor, for about 30.39.
  EXPECT_DOUBLE_EQ(r, 15.0 * 512 / 1024 * 4 * 1.012965964);
  ASSERT_EQ(SelectAndLoad990X(16), LP_OK);
  // A negative marker, which no current would give, shows that chip 16 returns LP_OK without
  // touching the output.
  r = -1;
  EXPECT_EQ(GetCurrentMA990X(&r, &g, &b), LP_OK);
  EXPECT_EQ(r, -1.0) << "chip 16 writes nothing";
}

}  // namespace
}  // namespace lp
