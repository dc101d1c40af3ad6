// Resistances: the range codes of each chip case, the tail words and driver registers the
// setter writes, the change counter, the getter's words and defaults, the refusals and the
// chip-14 hand-over.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "api/column/column_setting_support.h"
#include "api/column/column_words.h"
#include "api/column/pre_current.h"
#include "core/loaded_layout.h"
#include "family990x/state.h"
#include "ledparam.h"

namespace lp {
namespace {

using test::FieldOf;
using test::SelectChip;
using test::Triple;

// The status check does not stop the test, so the triple is returned either way. On the chips
// checked below the getter also refreshes the globals, so Globals() afterwards shows what this
// call read.
Triple ReadResistance() {
  Triple t;
  EXPECT_EQ(GetResistance(&t.r, &t.g, &t.b), LP_OK);
  return t;
}

Triple Globals() { return {m_nResistanceR, m_nResistanceG, m_nResistanceB}; }

// ---- Range codes

struct CodeCase {
  const char* name;
  uint32_t chip, version, enable;
  int32_t r, g, b;
  Triple codes;  // 9: left as the caller set it
};

class ResistanceCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(ResistanceCodeTest, MapsEachColourIndependently) {
  const CodeCase& c = GetParam();
  SelectChip(c.chip, c.version);
  m_nResistanceEnable = c.enable;
  // 9 lies outside the codes 0 to 3 expected here, so an output that was left alone can be told
  // from one written as 0.
  uint16_t r = 9, g = 9, b = 9;
  CalcResistanceCode(c.r, c.g, c.b, &r, &g, &b);
  EXPECT_EQ((Triple{r, g, b}), c.codes);
}

// The values sit on the range borders. On chip 17 the code falls as the resistance rises: up to
// 1500 gives 3, 1501 to 2999 gives 2, 3000 to 5999 gives 1 and 6000 upwards gives 0, with negative
// input in the lowest range. Chip 6 numbers its ranges differently: 1500 gives 1 and 2000 gives 0,
// and at version 5 both 3000 and 5999 give 3.
const CodeCase kCodeCases[] = {
    {"Chip17Low", 17, 0, 1, 1500, 1501, 3000, {3, 2, 1}},
    {"Chip17High", 17, 0, 1, 6000, 2999, 5999, {0, 2, 1}},
    {"Chip17Negative", 17, 0, 1, -5, 0, 100000, {3, 3, 0}},
    {"Chip6", 6, 0, 1, 2000, 7000, 1500, {0, 2, 1}},
    {"Chip6Range3", 6, 5, 1, 3000, 5999, 6000, {3, 3, 2}},
    {"Chip7Version12", 7, 12, 0, 1000, 2000, 4000, {3, 1, 0}},
    {"Chip11Version12", 11, 12, 1, 7000, 1501, 1500, {0, 1, 3}},
    {"Chip17SwitchOff", 17, 0, 0, 1000, 2000, 4000, {9, 9, 9}},
    {"Chip6SwitchOff", 6, 0, 0, 1000, 2000, 4000, {9, 9, 9}},
    {"Chip7Version10", 7, 10, 1, 1000, 2000, 4000, {9, 9, 9}},
    {"Chip20", 20, 0, 1, 1000, 2000, 4000, {9, 9, 9}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ResistanceCodeTest, ::testing::ValuesIn(kCodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The setter's register writes

struct CodeWriteCase {
  const char* name;
  uint32_t chip, rowType, rgbSeq;
  Triple ohm;
  int32_t lo, hi;                // the code field of the driver words
  // Offsets and codes run in parallel and need the same length. Offsets not listed must read 0 in
  // the field, which pins down the one-group row types: chip 17 with row type 10 gets red's code 2
  // at offset 108 and nothing at 109 or 110.
  std::vector<int32_t> offsets;  // driver words from ICREGADDR
  std::vector<uint32_t> codes;   // their codes
};

class ResistanceCodeWriteTest : public ::testing::TestWithParam<CodeWriteCase> {};

TEST_P(ResistanceCodeWriteTest, WritesTheWordsAndTheCodes) {
  const CodeWriteCase& c = GetParam();
  SelectChip(c.chip, 0, c.rowType);
  // The order moves the codes but not the ohm words. For 2000, 7000, 1000 on chip 17, order 0
  // writes 2, 0, 3 to offsets 108 to 110 and order 1 writes 3, 0, 2, while words 965, 964 and 963
  // hold red, green and blue in both cases.
  m_nRGBSeq = c.rgbSeq;
  m_nResistanceEnable = 1;
  EXPECT_EQ(SetResistance(static_cast<int32_t>(c.ohm.r), static_cast<int32_t>(c.ohm.g),
                          static_cast<int32_t>(c.ohm.b)),
            LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ((Triple{FieldOf(965, 0, 15), FieldOf(964, 0, 15), FieldOf(963, 0, 15)}), c.ohm);
  EXPECT_EQ(Globals(), c.ohm);
  // Scanning 120 offsets catches a code written to a stray word. The scan also passes over the
  // gain words from offset 32 on, so chip 17's field in bits 1 to 2 reads 0 there only while the
  // gains put nothing into those bits.
  for (int32_t offset = 0; offset < 120; ++offset) {
    uint32_t expected = 0;
    for (size_t k = 0; k < c.offsets.size(); ++k) {
      if (c.offsets[k] == offset) expected = c.codes[k];
    }
    EXPECT_EQ(FieldOf(DriverWord(offset), c.lo, c.hi), expected) << "offset " << offset;
  }
  // With the globals wiped, the getter can get the right values only from the image words, and it
  // has to fill the globals again.
  m_nResistanceR = m_nResistanceG = m_nResistanceB = 0;
  EXPECT_EQ(ReadResistance(), c.ohm);
  EXPECT_EQ(Globals(), c.ohm);
}

// 2000, 7000, 1000 ohm: chip 17 codes 2, 0, 3; chip 6 codes 0, 2, 1.
const CodeWriteCase kCodeWriteCases[] = {
    {"Chip17", 17, 0, 0, {2000, 7000, 1000}, 1, 2, {108, 109, 110}, {2, 0, 3}},
    {"Chip17ReversedOrder", 17, 7, 1, {2000, 7000, 1000}, 1, 2, {108, 109, 110}, {3, 0, 2}},
    {"Chip17OneGroup", 17, 10, 1, {2000, 7000, 1000}, 1, 2, {108}, {2}},
    {"Chip6Grouped",
     6,
     21,
     0,
     {2000, 7000, 1000},
     4,
     5,
     {24, 25, 26, 28, 29, 30},
     {0, 2, 1, 0, 2, 1}},
    {"Chip6OneGroup", 6, 2, 1, {7000, 2000, 1000}, 4, 5, {24, 28}, {2, 2}},
    {"Chip6Other", 6, 0, 1, {2000, 7000, 1000}, 4, 5, {12, 13, 14}, {1, 2, 0}},
};

INSTANTIATE_TEST_SUITE_P(Chips, ResistanceCodeWriteTest, ::testing::ValuesIn(kCodeWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The current gains written again with the new codes

// Bits 0..hi of driver word ICREGADDR + offset.
uint32_t Driver(int32_t offset, int32_t hi) { return FieldOf(DriverWord(offset), 0, hi); }

// Puts the codes straight into the globals without touching a driver word, so gains found in the
// image afterwards come from the SetResistance call.
void SetCurrentCodes(uint32_t r, uint32_t g, uint32_t b) {
  m_nCurrentR = r;
  m_nCurrentG = g;
  m_nCurrentB = b;
}

TEST(SetResistance, Chip17RewritesTheGainsThroughTheId12Encoder) {
  SelectChip(17, 0, 0);
  m_nRGBSeq = 0;
  m_nResistanceEnable = 1;
  SetCurrentCodes(127, 64, 1);
  ASSERT_EQ(SetResistance(7000, 7000, 7000), LP_OK);
  // The codes as they are (spread low bits, three high words per channel).
  for (int32_t k = 0; k < 3; ++k) {
    // 127 splits into a high part of 63 and a low bit of 1, 64 into 32 and 0, and 1 into 0 and 1.
    // The high part is repeated four offsets apart; the low bit is spread over three bits, so a 1
    // reads as 7 further down.
    EXPECT_EQ(Driver(36 + 4 * k, 5), 63u) << k;
    EXPECT_EQ(Driver(37 + 4 * k, 5), 32u) << k;
    EXPECT_EQ(Driver(38 + 4 * k, 5), 0u) << k;
  }
  EXPECT_EQ((Triple{Driver(32, 2), Driver(33, 2), Driver(34, 2)}), (Triple{7, 0, 7}));
  // Switch off: neither codes nor gains.
  SelectChip(17, 0, 0);
  m_nResistanceEnable = 0;
  // SelectChip leaves image words in place, so the gain from the first half is cleared before its
  // absence is checked.
  SetMainWord(DriverWord(36), 0);
  ASSERT_EQ(SetResistance(1000, 1000, 1000), LP_OK);
  EXPECT_EQ(Driver(36, 5), 0u);
}

TEST(SetResistance, Chip6Version5ScalesEachCurrentByItsCode) {
  SelectChip(6, 5, 0);
  m_nRGBSeq = 0;
  m_nResistanceEnable = 1;
  SetCurrentCodes(100, 100, 100);
  ASSERT_EQ(SetResistance(1500, 4000, 7000), LP_OK);  // codes 1, 3, 2
  // Code 1 keeps the full 100, code 3 takes a quarter and code 2 an eighth, rounded down: 100, 25
  // and 12. Their halves 50, 12 and 6 land here, and the odd 25 is the one that sets its low-bit
  // field to 7.
  EXPECT_EQ((Triple{Driver(36, 5), Driver(37, 5), Driver(38, 5)}), (Triple{50, 12, 6}));
  EXPECT_EQ((Triple{Driver(32, 2), Driver(33, 2), Driver(34, 2)}), (Triple{0, 7, 0}));
  ASSERT_EQ(SetResistance(2000, 1000, 1000), LP_OK);  // codes 0, 1, 1
  // Code 0 halves 100 to 50, which gives 25 in the high part. Green going back from 12 to 50 shows
  // that each call scales the stored current, not the previous result.
  EXPECT_EQ((Triple{Driver(36, 5), Driver(37, 5), Driver(38, 5)}), (Triple{25, 50, 50}));
  EXPECT_EQ(m_nCurrentR, 100u) << "the stored codes stay unscaled";
}

TEST(SetResistance, Chips7And11AtVersion12WriteTheGainsFromTheirCodes) {
  for (uint32_t chip : {7u, 11u}) {
    SCOPED_TRACE(chip);
    SelectChip(chip, 12);
    m_nRGBSeq = 1;
    // Equal currents leave the resistance codes as the one source of difference, so the falling
    // gains also show that order 1 does not swap red and blue here.
    SetCurrentCodes(100, 100, 100);
    ASSERT_EQ(SetResistance(1000, 2000, 4000), LP_OK);  // codes 3, 1, 0
    EXPECT_EQ((Triple{FieldOf(930, 4, 7), FieldOf(932, 4, 7), FieldOf(934, 4, 7)}),
              (Triple{12, 6, 3}));  // 100, 50, 25 >> 3
    // The remaining three bits of the same gains: 100 is 12 * 8 + 4, 50 is 6 * 8 + 2 and 25 is 3 *
    // 8 + 1.
    EXPECT_EQ((Triple{FieldOf(927, 2, 4), FieldOf(928, 2, 4), FieldOf(929, 2, 4)}),
              (Triple{4, 2, 1}));
  }
}

TEST(SetResistance, Chip6WithTheRowOeFlagKeepsBlueInWord967) {
  SelectChip(6);
  m_nResistanceEnable = 1;
  m_nRowOeEnable = 1;
  EXPECT_EQ(SetResistance(100, 200, 300), LP_OK);
  EXPECT_EQ(FieldOf(967, 0, 15), 300u);
  EXPECT_EQ(FieldOf(963, 0, 15), 0u);
  EXPECT_EQ(ReadResistance(), (Triple{100, 200, 300}));
  // Word 967 still holds 300, but without the flag the getter takes blue from word 963, which the
  // setter left at 0. The flag has to be the same for writing and reading.
  m_nRowOeEnable = 0;
  EXPECT_EQ(ReadResistance(), (Triple{100, 200, 0}));
}

TEST(SetResistance, Chips7And11AtVersion12WriteTheirOwnWordsAndColourCodes) {
  for (uint32_t chip : {7u, 11u}) {
    SCOPED_TRACE(chip);
    SelectChip(chip, 12);
    m_nRGBSeq = 1;  // the codes go by colour, not by channel
    SetRegField(932, 0, 15, 0x0F0F, 0, 0);
    EXPECT_EQ(SetResistance(4000, 1000, 2000), LP_OK);
    EXPECT_EQ((Triple{FieldOf(924, 0, 15), FieldOf(925, 0, 15), FieldOf(926, 0, 15)}),
              (Triple{4000, 1000, 2000}));
    EXPECT_EQ((Triple{FieldOf(930, 10, 11), FieldOf(932, 10, 11), FieldOf(934, 10, 11)}),
              (Triple{0, 3, 1}));
    EXPECT_EQ(FieldOf(932, 0, 9), 0x0F0Fu & 0x3FFu);  // the neighbouring bits stay
    EXPECT_EQ(FieldOf(965, 0, 15), 0u);
    EXPECT_EQ(ReadResistance(), (Triple{4000, 1000, 2000}));
  }
  // Other versions keep only the globals; the getter then reports zeros.
  SelectChip(7, 10);
  for (int32_t word : {924, 930}) SetRegField(word, 0, 15, 0, 0, 0);
  EXPECT_EQ(SetResistance(4000, 1000, 2000), LP_OK);
  EXPECT_EQ(Globals(), (Triple{4000, 1000, 2000}));
  EXPECT_EQ(FieldOf(924, 0, 15), 0u);
  EXPECT_EQ(FieldOf(930, 10, 11), 0u);
  EXPECT_EQ(ReadResistance(), (Triple{0, 0, 0}));
}

TEST(SetResistance, FieldMapChipsAndChip20StoreTheTailWords) {
  for (uint32_t chip : {20u, 24u, 28u, 30u, 31u, 33u, 36u}) {
    SCOPED_TRACE(chip);
    SelectChip(chip);
    m_nResistanceEnable = chip == 20 ? 1 : 0;
    EXPECT_EQ(SetResistance(65535, 0, 1), LP_OK);
    EXPECT_EQ((Triple{FieldOf(965, 0, 15), FieldOf(964, 0, 15), FieldOf(963, 0, 15)}),
              (Triple{65535, 0, 1}));
    m_nResistanceR = 0;
    // Green comes back as 0 and not as 150: the defaults replace a set that holds no values, not a
    // single zero colour.
    EXPECT_EQ(ReadResistance(), (Triple{65535, 0, 1}));
    EXPECT_EQ(Globals(), (Triple{65535, 0, 1}));
  }
}

TEST(GetResistance, FieldMapChipsReportDefaultsWhileTheWordsHoldNone) {
  for (uint32_t chip : {24u, 28u, 36u}) {
    SelectChip(chip);
    EXPECT_EQ(ReadResistance(), (Triple{200, 150, 100})) << chip;
    EXPECT_EQ(Globals(), (Triple{200, 150, 100}));
  }
  // Chips 17 and 20 read their words only with the resistance switch on; others report zeros.
  for (uint32_t chip : {17u, 20u, 6u, 8u}) {
    SelectChip(chip);
    SetRegField(965, 0, 15, 1234, 0, 0);
    SetRegField(967, 0, 15, 99, 0, 0);
    m_nResistanceEnable = 0;
    EXPECT_EQ(ReadResistance(), (Triple{0, 0, 0})) << chip;
    EXPECT_EQ(Globals(), (Triple{0, 0, 0}));
  }
  SelectChip(17);
  m_nResistanceEnable = 1;
  // Word 965 still holds the 1234 written in the loop, so the switch alone turns the answer from
  // zero into the stored value.
  EXPECT_EQ(ReadResistance(), (Triple{1234, 0, 0}));
}

// ---- The change counter: word 51 bit 15 (high) and word 19 bit 15 (low)

uint32_t Counter() { return FieldOf(51, 15, 15) * 2 + FieldOf(19, 15, 15); }

TEST(SetResistance, AdvancesTheChangeCounterOnlyForChangedValues) {
  struct Case {
    uint32_t chip, version, enable;
  };
  for (const Case& c : {Case{17, 0, 1}, Case{6, 0, 1}, Case{7, 12, 0}, Case{11, 12, 0}}) {
    SCOPED_TRACE(c.chip * 100 + c.version);
    SelectChip(c.chip, c.version);
    m_nResistanceEnable = c.enable;
    m_nResistanceR = m_nResistanceG = m_nResistanceB = 0;
    SetRegField(51, 0, 15, 0xFFFF, 0, 0);  // c = 2, the other bits set
    SetRegField(19, 0, 15, 0x0001, 0, 0);
    const int32_t values[][3] = {{1000, 1000, 1000}, {1000, 2000, 1000}, {1, 2, 3}, {0, 0, 0}};
    // The counter is two bits wide and wraps, so from 2 it goes to 3, 0, 1 and 2. It moves once
    // per call however many colours differ: the second call changes green alone, the third changes
    // all three.
    const uint32_t expected[] = {3, 0, 1, 2};
    for (size_t k = 0; k < std::size(values); ++k) {
      EXPECT_EQ(SetResistance(values[k][0], values[k][1], values[k][2]), LP_OK);
      EXPECT_EQ(Counter(), expected[k]) << "call " << k;
      // The globals follow each call, as on the chips that keep them.
      m_nResistanceR = static_cast<uint32_t>(values[k][0]);
      m_nResistanceG = static_cast<uint32_t>(values[k][1]);
      m_nResistanceB = static_cast<uint32_t>(values[k][2]);
    }
    EXPECT_EQ(SetResistance(0, 0, 0), LP_OK);
    EXPECT_EQ(Counter(), 2u);
    EXPECT_EQ(FieldOf(51, 0, 14), 0x7FFFu);
    EXPECT_EQ(FieldOf(19, 0, 14), 0x0001u);
  }
  // Other chips have no counter, and these chips count only the resistances they keep.
  for (const Case& c : {Case{20, 0, 1}, Case{17, 0, 0}, Case{6, 0, 0}, Case{11, 3, 0}}) {
    SCOPED_TRACE(c.chip * 100 + c.version);
    SelectChip(c.chip, c.version);
    m_nResistanceEnable = c.enable;
    SetRegField(51, 0, 15, 0, 0, 0);
    SetRegField(19, 0, 15, 0, 0, 0);
    EXPECT_EQ(SetResistance(5, 5, 5), LP_OK);
    EXPECT_EQ(Counter(), 0u);
  }
}

// ---- Refusals and hand-over

TEST(SetResistance, RefusesValuesTheWordsCannotHold) {
  SelectChip(17);
  m_nResistanceEnable = 1;
  const std::vector<uint16_t> before(std::begin(usMain), std::end(usMain));
  // 65536 is the first value past a 16-bit word. The limit belongs to the setter:
  // CalcResistanceCode itself maps -5 and 100000 to codes.
  EXPECT_EQ(SetResistance(65536, 0, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetResistance(0, -1, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(std::vector<uint16_t>(std::begin(usMain), std::end(usMain)), before);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(Globals(), (Triple{0, 0, 0}));
}

TEST(SetResistance, OtherChipsKeepNothingButClearTheFlag) {
  SelectChip(8, 10);
  const std::vector<uint16_t> before(std::begin(usMain), std::end(usMain));
  EXPECT_EQ(SetResistance(1000, 1000, 1000), LP_OK);
  // LP_OK and a cleared flag do not prove that something was stored: on this chip the image and
  // the globals are the same as before the call.
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(Globals(), (Triple{0, 0, 0}));
  EXPECT_EQ(std::vector<uint16_t>(std::begin(usMain), std::end(usMain)), before);
}

TEST(GetResistance, RefusesUnloadedAndNullAndHandsChip14ToItsTwin) {
  uint32_t v = 0;
  SelectChip(24);
  EXPECT_EQ(GetResistance(&v, &v, nullptr), LP_OUT_OF_RANGE);
  bLoad = 0;
  EXPECT_EQ(SetResistance(1, 1, 1), LP_NOT_LOADED);
  EXPECT_EQ(GetResistance(&v, &v, &v), LP_NOT_LOADED);

  SelectChip(14);
  // Chip 14 answers by its own load flag, so clearing bLoad0x is enough for a refusal. Further
  // down that flag and nchipID0x are set before the values reach the globals ending in 0x.
  bLoad0x = 0;
  EXPECT_EQ(SetResistance(1, 1, 1), LP_NOT_LOADED);
  EXPECT_EQ(GetResistance(&v, &v, &v), LP_NOT_LOADED);
  bLoad0x = 1;
  nchipID0x = 14;
  EXPECT_EQ(SetResistance(30, 40, 50), LP_OK);
  EXPECT_EQ((Triple{m_nResistanceR0x, m_nResistanceG0x, m_nResistanceB0x}), (Triple{30, 40, 50}));
  Triple t;
  EXPECT_EQ(GetResistance(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{30, 40, 50}));
}

}  // namespace
}  // namespace lp
