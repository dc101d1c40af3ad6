// Field frequency ranges and fields per chip group, the gamma start, the gamma maximum rows
// (engine results, ladder, BrightBF scaling), contrast, brightness utilisation sums, and the
// brightness value the library only keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/generation_state.h"
#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "drivers/state.h"
#include "engines/state.h"
#include "ledparam.h"
#include "oe/state.h"
#include "params/timing.h"
#include "subframe/state.h"
#include "support/generation_images.h"
#include "support/image_bits.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::Bits;
// Bits lo to hi, both included, of a 32-bit word, shifted down to bit 0. LongBits(67, 2, 4) is 3
// bits wide, so the mask is 7. The work is done in 64 bits so that a field of the full 32 bits
// does not shift by the whole width of its type.
uint32_t LongBits(int64_t word, int lo, int hi) {
  return static_cast<uint32_t>((uint64_t{LongWord(word)} >> lo) &
                               ((uint64_t{1} << (hi - lo + 1)) - 1));
}

// A loaded chip with one candidate; the compute-only generation is held off (it returns at
// once, as a nested call does), so the queries read the engine results the test puts there.
void Chip(uint32_t chip) {
  nchipID = chip;
  bLoad = 1;
  bIniDLL = 1;
  bUnchangedSinceLoad = 1;
  bGenerating = 1;
  m_nRefreshRateNum = 1;
  m_nDefaultIndex = 0;
  // Any nonzero card keeps GetGammaMax6619 from scaling its answer; the scaling cases set this
  // back to 0 after calling Chip. The function resets only the globals listed here, so a second
  // Chip call in one test keeps the timing, tables and image words already set.
  m_nControlCardID = 1;
  m_nBrightBF = 100;
}

// ---- Field frequency

// A timing that fits at every frequency the cases accept: a frequency no candidate fits is
// refused.
void PlannableTiming() {
  m_nSysClock = 125;
  m_nScanNum = 16;
  m_nShiftLen = 64;
  fre = 1.0;
  m_nShiftClockDiv = 1;
}

// One call of the setter from a starting frequency of 60. For a refused value the last two columns
// hold that start, 60 and 0, since nothing may be written.
struct FieldFreqCase {
  const char* name;
  uint32_t chip;
  int32_t hz;
  uint32_t status;
  uint32_t low8, high3;  // word 1008 bits 8..15, word 981 bits 11..13 after the call
};

class FieldFrequencyTest : public ::testing::TestWithParam<FieldFreqCase> {};

TEST_P(FieldFrequencyTest, RangeByGroupAndTheTwoFields) {
  const FieldFreqCase& c = GetParam();
  Chip(c.chip);
  // Chip holds generation off; it is let through here because the setter refuses a frequency for
  // which no candidate can be planned.
  bGenerating = 0;
  m_nFieldFrequence = 60;
  PlannableTiming();
  // Puts the starting 60 into bits 8..15, so that a refused call can be told from one that clears
  // or rewrites the field.
  SetMainWord(1008, 60 << 8);
  EXPECT_EQ(SetFieldFrequence6619(c.hz), c.status);
  const bool ok = c.status == LP_OK;
  EXPECT_EQ(m_nFieldFrequence, ok ? static_cast<uint32_t>(c.hz) : 60u);
  // Only an accepted change may drop the flag; a refused one leaves the image counted as
  // unchanged.
  EXPECT_EQ(bUnchangedSinceLoad, ok ? 0u : 1u);
  EXPECT_EQ(Bits(1008, 8, 15), c.low8);
  EXPECT_EQ(Bits(981, 11, 13), c.high3);
}

// The frequency is split over two words: 300 = 1 x 256 + 44 gives 44 and 1, and 2047 = 7 x 256 +
// 255 gives 255 and 7, which fills all 11 bits. The remaining rows sit on the limits: 24 passes
// and 23 fails on chip 20, 240 passes on chip 7 where 300 fails, and chip 36 refuses 100 although
// it takes 120.
INSTANTIATE_TEST_SUITE_P(
    Groups, FieldFrequencyTest,
    ::testing::Values(FieldFreqCase{"FieldMap300", 28, 300, LP_OK, 44, 1},
                      FieldFreqCase{"FieldMap2047", 22, 2047, LP_OK, 255, 7},
                      FieldFreqCase{"FieldMap23", 28, 23, LP_OUT_OF_RANGE, 60, 0},
                      FieldFreqCase{"FieldMap2048", 33, 2048, LP_OUT_OF_RANGE, 60, 0},
                      FieldFreqCase{"Chip36Multiple", 36, 120, LP_OK, 120, 0},
                      FieldFreqCase{"Chip36NotMultiple", 36, 100, LP_OUT_OF_RANGE, 60, 0},
                      FieldFreqCase{"Register240", 7, 240, LP_OK, 240, 0},
                      FieldFreqCase{"Register300", 7, 300, LP_OUT_OF_RANGE, 60, 0},
                      FieldFreqCase{"Register24", 20, 24, LP_OK, 24, 0},
                      FieldFreqCase{"Register23", 20, 23, LP_OUT_OF_RANGE, 60, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldFrequency, WordChipsKeepItInTheLowHalfOfWord106) {
  Chip(2);
  bGenerating = 0;
  PlannableTiming();
  // A pattern in the upper half shows that the setter merges its value into the word and does not
  // overwrite it.
  ulMainWords[106] = 0xABCD0000u;
  ASSERT_EQ(SetFieldFrequence6619(75), LP_OK);
  EXPECT_EQ(ulMainWords[106], 0xABCD0000u | 75u);
  EXPECT_EQ(SetFieldFrequence6619(241), LP_OUT_OF_RANGE);
  EXPECT_EQ(ulMainWords[106], 0xABCD0000u | 75u);
  uint32_t hz = 0;
  ASSERT_EQ(GetFieldFrequence6619(&hz), LP_OK);
  EXPECT_EQ(hz, 75u);
}

// The stored frequency is 300 but word 1008 is left at 0 on purpose. A setter that went on to
// write would put 44 into bits 8..15, so the zero at the end proves that it returned early.
TEST(FieldFrequency, AnEqualValueChangesNothing) {
  Chip(28);
  m_nFieldFrequence = 300;
  EXPECT_EQ(SetFieldFrequence6619(300), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(MainWord(1008), 0u);
}

// ---- Status checks shared by the exports

TEST(GammaQueries, NoImageGivesFiveAndNullGivesSix) {
  // A marker value: a getter that fails must leave the caller's variable alone, which is checked
  // once after all the calls.
  uint32_t v = 7;
  EXPECT_EQ(GetFieldFrequence6619(&v), LP_NOT_LOADED);
  EXPECT_EQ(SetFieldFrequence6619(60), LP_NOT_LOADED);
  EXPECT_EQ(GetBrightness6619(&v), LP_NOT_LOADED);
  EXPECT_EQ(SetBrightness6619(5), LP_NOT_LOADED);
  EXPECT_EQ(GetVersion6619(&v), LP_NOT_LOADED);
  EXPECT_EQ(GetGammaStart6619(&v), LP_NOT_LOADED);
  EXPECT_EQ(GetGammaStartDefault6619(&v), LP_NOT_LOADED);
  EXPECT_EQ(SetGammaStart6619(1), LP_NOT_LOADED);
  EXPECT_EQ(GetGammaMax6619(&v), LP_NOT_LOADED);
  EXPECT_EQ(GetContrastness6619(&v), LP_NOT_LOADED);
  EXPECT_EQ(GetBrightUtilization6619(&v), LP_NOT_LOADED);
  EXPECT_EQ(v, 7u);

  // With a chip loaded the first status check passes, so the null pointer is what gets refused
  // from here on.
  Chip(7);
  EXPECT_EQ(GetFieldFrequence6619(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetBrightness6619(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetVersion6619(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetGammaStart6619(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetGammaStartDefault6619(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetGammaMax6619(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetContrastness6619(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetBrightUtilization6619(nullptr), LP_OUT_OF_RANGE);
  // The null check comes before the computation: on chip 7 a completed call would have stored
  // 65535 here.
  EXPECT_EQ(m_nGammaMax, 0u);
}

// Chip sets the load flag of this library's own image, yet these getters still answer "not
// loaded", because for chip 14 the answer comes from the other family's state. The brightness
// calls go by the flag set here.
TEST(GammaQueries, The990XChipsHandOverToTheirTwins) {
  Chip(14);  // the family's own image is not loaded
  uint32_t v = 7;
  EXPECT_EQ(GetFieldFrequence6619(&v), LP_NOT_LOADED);
  EXPECT_EQ(GetGammaMax6619(&v), LP_NOT_LOADED);
  EXPECT_EQ(GetBrightUtilization6619(&v), LP_NOT_LOADED);
  EXPECT_EQ(v, 7u);
  // The brightness pair has no twin.
  EXPECT_EQ(SetBrightness6619(40), LP_OK);
  ASSERT_EQ(GetBrightness6619(&v), LP_OK);
  EXPECT_EQ(v, 40u);
}

TEST(GammaQueries, BrightnessTakesAnyValueAndLeavesTheImage) {
  Chip(7);
  // A varied pattern, so that a stray write anywhere in these words is likely to show. The largest
  // value, 1023 x 31 = 31713, still fits 16 bits.
  for (uint32_t i = 0; i < 1024; ++i) usMain[i] = static_cast<uint16_t>(i * 31);
  const std::vector<uint16_t> before(usMain, usMain + kMainWords);
  // 1000 is far above any percentage, and it is taken and returned as it is: there is no range
  // check and no clamp.
  ASSERT_EQ(SetBrightness6619(1000), LP_OK);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), usMain));
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  uint32_t v = 0;
  ASSERT_EQ(GetBrightness6619(&v), LP_OK);
  EXPECT_EQ(v, 1000u);
}

// The default getter has no value of its own here: it reports the same stored start as the plain
// getter, 33 for both.
TEST(GammaQueries, VersionAndBothStartGettersReportTheStoredValues) {
  Chip(8);
  m_nVersionID = 9;
  m_nGammaStart = 33;
  uint32_t v = 0, s = 0, d = 0;
  ASSERT_EQ(GetVersion6619(&v), LP_OK);
  ASSERT_EQ(GetGammaStart6619(&s), LP_OK);
  ASSERT_EQ(GetGammaStartDefault6619(&d), LP_OK);
  EXPECT_EQ(v, 9u);
  EXPECT_EQ(s, 33u);
  EXPECT_EQ(d, 33u);
}

// ---- Gamma start and contrast

struct GammaStartCase {
  const char* name;
  int32_t start;
  uint32_t status;
};

class GammaStartTest : public ::testing::TestWithParam<GammaStartCase> {};

TEST_P(GammaStartTest, RangeAndTheWholeWord) {
  const GammaStartCase& c = GetParam();
  Chip(20);
  m_nGammaMax = 262143;  // the 9931 keeps a maximum above the word's range
  // The member and word 1001 begin with the same value, so the case "Same" is a true repeat: it
  // returns LP_OK but must leave the unchanged flag at 1.
  m_nGammaStart = 4;
  SetMainWord(1001, 4);
  EXPECT_EQ(SetGammaStart6619(c.start), c.status);
  const uint32_t kept = c.status == LP_OK ? static_cast<uint32_t>(c.start) : 4u;
  EXPECT_EQ(m_nGammaStart, kept);
  EXPECT_EQ(MainWord(1001), kept);
  EXPECT_EQ(bUnchangedSinceLoad, kept != 4u ? 0u : 1u);
}

// 65536 lies below the maximum of 262143 and is still refused, because the start must also fit the
// 16 bits of word 1001. Zero is refused as well, so the accepted range begins at 1.
INSTANTIATE_TEST_SUITE_P(Starts, GammaStartTest,
                         ::testing::Values(GammaStartCase{"Zero", 0, LP_OUT_OF_RANGE},
                                           GammaStartCase{"Negative", -1, LP_OUT_OF_RANGE},
                                           GammaStartCase{"One", 1, LP_OK},
                                           GammaStartCase{"Same", 4, LP_OK},
                                           GammaStartCase{"WordTop", 65535, LP_OK},
                                           GammaStartCase{"PastTheWord", 65536, LP_OUT_OF_RANGE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GammaStart, AboveTheMaximumIsRefusedAndWordChipsKeepTheMaximumHalf) {
  Chip(1);
  m_nGammaMax = 4095;
  // One word holds both values, the maximum in the upper half and the start in the lower. Setting
  // 17 must replace the 2 and keep the 4095.
  ulMainWords[101] = 4095u << 16 | 2u;
  EXPECT_EQ(SetGammaStart6619(4096), LP_OUT_OF_RANGE);
  ASSERT_EQ(SetGammaStart6619(17), LP_OK);
  EXPECT_EQ(ulMainWords[101], 4095u << 16 | 17u);
  // Word 1001 is where the register chips keep the start; a word chip must not touch it.
  EXPECT_EQ(MainWord(1001), 0u);
}

TEST(Contrast, MaximumOverStartAndSevenWithoutAStart) {
  Chip(7);
  m_nGammaMax = 65535;
  uint32_t r = 99;
  // The start is still 0, so the ratio would divide by zero; the call reports that it cannot
  // compute and leaves r alone.
  EXPECT_EQ(GetContrastness6619(&r), LP_CANNOT_COMPUTE);
  EXPECT_EQ(r, 99u);
  m_nGammaStart = 4;
  ASSERT_EQ(GetContrastness6619(&r), LP_OK);
  // 65535 / 4 = 16383.75, cut to a whole number.
  EXPECT_EQ(r, 16383u);
}

// ---- Gamma maximum

uint32_t GammaMax() {
  uint32_t out = 0;
  EXPECT_EQ(GetGammaMax6619(&out), LP_OK);
  return out;
}

// The grey levels given, then the maximum and the 3-bit step code expected in bits 2..4 of word
// 67.
struct LadderCase {
  const char* name;
  uint32_t levels, max, code;
};

class GammaLadderTest : public ::testing::TestWithParam<LadderCase> {};

// In these cases a step with code c has the maximum 2^(16 - c) - 1: code 0 is 65535, code 2 is
// 16383, code 7 is 511. The largest step not above the grey levels wins, so 20000 misses 32767 and
// gets 16383. With 300 levels not even 511 is reached, and the earlier 4095 with code 4 stays.
TEST_P(GammaLadderTest, WordChipsTakeTheLargestStepReached) {
  const LadderCase& c = GetParam();
  Chip(3);
  m_nGammaMax = 4095;  // an earlier step, code 4
  m_nGammaMaxCode = 4;
  m_DefaultPara.nGreyLevels = c.levels;
  ulMainWords[67] = 0xFFFFFFE3u;  // bits 2..4 clear
  ulMainWords[101] = 0x0000ABCDu;
  EXPECT_EQ(GammaMax(), c.max);
  EXPECT_EQ(m_nGammaMax, c.max);
  EXPECT_EQ(LongBits(67, 2, 4), c.code);
  // Filling in the three code bits must give all ones again, which holds only if the bits around
  // them survived.
  EXPECT_EQ(ulMainWords[67] | 0x1Cu, 0xFFFFFFFFu);
  EXPECT_EQ(ulMainWords[101], c.max << 16 | 0xABCDu);
}

INSTANTIATE_TEST_SUITE_P(Steps, GammaLadderTest,
                         ::testing::Values(LadderCase{"Full", 65535, 65535, 0},
                                           LadderCase{"Levels20000", 20000, 16383, 2},
                                           LadderCase{"Exactly511", 511, 511, 7},
                                           LadderCase{"Levels300KeepTheOld", 300, 4095, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows that take the value from an engine result (stored with word 1002) or report the full
// scale without storing.
struct GammaMaxCase {
  const char* name;
  uint32_t chip;
  uint32_t align;
  uint32_t reported;
  uint32_t stored;  // m_nGammaMax afterwards (1234 = untouched)
};

class GammaMaxRowTest : public ::testing::TestWithParam<GammaMaxCase> {};

TEST_P(GammaMaxRowTest, ValueByChip) {
  const GammaMaxCase& c = GetParam();
  Chip(c.chip);
  m_n65535Align = c.align;
  m_nGammaMax = 1234;
  SetMainWord(1002, 1234);
  // Each engine result gets its own number, so the reported maximum tells which source the chip's
  // row read.
  OePara9950.graymax = 50001;
  OePara6853.graymax = 50002;
  m_RefreshRateList[0].Oe9953.graymax = 50003;
  m_RefreshRateList[0].Oe9958.graymax = 50004;
  GrayTables9937.nTopLevel = 50005;
  m_OeGammaTables.gammamax = 50006;
  // Chip 36 has two possible sources, chosen by this flag. The case table has no column for it, so
  // it is derived from the expected number: 50001 needs the flag set, 50002 needs it clear.
  m_n9950 = c.chip == 36 && c.reported == 50001 ? 1 : 0;
  EXPECT_EQ(GammaMax(), c.reported);
  EXPECT_EQ(m_nGammaMax, c.stored);
  EXPECT_EQ(MainWord(1002), c.stored & 0xFFFFu);
}

// For chips 22, 24, 33 and 36 the rows expecting 1234 report the full 65535 but store nothing, so
// both the member and word 1002 keep the old value. Chip 9 reports the same number and does store
// it. Chip 12 uses its engine result even with alignment off.
INSTANTIATE_TEST_SUITE_P(Chips, GammaMaxRowTest,
                         ::testing::Values(GammaMaxCase{"Chip22", 22, 1, 65535, 1234},
                                           GammaMaxCase{"Chip9950Aligned", 36, 1, 50001, 50001},
                                           GammaMaxCase{"Chip6853Aligned", 36, 1, 50002, 50002},
                                           GammaMaxCase{"Chip36Plain", 36, 0, 65535, 1234},
                                           GammaMaxCase{"Chip33Aligned", 33, 1, 50003, 50003},
                                           GammaMaxCase{"Chip33Plain", 33, 0, 65535, 1234},
                                           GammaMaxCase{"Chip30Aligned", 30, 1, 50004, 50004},
                                           GammaMaxCase{"Chip24Aligned", 24, 1, 50005, 50005},
                                           GammaMaxCase{"Chip24Plain", 24, 0, 65535, 1234},
                                           GammaMaxCase{"Chip12", 12, 0, 50006, 50006},
                                           GammaMaxCase{"Chip9", 9, 1, 65535, 65535}),
                         [](const auto& info) { return std::string(info.param.name); });

// The max column is the whole value kept in the member; the word column is what 16-bit word 1002
// can show of it.
struct Chip20Case {
  const char* name;
  uint32_t align, gammaBits;
  uint32_t max, word;
};

class GammaMax9931Test : public ::testing::TestWithParam<Chip20Case> {};

TEST_P(GammaMax9931Test, WiderThanTheWord) {
  const Chip20Case& c = GetParam();
  Chip(20);
  m_n65535Align = c.align;
  m_nGammaBits = c.gammaBits;
  m_OeWork9931.fullScaleOut = 40000;
  EXPECT_EQ(GammaMax(), c.max);
  EXPECT_EQ(m_nGammaMax, c.max);
  EXPECT_EQ(MainWord(1002), c.word);
}

// Without alignment the maximum is 2^(16 + bits) - 1: 2 extra bits give 262143 and 13 give 2^29 -
// 1, and a code of 31 counts as 13. With alignment the engine's 40000 is used and the bit count no
// longer matters.
INSTANTIATE_TEST_SUITE_P(Bits, GammaMax9931Test,
                         ::testing::Values(Chip20Case{"Bits16", 0, 0, 65535, 65535},
                                           Chip20Case{"Bits18", 0, 2, 262143, 65535},
                                           Chip20Case{"Code13", 0, 13, (1u << 29) - 1, 65535},
                                           Chip20Case{"Code31TakenAs13", 0, 31, (1u << 29) - 1,
                                                      65535},
                                           Chip20Case{"Aligned", 1, 2, 40000, 40000}),
                         [](const auto& info) { return std::string(info.param.name); });

// The aligned top of 21845 appears with version 3, mode 1 and alignment together. Clearing the
// mode, or going to version 2, brings back 65535, and word 1002 follows on each call.
TEST(GammaMax, The9929GroupTakesTheSixteenToSixteenTopOnlyInVersionThree) {
  Chip(4);
  m_16t16Block.nGammaMaxPlain = 65535;
  m_16t16Block.nGammaMaxAligned = 21845;
  m_n16to16Version = 3;
  m_n16to16Mode = 1;
  m_n65535Align = 1;
  EXPECT_EQ(GammaMax(), 21845u);
  EXPECT_EQ(MainWord(1002), 21845u);
  m_n16to16Mode = 0;
  EXPECT_EQ(GammaMax(), 65535u);
  m_n16to16Mode = 1;
  m_n16to16Version = 2;
  EXPECT_EQ(GammaMax(), 65535u);
  EXPECT_EQ(MainWord(1002), 65535u);
}

// Scaling applies to the reported number only: 65535 x 50 / 100 = 32767.5 is returned as 32767
// while the stored maximum stays 65535.
TEST(GammaMax, WithoutAControlCardTheMaximumIsScaledByBrightBF) {
  Chip(7);
  m_nControlCardID = 0;
  m_nBrightBF = 50;
  EXPECT_EQ(GammaMax(), 32767u);
  EXPECT_EQ(m_nGammaMax, 65535u);
  // A row that stores nothing scales the maximum it had.
  Chip(22);
  m_nControlCardID = 0;
  m_nBrightBF = 50;
  m_nGammaMax = 1000;
  // The base is the stored 1000, not the 65535 this chip reports when a control card is set.
  EXPECT_EQ(GammaMax(), 500u);
  // 2^29 - 1 x 100 does not fit 32 bits.
  Chip(20);
  m_nControlCardID = 0;
  m_nGammaBits = 13;
  // Chip put BrightBF back to 100, so the value must come out unchanged; a product cut to 32 bits
  // would not give it back.
  EXPECT_EQ(GammaMax(), (1u << 29) - 1);
}

// The word is returned before both the chip's row and the scaling: neither chip 7's 65535 nor half
// of 4321 appears, and the member keeps 777 although it differs from the word.
TEST(GammaMax, TheCustomFlagReportsTheStoredWordAndRunsNothing) {
  Chip(7);
  m_nCustomGammaFlag = 1;
  m_nControlCardID = 0;
  m_nBrightBF = 50;
  m_nGammaMax = 777;
  SetMainWord(1002, 4321);
  EXPECT_EQ(GammaMax(), 4321u);
  EXPECT_EQ(m_nGammaMax, 777u);
  EXPECT_EQ(MainWord(1002), 4321u);
}

// ---- Brightness utilisation

uint32_t Utilisation() {
  // No valid percentage, so a call that returned LP_OK without writing its result would fail the
  // comparison.
  uint32_t out = 12345;
  EXPECT_EQ(GetBrightUtilization6619(&out), LP_OK);
  return out;
}

// 60 Hz, 16 scan lines, 100 MHz: S = 960.
void Timing() {
  m_nFieldFrequence = 60;
  m_nScanNum = 16;
  m_nSysClock = 100;
  // Mode 11 triples the sum in the chip 8 case, so the common timing starts without any factor.
  m_n9739Mode = 0;
}

TEST(BrightUtilization, FixedAndEngineRows) {
  Chip(22);
  EXPECT_EQ(Utilisation(), 90u);
  Chip(24);
  m_nBrightUtilization = 61;
  EXPECT_EQ(Utilisation(), 90u);  // no IP block
  SetMainWord(0, 1);
  EXPECT_EQ(Utilisation(), 61u);
  // Chip does not clear m_nBrightUtilization or word 0, so chip 31 sees the 61 and the bit set for
  // chip 24.
  Chip(31);
  EXPECT_EQ(Utilisation(), 61u);
  Chip(2);
  m_RefreshRateList[0].nUsePercent = 97;  // the candidate's own figure is not capped
  EXPECT_EQ(Utilisation(), 97u);
  m_nRefreshRateNum = 0;  // no candidate
  EXPECT_EQ(Utilisation(), 0u);
}

TEST(BrightUtilization, The9931SumsItsSlotWidths) {
  Chip(20);
  Timing();
  m_n9739Mode = 2;  // no factor 3 for this chip
  RefreshRatePara& c = m_RefreshRateList[0];
  c.Mode9931.nSubFrames = 2;
  c.Mode9931.nSlots = 3;
  c.nRepeatNum = 2;
  std::fill(std::begin(m_OeWork9931.slotWidth), std::end(m_OeWork9931.slotWidth), 0);
  for (int i = 0; i < 6; ++i) m_OeWork9931.slotWidth[i] = 1000;
  // The sum must stop after 2 x 3 = 6 slots. Including this seventh one would push the result to
  // the cap of 95 instead of 11.
  m_OeWork9931.slotWidth[6] = 1000000;  // past the grid
  // 6000 x 2 x 60 x 16 / (100 x 10000) = 11.52
  EXPECT_EQ(Utilisation(), 11u);
}

TEST(BrightUtilization, The9935RowTakesTheSquareRootOfItsShare) {
  Chip(8);
  Timing();
  RefreshRatePara& c = m_RefreshRateList[0];
  c.Mode9935.nSubFrames = 2;
  c.Mode9935.nParamC = 2;
  c.Mode9935.nRepeat = 1;
  koediv = 1;
  std::fill(std::begin(m_OeGammaTables.oetable), std::end(m_OeGammaTables.oetable), 0u);
  // The 2 x 2 entries add up to 400, and 400 x 960 / 10^8 = 0.00384 is the share under the root.
  // The later factors also act under the root, so tripling the share raises the result by about
  // 1.73, not by 3.
  for (int i = 0; i < 4; ++i) m_OeGammaTables.oetable[i] = 100;
  // 100 x sqrt(400 x 960 / 10^8) = 6.2
  EXPECT_EQ(Utilisation(), 6u);
  m_n9739Mode = 11;  // tripled: 100 x sqrt(0.01152) = 10.7
  EXPECT_EQ(Utilisation(), 10u);
  koediv = 3;  // 100 x sqrt(0.03456) = 18.6
  EXPECT_EQ(Utilisation(), 18u);
}

TEST(BrightUtilization, SlotModeAndPwmModeSums) {
  Chip(9);
  Timing();
  RefreshRatePara& c = m_RefreshRateList[0];
  c.SlotMode.nRows = 2;
  c.SlotMode.nPulsesPerRow = 4;
  c.SlotMode.nRepeat = 2;
  std::fill(std::begin(m_nPulseWidthList), std::end(m_nPulseWidthList), 0u);
  // 2 rows of 4 pulses are summed, 8 x 500 = 4000, and the repeat count of 2 then multiplies that
  // sum.
  for (int i = 0; i < 8; ++i) m_nPulseWidthList[i] = 500;
  // 4000 x 2 x 960 / 10^6 = 7.68
  EXPECT_EQ(Utilisation(), 7u);

  // The timing set for chip 9 still applies, because Chip leaves the frequency, scan lines and
  // clock alone.
  Chip(10);
  c.PwmMode.nSlotRows = 2;
  c.PwmMode.nPulsesPerRow = 3;
  c.PwmMode.nPlanPulsesPerRow = 99;  // the planner's copy is not the sum's width
  c.PwmMode.nRepeat = 3;
  std::fill(std::begin(m_nOeTable9929), std::end(m_nOeTable9929), 0);
  for (int i = 0; i < 6; ++i) m_nOeTable9929[i] = 1000;
  // 6000 x 3 x 960 / 10^6 = 17.28
  EXPECT_EQ(Utilisation(), 17u);
  // The total must be handled as signed; read as unsigned, this product would be huge and report
  // the cap instead of 0.
  c.PwmMode.nRepeat = -3;  // a negative product reports 0
  EXPECT_EQ(Utilisation(), 0u);
}

TEST(BrightUtilization, CappedAtNinetyFiveAndZeroWithoutAClock) {
  Chip(7);
  Timing();
  RefreshRatePara& c = m_RefreshRateList[0];
  c.SlotMode.nRows = 64;
  c.SlotMode.nPulsesPerRow = 64;
  c.SlotMode.nRepeat = 8;
  // One such pulse alone gives 8191 x 8 x 960 / 10^6 = 62.9, so two already pass the cap.
  std::fill(std::begin(m_nPulseWidthList), std::end(m_nPulseWidthList), 8191u);
  EXPECT_EQ(Utilisation(), 95u);
  // The clock is the divisor, so zero needs its own answer: 0, not a division and not the cap.
  m_nSysClock = 0;
  EXPECT_EQ(Utilisation(), 0u);
}

// Counts far past the tables stay inside them (the sanitizer build sees an overrun).
TEST(BrightUtilization, RecordCountsCannotLeaveTheTables) {
  Timing();
  Chip(20);
  m_RefreshRateList[0].Mode9931.nSubFrames = 0x7FFFFFFF;
  // The product of the two counts does not fit 32 bits, so a limit applied only after a 32-bit
  // multiplication could be fooled by the wrapped value.
  m_RefreshRateList[0].Mode9931.nSlots = 5000;
  m_RefreshRateList[0].nRepeatNum = 1;
  EXPECT_LE(Utilisation(), 95u);
  Chip(8);
  // Times 3 this wraps in 32 bits to 0xFFFFFFFD, still far past the table, so the sum has to be
  // bounded by the table itself.
  m_RefreshRateList[0].Mode9935.nSubFrames = 0xFFFFFFFFu;
  m_RefreshRateList[0].Mode9935.nParamC = 3;
  m_RefreshRateList[0].Mode9935.nRepeat = 1;
  EXPECT_LE(Utilisation(), 95u);
  Chip(5);
  m_RefreshRateList[0].PwmMode.nSlotRows = 0xFFFFFFFFu;
  m_RefreshRateList[0].PwmMode.nPulsesPerRow = 0;  // an empty row ends at once
  EXPECT_EQ(Utilisation(), 0u);
}

// Loaded images with a real generation: the computed utilisation stays within its cap.
class LoadedUtilisationTest : public test::SandboxTest,
                              public ::testing::WithParamInterface<uint32_t> {};

// Unlike the cases above, nothing is planted in the globals: the library is initialised, a family
// image loaded, and the queries read what that produced. The upper limit of 95 does hold for these
// chips, while a row such as chip 2's may exceed it.
TEST_P(LoadedUtilisationTest, ComputedRowsStayWithinTheCap) {
  const uint32_t chip = GetParam();
  ASSERT_EQ(iniDLL6619(chip), LP_OK);
  ASSERT_EQ(test::Load(test::FamilyImage(chip)), LP_OK);
  // Without a candidate the utilisation may simply be 0, which would pass the limit below without
  // testing anything.
  ASSERT_GT(m_nRefreshRateNum, 0u);
  uint32_t percent = 12345;
  ASSERT_EQ(GetBrightUtilization6619(&percent), LP_OK);
  EXPECT_LE(percent, 95u);
  uint32_t max = 0;
  ASSERT_EQ(GetGammaMax6619(&max), LP_OK);
  EXPECT_GT(max, 0u);
}

INSTANTIATE_TEST_SUITE_P(Chips, LoadedUtilisationTest, ::testing::Values(4u, 7u, 8u, 12u, 20u),
                         [](const auto& info) { return "Chip" + std::to_string(info.param); });

}  // namespace
}  // namespace lp
