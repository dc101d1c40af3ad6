// The gamma exponent, step, BrightBF, gamma mode and custom-gamma flag with their fields on
// both image kinds, and the default gamma start and step by chip and alignment.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/generation_state.h"
#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "drivers/state.h"
#include "engines/state.h"
#include "ledparam.h"
#include "oe/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "support/image_bits.h"

namespace lp {
namespace {

using test::Bits;

// A loaded chip with one candidate; the compute-only generation is held off (it returns at
// once, as a nested call does), so the defaults come from the engine results set here.
void Chip(uint32_t chip) {
  nchipID = chip;
  bLoad = 1;
  bIniDLL = 1;
  bUnchangedSinceLoad = 1;
  bGenerating = 1;
  // One candidate at index 0 makes m_RefreshRateList[0], which the tests fill in, the entry that
  // the defaults are read from.
  m_nRefreshRateNum = 1;
  m_nDefaultIndex = 0;
}

TEST(GammaParaState, LoadTimeValues) {
  // These checks hold only while the globals still have their start values, so nothing may be set
  // before them.
  EXPECT_EQ(dGammaPara, 2.8);
  EXPECT_EQ(m_nGammaStep, 1u);
  EXPECT_EQ(m_nBrightBF, 100u);
  EXPECT_EQ(m_nGammaMode, 0u);
  uint32_t bf = 0;
  ASSERT_EQ(GetBrightBF(&bf), LP_OK);  // no load needed
  EXPECT_EQ(bf, 100u);
}

// ---- Exponent

struct ExponentCase {
  const char* name;
  double gamma;
  double stored;
  uint32_t field;  // word 1006 bits 8..15
};

class GammaParaTest : public ::testing::TestWithParam<ExponentCase> {};

TEST_P(GammaParaTest, OutOfRangeBecomesTheDefaultAndBothFieldsAreWritten) {
  const ExponentCase& c = GetParam();
  Chip(7);
  SetMainWord(1006, 0x00A5);  // the repeat field below stays
  ASSERT_EQ(SetGammaPara(c.gamma), LP_OK);
  EXPECT_EQ(dGammaPara, c.stored);
  // An accepted call also records that an exponent was set, in this variable and in bit 15 of word
  // 1017.
  EXPECT_EQ(m_nGammaParaSet, 1u);
  // The field is the exponent times ten, rounded: 1.85 gives 18.5 and is stored as 19, while the
  // variable keeps 1.85 exactly.
  EXPECT_EQ(Bits(1006, 8, 15), c.field);
  EXPECT_EQ(Bits(1006, 0, 7), 0xA5u);
  EXPECT_EQ(Bits(1017, 15, 15), 1u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  double back = 0.0;
  ASSERT_EQ(GetGammaPara(&back), LP_OK);
  EXPECT_EQ(back, c.stored);
}

// The limits 1.0 and 4.0 are themselves accepted. Values outside become 2.8 and the call still
// returns LP_OK. NaN has its own case because it compares false with both limits, so a test for
// "too low or too high" alone would let it through.
INSTANTIATE_TEST_SUITE_P(
    Exponents, GammaParaTest,
    ::testing::Values(ExponentCase{"Low", 0.5, 2.8, 28}, ExponentCase{"RoundsUp", 1.85, 1.85, 19},
                      ExponentCase{"One", 1.0, 1.0, 10}, ExponentCase{"Top", 4.0, 4.0, 40},
                      ExponentCase{"High", 4.01, 2.8, 28},
                      ExponentCase{"NaN", std::numeric_limits<double>::quiet_NaN(), 2.8, 28},
                      ExponentCase{"Infinite", std::numeric_limits<double>::infinity(), 2.8, 28}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GammaPara, NeedsAnImageAndClearsTheFlagEvenWhenUnchanged) {
  Chip(7);
  bLoad = 0;
  EXPECT_EQ(SetGammaPara(2.0), LP_NOT_LOADED);
  EXPECT_EQ(m_nGammaParaSet, 0u);
  bLoad = 1;
  // 2.8 is already the stored exponent, so the cleared flag shows that this setter does not
  // compare old and new.
  ASSERT_EQ(SetGammaPara(2.8), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(GetGammaPara(nullptr), LP_OUT_OF_RANGE);
  Chip(2);  // the word chips keep the exponent in usMain too
  ASSERT_EQ(SetGammaPara(2.2), LP_OK);
  EXPECT_EQ(Bits(1006, 8, 15), 22u);
}

// ---- Step and BrightBF

struct ByteCase {
  const char* name;
  uint32_t chip;
  bool step;  // false: BrightBF
  int32_t value;
  // Expected return code. It also decides whether the checks look for the new value or the start
  // value.
  uint32_t status;
};

class ByteSettingTest : public ::testing::TestWithParam<ByteCase> {};

TEST_P(ByteSettingTest, RangeAndFieldOnBothImageKinds) {
  const ByteCase& c = GetParam();
  Chip(c.chip);
  bLoad = 0;  // both work without an image
  m_nGammaStep = 1;
  m_nBrightBF = 100;
  const uint32_t before = c.step ? 1u : 100u;
  const int64_t word = c.step ? 1008 : 1009;
  const int64_t longWord = c.step ? 105 : 106;
  // Both image kinds get the same start value, each with a marker in the neighbouring bits.
  // Whichever image the chip does not use must come out unchanged.
  SetMainWord(word, static_cast<uint16_t>(0xAB00u | before));
  ulMainWords[longWord] = before << 16 | 0xCDEFu;
  const uint32_t status = c.step ? SetGammaStep6619(c.value) : SetBrightBF(c.value);
  EXPECT_EQ(status, c.status);
  const uint32_t kept = status == LP_OK ? static_cast<uint32_t>(c.value) : before;
  EXPECT_EQ(c.step ? m_nGammaStep : m_nBrightBF, kept);
  // Unlike the exponent, these two settings clear the flag only when the stored value really
  // changes, so setting step 1 over 1 leaves it at 1.
  EXPECT_EQ(bUnchangedSinceLoad, kept != before ? 0u : 1u);
  // Chips up to 3 keep the value in the 32-bit words. Step 9 on chip 2 gives 0x0009CDEF in long
  // word 105 and leaves word 1008 at 0xAB01.
  const bool wordChip = c.chip <= 3;
  EXPECT_EQ(ulMainWords[longWord], (wordChip ? kept : before) << 16 | 0xCDEFu);
  EXPECT_EQ(MainWord(word), 0xAB00u | (wordChip ? before : kept));
}

// The refused values lie just outside the ranges: 0 and 256 for the step, -1 and 101 for BrightBF.
// Cut to a byte, 256 would turn into the forbidden step 0.
INSTANTIATE_TEST_SUITE_P(Values, ByteSettingTest,
                         ::testing::Values(ByteCase{"StepZero", 7, true, 0, LP_OUT_OF_RANGE},
                                           ByteCase{"Step256", 7, true, 256, LP_OUT_OF_RANGE},
                                           ByteCase{"Step255", 7, true, 255, LP_OK},
                                           ByteCase{"StepSame", 28, true, 1, LP_OK},
                                           ByteCase{"StepWordChip", 2, true, 9, LP_OK},
                                           ByteCase{"BrightBF101", 7, false, 101, LP_OUT_OF_RANGE},
                                           ByteCase{"BrightBFNegative", 7, false, -1,
                                                    LP_OUT_OF_RANGE},
                                           ByteCase{"BrightBFZero", 20, false, 0, LP_OK},
                                           ByteCase{"BrightBFWordChip", 2, false, 50, LP_OK}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GammaStep, TheGetterNeedsAnImage) {
  Chip(7);
  // The step setter works without an image, as tested above, but its getter does not and must
  // leave the caller's 9 alone.
  bLoad = 0;
  uint32_t v = 9;
  EXPECT_EQ(GetGammaStep6619(&v), LP_NOT_LOADED);
  EXPECT_EQ(v, 9u);
  bLoad = 1;
  EXPECT_EQ(GetGammaStep6619(nullptr), LP_OUT_OF_RANGE);
  ASSERT_EQ(GetGammaStep6619(&v), LP_OK);
  EXPECT_EQ(v, 1u);
  EXPECT_EQ(GetBrightBF(nullptr), LP_OUT_OF_RANGE);
}

TEST(BrightBFNew, OnlyChip14KeepsThreeValues) {
  for (uint32_t chip : {7u, 2u, 15u, 32u}) {
    Chip(chip);
    uint32_t a = 1, b = 2, c = 3;
    EXPECT_EQ(SetBrightBFNew(10, 20, 30), LP_OK) << chip;
    EXPECT_EQ(GetBrightBFNew(&a, &b, &c), LP_OK) << chip;
    // One sum checks all three outputs: untouched they give 1 + 20 + 300 = 321. On these chips
    // both calls succeed without storing or reporting anything.
    EXPECT_EQ(a + b * 10 + c * 100, 321u) << chip;
    EXPECT_EQ(m_nBrightBF, 100u);
    EXPECT_EQ(bUnchangedSinceLoad, 1u);
  }
  Chip(14);  // the family's image is not loaded
  uint32_t a = 1, b = 2, c = 3;
  EXPECT_EQ(SetBrightBFNew(10, 20, 30), LP_NOT_LOADED);
  EXPECT_EQ(GetBrightBFNew(&a, &b, &c), LP_NOT_LOADED);
}

TEST(GammaMode, StoredOnlyAndZeroOrOne) {
  Chip(7);
  bLoad = 0;
  // The range check applies even without a loaded image, and the accepted 1 below is stored
  // without one as well.
  EXPECT_EQ(SetGammaMode6619(2), LP_OUT_OF_RANGE);
  ASSERT_EQ(SetGammaMode6619(1), LP_OK);
  uint32_t v = 0;
  ASSERT_EQ(GetGammaMode6619(&v), LP_OK);
  EXPECT_EQ(v, 1u);
  EXPECT_EQ(GetGammaMode6619(nullptr), LP_OUT_OF_RANGE);
}

// ---- Custom gamma flag

TEST(CustomGammaFlag, SetterChecksAndWord1017Bit14) {
  Chip(12);
  bIniDLL = 0;
  // Each step removes one reason for refusal, which fixes the order of the checks: initialisation,
  // then image, then range.
  EXPECT_EQ(SetCustomGammaFlag(1), LP_NOT_INITIALISED);
  bIniDLL = 1;
  bLoad = 0;
  EXPECT_EQ(SetCustomGammaFlag(1), LP_NOT_LOADED);
  bLoad = 1;
  EXPECT_EQ(SetCustomGammaFlag(2), LP_OUT_OF_RANGE);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  // Bit 15 belongs to the exponent setter. It has to survive when bit 14 is added, giving 0xC000.
  SetMainWord(1017, 0x8000);
  ASSERT_EQ(SetCustomGammaFlag(1), LP_OK);
  EXPECT_EQ(MainWord(1017), 0xC000u);
  EXPECT_EQ(m_nCustomGammaFlag, 1u);
  bUnchangedSinceLoad = 1;
  ASSERT_EQ(SetCustomGammaFlag(1), LP_OK);  // every accepted call clears it
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

TEST(CustomGammaFlag, GetterReloadsTheBitExceptOnTheWordChips) {
  Chip(7);
  bIniDLL = 0;
  uint32_t v = 9;
  EXPECT_EQ(GetCustomGammaFlag(&v), LP_NOT_INITIALISED);
  bIniDLL = 1;
  bLoad = 0;  // no load needed
  // Only bit 14 is set in the image, so a reported 1 shows that the getter takes the flag from the
  // word and also refreshes the variable.
  SetMainWord(1017, 0x4000);
  ASSERT_EQ(GetCustomGammaFlag(&v), LP_OK);
  EXPECT_EQ(v, 1u);
  EXPECT_EQ(m_nCustomGammaFlag, 1u);
  EXPECT_EQ(GetCustomGammaFlag(nullptr), LP_OUT_OF_RANGE);
  // The 32-bit-word chips' image has no such word: nothing is read or written.
  SetMainWord(1017, 0x4000);
  // The call reports LP_OK although v keeps its 9. Chip number 99 is treated like chips 0 to 3.
  for (uint32_t chip : {0u, 1u, 2u, 3u, 99u}) {
    Chip(chip);
    m_nCustomGammaFlag = 0;
    v = 9;
    ASSERT_EQ(GetCustomGammaFlag(&v), LP_OK);
    EXPECT_EQ(v, 9u);
    EXPECT_EQ(m_nCustomGammaFlag, 0u);
  }
  // Chip 8 at most versions cannot reach the word: the decoded flag stays.
  Chip(8);
  m_nVersionID = 0;
  // Variable and image bit are made to disagree, so the reported 1 reveals which of them was used.
  m_nCustomGammaFlag = 1;
  SetMainWord(1017, 0);
  ASSERT_EQ(GetCustomGammaFlag(&v), LP_OK);
  EXPECT_EQ(v, 1u);
  EXPECT_EQ(m_nCustomGammaFlag, 1u);
}

// ---- Default gamma start and step

struct DefaultsCase {
  const char* name;
  uint32_t chip;
  uint32_t align;
  uint32_t start, step;
  // Chip number 36 covers two parameter sets: 1 selects OePara9950 and 0 selects OePara6853.
  uint32_t is9950 = 0;
};

class DefaultGammaParaTest : public ::testing::TestWithParam<DefaultsCase> {};

TEST_P(DefaultGammaParaTest, SourceByChipAndAlignment) {
  const DefaultsCase& c = GetParam();
  Chip(c.chip);
  m_n65535Align = c.align;
  // The largest maximum keeps the start setter from refusing any default. A smaller one is tested
  // further down.
  m_nGammaMax = 65535;
  m_n9950 = c.is9950;
  m_nQuomModePalu = 0;
  // Every source gets its own numbers, so a wrong choice of source shows in the result. Unaligned,
  // 10.2 and 3.9 become start 11 and step 4. Aligned, the start is graystart plus one, 41, and the
  // step is 1.
  OePara9950.graystart = 40;
  OePara9950.startalign = 10.2;
  OePara9950.alignscale = 3.9;
  OePara6853.graystart = 50;
  OePara6853.startalign = 20.7;
  // An exact 1.0 gives step 2, so the rule is the whole part plus one and not a plain rounding up.
  OePara6853.alignscale = 1.0;
  m_RefreshRateList[0].Oe9953.graystart = 60;
  m_RefreshRateList[0].Oe9953.startalign = 12.1489;
  // Chip 33 treats the step differently from the start: 12.1489 gives start 13, but 12.05 gives
  // step 12. Aligned, it takes graystart 60 without adding one.
  m_RefreshRateList[0].Oe9953.alignscale = 12.05;
  m_RefreshRateList[0].Oe9958.graystart = 70;
  m_RefreshRateList[0].Oe9958.startalign = 3.2;
  m_RefreshRateList[0].Oe9958.alignscale = 2.2;
  // Alignment selects the raw pair on chip 24, and without alignment the scaled pair is used.
  GrayTables9937.nStartRaw = 80;
  GrayTables9937.nStepRaw = 2;
  GrayTables9937.nStartScaled = 81;
  GrayTables9937.nStepScaled = 3;
  m_OeGammaTables.start = 90;
  m_OeGammaTables.step = 4;
  // Chips 12 and 17 take the minimum pair of this table, while chip 8 takes start and step.
  m_OeGammaTables.minstart = 91;
  m_OeGammaTables.minstep = 5;
  gammastart = 100;
  gammastep = 6;
  uint32_t start = 0, step = 0;
  ASSERT_EQ(GetDefaultGammaPara(&start, &step), LP_OK);
  EXPECT_EQ(start, c.start);
  EXPECT_EQ(step, c.step);
  // The defaults are not only reported but also become the current start and step.
  EXPECT_EQ(m_nGammaStart, c.start);
  EXPECT_EQ(m_nGammaStep, c.step);
}

// Chips 17 and 5 run with alignment on and get the same pair as chips 12 and 20 without it, so
// alignment does not matter for them.
INSTANTIATE_TEST_SUITE_P(
    Chips, DefaultGammaParaTest,
    ::testing::Values(
        DefaultsCase{"Chip9950", 36, 0, 11, 4, 1}, DefaultsCase{"Chip9950Aligned", 36, 1, 41, 1, 1},
        DefaultsCase{"Chip6853", 36, 0, 21, 2}, DefaultsCase{"Chip6853Aligned", 36, 1, 51, 1},
        DefaultsCase{"Chip33", 33, 0, 13, 12}, DefaultsCase{"Chip33Aligned", 33, 1, 60, 1},
        DefaultsCase{"Chip28", 28, 0, 4, 3}, DefaultsCase{"Chip31Aligned", 31, 1, 70, 1},
        DefaultsCase{"Chip24", 24, 0, 81, 3}, DefaultsCase{"Chip24Aligned", 24, 1, 80, 2},
        DefaultsCase{"Chip12", 12, 0, 91, 5}, DefaultsCase{"Chip17", 17, 1, 91, 5},
        DefaultsCase{"Chip8", 8, 0, 90, 4}, DefaultsCase{"Chip20", 20, 0, 100, 6},
        DefaultsCase{"Chip5", 5, 1, 100, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DefaultGammaPara, StatusesAndTheCustomFlag) {
  uint32_t start = 7, step = 8;
  Chip(22);
  bLoad = 0;
  // Chip 22 answers LP_OK even without an image, yet it writes nothing, as the sum of 15 checked
  // below confirms.
  EXPECT_EQ(GetDefaultGammaPara(&start, &step), LP_OK);
  Chip(7);
  bLoad = 0;
  EXPECT_EQ(GetDefaultGammaPara(&start, &step), LP_NOT_LOADED);
  bLoad = 1;
  EXPECT_EQ(GetDefaultGammaPara(nullptr, &step), LP_OUT_OF_RANGE);
  Chip(2);
  EXPECT_EQ(GetDefaultGammaPara(&start, &step), LP_CANNOT_COMPUTE);
  EXPECT_EQ(start + step, 15u);

  // The custom flag reports the current values and sets nothing.
  Chip(7);
  m_nCustomGammaFlag = 1;
  m_nGammaStart = 12;
  m_nGammaStep = 3;
  gammastart = 100;
  ASSERT_EQ(GetDefaultGammaPara(&start, &step), LP_OK);
  EXPECT_EQ(start, 12u);
  EXPECT_EQ(step, 3u);
  EXPECT_EQ(m_nGammaStart, 12u);
}

TEST(DefaultGammaPara, Chip8InThePaluModeAndWithoutAScanCount) {
  Chip(8);
  m_nQuomModePalu = 1;
  m_nScanNum = 16;
  m_nGammaMax = 65535;
  m_OeGammaTables.start = 90;
  uint32_t start = 0, step = 0;
  ASSERT_EQ(GetDefaultGammaPara(&start, &step), LP_OK);
  // In this mode the 90 of the table is passed over, and both start and step come out as 8 for 16
  // scans.
  EXPECT_EQ(start, 8u);
  EXPECT_EQ(step, 8u);
  EXPECT_EQ(m_nGammaStart, 8u);
  EXPECT_EQ(m_nGammaStep, 8u);
  // A scan count of 0 still returns LP_OK, but neither the caller's values nor the current start
  // are written.
  m_nScanNum = 0;
  m_nGammaStart = 2;
  start = 77;
  step = 66;
  ASSERT_EQ(GetDefaultGammaPara(&start, &step), LP_OK);
  EXPECT_EQ(start, 77u);
  EXPECT_EQ(step, 66u);
  EXPECT_EQ(m_nGammaStart, 2u);
}

TEST(DefaultGammaPara, RefusedDefaultsReachTheCallerOnly) {
  Chip(20);
  // The default start 60 exceeds this maximum, so the caller receives 60 while the current start
  // stays at 3. The step is cut to 255 first and is then accepted.
  m_nGammaMax = 50;
  m_nGammaStart = 3;
  m_nGammaStep = 2;
  gammastart = 60;   // above the maximum
  gammastep = 1000;  // lowered to 255 and kept so
  uint32_t start = 0, step = 0;
  ASSERT_EQ(GetDefaultGammaPara(&start, &step), LP_OK);
  EXPECT_EQ(start, 60u);
  EXPECT_EQ(step, 255u);
  EXPECT_EQ(gammastep, 255u);
  EXPECT_EQ(m_nGammaStart, 3u);
  EXPECT_EQ(m_nGammaStep, 255u);
  Chip(33);  // a step of 0 is refused by the step setter
  m_RefreshRateList[0].Oe9953.startalign = 1.0;
  // A scale of 0.05 gives step 0, below the smallest accepted step of 1, so the caller sees 0 and
  // the current step keeps its 255.
  m_RefreshRateList[0].Oe9953.alignscale = 0.05;
  ASSERT_EQ(GetDefaultGammaPara(&start, &step), LP_OK);
  EXPECT_EQ(step, 0u);
  EXPECT_EQ(m_nGammaStep, 255u);
}

TEST(DefaultGammaPara, The990XChipsHandOverToTheirTwin) {
  Chip(16);
  uint32_t start = 7, step = 8;
  // The helper has set bLoad to 1, so this status does not come from that flag. Both outputs keep
  // their values, 7 + 8 = 15.
  EXPECT_EQ(GetDefaultGammaPara(&start, &step), LP_NOT_LOADED);
  EXPECT_EQ(start + step, 15u);
}

}  // namespace
}  // namespace lp
