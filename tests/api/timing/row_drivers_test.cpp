// The row-driver setters: ranges by row-decoder type, the tail-word summaries, the driver-block
// fields by chip, version and layout, and the line decoder's own register.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "ledparam.h"
#include "params/timing.h"

namespace lp {
namespace {

constexpr uint32_t kIcReg = 100;

// Puts the chip, row type, version and register addresses in place without touching usMain,
// nSclk_mode or m_nExtRegLayout, so a test that needs those sets them itself.
void Loaded(uint32_t chip, uint32_t rowType, uint32_t version = 0) {
  bLoad = 1;
  bUnchangedSinceLoad = 1;
  nchipID = chip;
  m_n9739Mode = rowType;
  m_nVersionID = version;
  ICREGADDR = kIcReg;
  BLACKADDR = 900;  // keeps the driver block out of every chip's relocated window
  ZQ9737ADDR = 950;
  FLEXOEADDR = 960;
}

uint32_t Bits(uint32_t word, uint32_t lo, uint32_t hi) {
  return (usMain[word] >> lo) & ((1u << (hi - lo + 1)) - 1u);
}

// Word 999 takes two bits per colour: 1 and the low bits of 9, also 01, give 010101 = 21, while
// the state keeps the full 9. Type 10 checks blue too, and its refused 4 leaves the earlier red of
// 1, so red is not stored before blue is checked.
TEST(RowBankingMode, OnlyRedIsCheckedOutsideTheTripledTypes) {
  Loaded(12, 6);
  ASSERT_EQ(SetRowBankingMode(1, 9, 9), LP_OK);
  EXPECT_EQ(Bits(999, 0, 5), 21u);
  EXPECT_EQ(m_nRowBankingMode[1], 9u);
  EXPECT_EQ(m_nRowBankingMode[2], 9u);
  for (uint32_t type : {0u, 2u, 6u, 10u, 24u}) {
    m_n9739Mode = type;
    EXPECT_EQ(SetRowBankingMode(4, 0, 0), LP_OUT_OF_RANGE) << type;
  }
  m_n9739Mode = 10;
  EXPECT_EQ(SetRowBankingMode(0, 0, 4), LP_OUT_OF_RANGE);
  EXPECT_EQ(m_nRowBankingMode[0], 1u);
}

struct FieldExpect {
  uint32_t offset;  // ICREGADDR + offset
  uint16_t word;    // the whole word after the call
};

struct BankCase {
  const char* name;
  uint32_t chip, version, extLayout, rowType;
  std::vector<FieldExpect> words;  // every other driver-block word stays 0
};

class BankFieldTest : public ::testing::TestWithParam<BankCase> {};

// r, g, b = 1, 2, 3 under colour order 0: o1, o2, o3 = 3, 2, 1.
TEST_P(BankFieldTest, DriverBlockWords) {
  const BankCase& c = GetParam();
  Loaded(c.chip, c.rowType, c.version);
  m_nExtRegLayout = c.extLayout;
  ASSERT_EQ(SetRowBankingMode(1, 2, 3), LP_OK);
  // Compares 220 whole words, so a stray write in the block fails as well as a missing one; an
  // empty words list expects no write at all.
  for (uint32_t off = 0; off < 220; ++off) {
    uint16_t expected = 0;
    for (const FieldExpect& f : c.words) {
      if (f.offset == off) expected = f.word;
    }
    EXPECT_EQ(usMain[kIcReg + off], expected) << "+" << off;
  }
}

std::vector<FieldExpect> Every(std::initializer_list<uint32_t> offsets, uint16_t word) {
  std::vector<FieldExpect> out;
  for (uint32_t o : offsets) out.push_back({o, word});
  return out;
}

// Chips 12 and 17 for the tripled types: o1, o2, o3 at 1 + 4i, 2 + 4i, 3 + 4i, i = 5..10, 29..32.
std::vector<FieldExpect> Tripled1217() {
  // For example, i = 5 gives offsets 21, 22, 23 and i = 32 gives 129, 130, 131.
  std::vector<FieldExpect> out;
  for (uint32_t i : {5u, 6u, 7u, 8u, 9u, 10u, 29u, 30u, 31u, 32u}) {
    out.push_back({1 + 4 * i, 3});
    out.push_back({2 + 4 * i, 2});
    out.push_back({3 + 4 * i, 1});
  }
  return out;
}

// The 3, 12 and 15 of Chip6Tripled and Chip4Tripled are the modes 1, 2 and 3 with each bit
// doubled: 01 becomes 0011, 10 becomes 1100, 11 becomes 1111. The grouped types repeat red's 1,
// plain or doubled to 3. At version 9 chip 8 writes four words for type 8 and none for type 21.
INSTANTIATE_TEST_SUITE_P(
    Chips, BankFieldTest,
    ::testing::Values(
        BankCase{"Chip5", 5, 0, 0, 0, Every({20, 21, 22}, 1 << 4)},
        BankCase{"Chip9", 9, 0, 0, 8, Every({15}, 1)},
        BankCase{"Chip12Grouped", 12, 0, 0, 6,
                 Every({23, 27, 31, 35, 39, 43, 119, 123, 127, 131}, 1)},
        BankCase{"Chip12Tripled", 12, 0, 0, 10, Tripled1217()},
        BankCase{"Chip8V10", 8, 10, 0, 7, Every({3, 7, 107, 111}, 1)},
        BankCase{"Chip8V9Type21", 8, 9, 0, 21, {}},
        BankCase{"Chip8V9", 8, 9, 0, 8, Every({3, 7, 139, 143}, 1)},
        BankCase{"Chip8V3", 8, 3, 0, 6, Every({15}, 1)},
        BankCase{"Chip6Tripled", 6, 0, 0, 11, {{29, 3}, {30, 12}, {31, 15}}},
        BankCase{"Chip20Grouped", 20, 0, 0, 6, Every({31}, 3)},
        BankCase{"Chip6ExtLayout", 6, 0, 1, 22, Every({47, 55, 63, 71, 79, 87}, 3)},
        BankCase{"Chip4", 4, 2, 0, 6, Every({40, 41, 42, 44, 45, 46}, 1)},
        BankCase{"Chip4Tripled", 4, 2, 0, 10, {{40, 1}, {44, 1}, {45, 3}, {46, 12}, {47, 15}}},
        BankCase{"Chip4OtherType", 4, 2, 0, 0, {}}, BankCase{"Chip28", 28, 0, 0, 6, {}}),
    [](const ::testing::TestParamInfo<BankCase>& info) { return info.param.name; });

// Mode 2 is binary 10 and doubles to 1100. It lands at offset 31 instead of the 15 that the Chip9
// case of BankFieldTest expects without this clock mode.
TEST(RowBankingMode, HighFrequencyShiftClockDoublesTheField) {
  Loaded(9, 8);
  nSclk_mode = 1;
  ASSERT_EQ(SetRowBankingMode(2, 0, 0), LP_OK);
  EXPECT_EQ(usMain[kIcReg + 31], 0b1100);
  EXPECT_EQ(usMain[kIcReg + 15], 0);
}

// The field of type 9 holds mode * 8 + voltage + 7, so 7 reads as mode 0, voltage 0, and mode 1
// gives 15. Reading takes red's mode from that field, overwrites the 3 in the state and leaves
// green's caller value alone. Type 24 answers from the state, and type 0 reports green too.
TEST(RowBankingMode, LineDecoderTypesReadTheDecoder) {
  Loaded(24, 9);
  usMain[0] = 1;
  usMain[13] = 7 << 9;                           // mode 0, voltage 0
  ASSERT_EQ(SetRowBankingMode(1, 0, 0), LP_OK);  // the line decoder takes the mode
  EXPECT_EQ(Bits(13, 9, 13), (1u << 3) + 7);
  uint32_t r = 7, g = 7, b = 7;
  m_nRowBankingMode[0] = 3;
  ASSERT_EQ(GetRowBankingMode(&r, &g, &b), LP_OK);
  EXPECT_EQ(r, 1u);
  EXPECT_EQ(g, 7u);  // not written
  EXPECT_EQ(m_nRowBankingMode[0], 1u);

  m_n9739Mode = 24;  // a line-decoder type without a field: the stored value
  m_nRowBankingMode[0] = 2;
  ASSERT_EQ(GetRowBankingMode(&r, &g, &b), LP_OK);
  EXPECT_EQ(r, 2u);
  m_n9739Mode = 0;
  m_nRowBankingMode[1] = 1;
  ASSERT_EQ(GetRowBankingMode(&r, &g, &b), LP_OK);
  EXPECT_EQ(g, 1u);
}

TEST(RowBankingMode, ImageFlagFollowsAChange) {
  Loaded(5, 0);  // chip 5 has no line decoder, which would clear the flag on every call
  ASSERT_EQ(SetRowBankingMode(0, 0, 0), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  ASSERT_EQ(SetRowBankingMode(1, 0, 0), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

// Red 5 is binary 101: its low bits 01 go to bits 4 and 5 of offset 55 and its bit 2 to offset 95.
// Green 2 fits whole in bits 0 to 2. Word 999 takes only the low two bits of each, 2 << 2 | 1 = 9.
TEST(RowPullVoltage, ChipTwelveTypeSeven) {
  Loaded(12, 7);
  ASSERT_EQ(SetRowPullVoltage(5, 2, 0), LP_OK);
  EXPECT_EQ(Bits(kIcReg + 55, 4, 5), 1u);
  EXPECT_EQ(Bits(kIcReg + 55, 0, 2), 2u);
  EXPECT_EQ(Bits(kIcReg + 95, 2, 2), 1u);
  EXPECT_EQ(Bits(984, 4, 4), 0u);
  EXPECT_EQ(Bits(984, 5, 5), 1u);
  EXPECT_EQ(Bits(984, 6, 6), 1u);
  EXPECT_EQ(Bits(999, 6, 11), 2u << 2 | 1u);
}

// Red 6 is 110: the low bits 10 double to 1100 at offset 21 and bit 2 doubles to 11 at 205. Green
// 1 and blue 5 differ in bit 2 alone, seen as 0 at 206 and 3 at 207. On chip 7 green 5, binary
// 101, doubles to 110011 as one field.
TEST(RowPullVoltage, OtherChipsAndTheDoubledForms) {
  Loaded(4, 10, 11);  // chip 4 at other versions, the tripled types
  ASSERT_EQ(SetRowPullVoltage(6, 1, 5), LP_OK);
  EXPECT_EQ(Bits(kIcReg + 16, 4, 5), 2u);
  EXPECT_EQ(Bits(kIcReg + 21, 8, 11), 0b1100u);  // r's low bits 2, doubled
  EXPECT_EQ(Bits(kIcReg + 22, 8, 11), 0b0011u);
  EXPECT_EQ(Bits(kIcReg + 205, 4, 5), 3u);  // r's bit 2, doubled
  EXPECT_EQ(Bits(kIcReg + 206, 4, 5), 0u);
  EXPECT_EQ(Bits(kIcReg + 207, 4, 5), 3u);

  Loaded(7, 6);
  nSclk_mode = 1;
  ASSERT_EQ(SetRowPullVoltage(7, 5, 0), LP_OK);
  EXPECT_EQ(Bits(kIcReg + 23, 8, 11), 0b1111u);
  EXPECT_EQ(Bits(kIcReg + 23, 0, 5), 0b110011u);
  EXPECT_EQ(Bits(kIcReg + 119, 4, 5), 3u);
}

struct PullRangeCase {
  const char* name;
  uint32_t rowType, r, g, b;
  uint32_t status;
};

class PullRangeTest : public ::testing::TestWithParam<PullRangeCase> {};

// Red is valid in the GroupedGreen case, so a red still at 0 shows that green is checked before
// red is stored.
TEST_P(PullRangeTest, ByRowDecoderType) {
  const PullRangeCase& c = GetParam();
  Loaded(12, c.rowType);
  EXPECT_EQ(SetRowPullVoltage(c.r, c.g, c.b), c.status);
  if (c.status != LP_OK) {
    EXPECT_EQ(m_nRowPullVoltage[0], 0u);
  }
}

// Both the limit and the colours checked depend on the type: type 7 refuses green 8, type 8
// ignores blue 99, and type 9 ignores green and blue at 99. Red 4 is too much for types 0 and 12,
// while type 13 takes 63 and type 3 refuses 64.
INSTANTIATE_TEST_SUITE_P(
    Types, PullRangeTest,
    ::testing::Values(PullRangeCase{"GroupedGreen", 7, 7, 8, 0, LP_OUT_OF_RANGE},
                      PullRangeCase{"GroupedBlueFree", 8, 7, 7, 99, LP_OK},
                      PullRangeCase{"TripledBlue", 11, 0, 0, 8, LP_OUT_OF_RANGE},
                      PullRangeCase{"Type9", 9, 7, 99, 99, LP_OK},
                      PullRangeCase{"Type12", 12, 4, 0, 0, LP_OUT_OF_RANGE},
                      PullRangeCase{"Type15", 15, 15, 0, 0, LP_OK},
                      PullRangeCase{"Type13", 13, 63, 0, 0, LP_OK},
                      PullRangeCase{"Type3Top", 3, 64, 0, 0, LP_OUT_OF_RANGE},
                      PullRangeCase{"Type2", 2, 3, 3, 4, LP_OUT_OF_RANGE},
                      PullRangeCase{"Type0", 0, 4, 0, 0, LP_OUT_OF_RANGE}),
    [](const ::testing::TestParamInfo<PullRangeCase>& info) { return info.param.name; });

// The getter takes 40 from word 44 and puts it in all three colours, which replaces the 0 forced
// into the state. After the change to type 6 the new red of 3 does not reach that field.
TEST(RowPullVoltage, LineDecoderVoltageInAllThree) {
  Loaded(28, 13);
  usMain[0] = 1;
  ASSERT_EQ(SetRowPullVoltage(40, 0, 0), LP_OK);
  EXPECT_EQ(Bits(44, 0, 5), 40u);
  m_nRowPullVoltage[1] = 0;
  uint32_t r = 0, g = 0, b = 0;
  ASSERT_EQ(GetRowPullVoltage(&r, &g, &b), LP_OK);
  EXPECT_EQ(g, 40u);
  EXPECT_EQ(m_nRowPullVoltage[2], 40u);

  m_n9739Mode = 6;  // no line-decoder voltage: the field-map chip keeps the decoder as it is
  ASSERT_EQ(SetRowPullVoltage(3, 0, 0), LP_OK);
  EXPECT_EQ(Bits(44, 0, 5), 40u);
}

// The cut voltage goes into the line-decoder field, so GetLineDecoderPara reads the 5 back. Chip
// 28 refuses 4 for this type, chip 12 accepts it.
TEST(RowPullVoltageCut, Type21TakesTheLineDecoderVoltage) {
  Loaded(28, 21);
  EXPECT_EQ(SetRowPullVoltageCut(4, 0, 0), LP_OUT_OF_RANGE);
  ASSERT_EQ(SetRowPullVoltageCut(5, 0, 0), LP_OK);
  EXPECT_EQ(Bits(24, 0, 3), 5u);  // image word 0 is 0: the field-map layout
  uint32_t m = 9, v = 9, o = 9, reserved = 9;
  ASSERT_EQ(GetLineDecoderPara(&m, &v, &o, &reserved), LP_OK);
  EXPECT_EQ(v, 5u);
  EXPECT_EQ(reserved, 9u);
  Loaded(12, 21);
  EXPECT_EQ(SetRowPullVoltageCut(4, 0, 0), LP_OK);
}

// Red's low three bits sit in word 999; green and blue share word 998 as 6 << 3 | 5 = 53. Red 12
// is 8 + 4: its bit 3 goes to word 981 bit 14, and the getter still reports 12.
TEST(RowPullVoltageCut, SummaryAndDriverBlock) {
  Loaded(12, 10);
  ASSERT_EQ(SetRowPullVoltageCut(7, 5, 6), LP_OK);
  EXPECT_EQ(Bits(999, 13, 15), 7u);
  EXPECT_EQ(Bits(998, 0, 5), 6u << 3 | 5u);
  EXPECT_EQ(Bits(981, 14, 14), 0u);
  EXPECT_EQ(Bits(kIcReg + 61, 3, 5), 6u);  // o1 = b under colour order 0
  EXPECT_EQ(Bits(kIcReg + 63, 3, 5), 7u);
  EXPECT_EQ(SetRowPullVoltageCut(8, 0, 0), LP_OUT_OF_RANGE);

  Loaded(20, 22);
  ASSERT_EQ(SetRowPullVoltageCut(12, 0, 0), LP_OK);  // bit 3 of red
  EXPECT_EQ(Bits(981, 14, 14), 1u);
  uint32_t r = 0, g = 0, b = 0;
  ASSERT_EQ(GetRowPullVoltageCut(&r, &g, &b), LP_OK);
  EXPECT_EQ(r, 12u);
}

struct LineDecoderCase {
  const char* name;
  uint16_t word0;
  uint32_t rowType;
  int32_t mode;
  uint32_t voltage;
  int32_t option;
  uint32_t word, lo, hi, stored;
  uint32_t readMode, readVoltage, readOption;
};

class LineDecoderTest : public ::testing::TestWithParam<LineDecoderCase> {};

TEST_P(LineDecoderTest, FieldAndReadBack) {
  const LineDecoderCase& c = GetParam();
  Loaded(12, c.rowType);
  usMain[0] = c.word0;
  // Types 3 and 18 have no mode in their field: their cases pass mode 0 and read back this 2.
  m_nRowBankingMode[0] = 2;
  ASSERT_EQ(SetLineDecoderPara(c.mode, c.voltage, c.option, 77), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(Bits(c.word, c.lo, c.hi), c.stored);
  uint32_t m = 99, v = 99, o = 99, reserved = 99;
  ASSERT_EQ(GetLineDecoderPara(&m, &v, &o, &reserved), LP_OK);
  EXPECT_EQ(m, c.readMode);
  EXPECT_EQ(v, c.readVoltage);
  EXPECT_EQ(o, c.readOption);
  EXPECT_EQ(reserved, 99u);
}

// Type9 limits mode 2 to 1 and voltage 9 to 7, so 1 * 8 + 7 + 7 = 22. Type12 gives 3 * 4 + 1 + 9 =
// 22. Type21FieldMap limits 20 to 15 and 5 to 3, packed as 192 + 32 + 15 = 239. Type3 masks
// instead of limiting: 70 keeps its low six bits, 6. Type19 stores voltage 2 as 15 - 2 = 13.
INSTANTIATE_TEST_SUITE_P(
    Types, LineDecoderTest,
    ::testing::Values(LineDecoderCase{"Type9", 1, 9, 2, 9, 0, 13, 9, 13, 22, 1, 7, 0},
                      LineDecoderCase{"Type9FieldMap", 0, 9, 1, 3, 0, 22, 8, 11, 11, 1, 3, 0},
                      LineDecoderCase{"Type21FieldMap", 0, 21, 2, 20, 5, 24, 0, 7,
                                      3u << 6 | 2 << 4 | 15, 2, 15, 3},
                      LineDecoderCase{"Type12", 1, 12, 3, 1, 0, 13, 9, 13, 22, 3, 1, 0},
                      // A negative mode keeps its low bits: (-4 + 9) = 5; 5 - 9 wraps.
                      LineDecoderCase{"Type12Negative", 1, 12, -1, 0, 0, 13, 9, 13, 5, 3, 0, 0},
                      LineDecoderCase{"Type15", 1, 15, 1, 10, 1, 44, 0, 5, 10u << 2 | 3, 1, 10, 1},
                      LineDecoderCase{"Type17", 1, 17, 0, 6, 0, 13, 9, 12, 6, 0, 6, 0},
                      LineDecoderCase{"Type3", 1, 3, 0, 70, 0, 44, 0, 5, 6, 2, 6, 0},
                      LineDecoderCase{"Type18", 1, 18, 0, 20, 0, 44, 2, 5, 15, 2, 15, 0},
                      LineDecoderCase{"Type19", 1, 19, 1, 2, 0, 44, 1, 5, (13u << 1) | 1, 1, 2, 0},
                      LineDecoderCase{"Type22", 1, 22, 5, 3, 0, 13, 8, 13, 3u << 4 | 3, 3, 3, 0}),
    [](const ::testing::TestParamInfo<LineDecoderCase>& info) { return info.param.name; });

// The first two calls need a start with no image loaded. Chips 5, 22 and 14 are refused even with
// type 9, which has a field on chip 12; type 6 has none there, so both calls return LP_OK and m
// keeps its 99.
TEST(LineDecoder, StatusesAndTypesWithoutAField) {
  uint32_t m = 99, v = 99, o = 99, reserved = 99;
  EXPECT_EQ(SetLineDecoderPara(0, 0, 0, 0), LP_NOT_LOADED);
  EXPECT_EQ(GetLineDecoderPara(&m, &v, &o, &reserved), LP_NOT_LOADED);
  for (uint32_t chip : {5u, 22u, 14u}) {
    Loaded(chip, 9);
    EXPECT_EQ(SetLineDecoderPara(0, 0, 0, 0), LP_NOT_FOR_CHIP);
    EXPECT_EQ(GetLineDecoderPara(&m, &v, &o, &reserved), LP_NOT_FOR_CHIP);
    EXPECT_EQ(bUnchangedSinceLoad, 1u);
  }
  Loaded(12, 6);
  usMain[0] = 1;
  EXPECT_EQ(SetLineDecoderPara(1, 1, 1, 0), LP_OK);
  EXPECT_EQ(GetLineDecoderPara(&m, &v, &o, &reserved), LP_OK);
  EXPECT_EQ(m, 99u);
  EXPECT_EQ(GetLineDecoderPara(&m, nullptr, &o, &reserved), LP_OUT_OF_RANGE);
}

// The setter answers LP_OK even with nothing loaded, and its 1, 2, 3 do not come back: the getter
// reports zeros.
TEST(RowBankVoltage, ReportsZeros) {
  EXPECT_EQ(SetRowBankVoltage(1, 2, 3), LP_OK);
  uint32_t r = 9, g = 9, b = 9;
  EXPECT_EQ(GetRowBankVoltage(&r, &g, &b), LP_NOT_LOADED);
  Loaded(12, 0);
  EXPECT_EQ(SetRowBankVoltage(1, 2, 3), LP_OK);
  ASSERT_EQ(GetRowBankVoltage(&r, &g, &b), LP_OK);
  EXPECT_EQ(r + g + b, 0u);
}

// Only the statuses are compared, so one x can stand in for several output pointers.
TEST(RowDrivers, UnloadedAndNullPointers) {
  uint32_t x = 0;
  EXPECT_EQ(SetRowBankingMode(0, 0, 0), LP_NOT_LOADED);
  EXPECT_EQ(SetRowPullVoltage(0, 0, 0), LP_NOT_LOADED);
  EXPECT_EQ(SetRowPullVoltageCut(0, 0, 0), LP_NOT_LOADED);
  EXPECT_EQ(GetRowBankingMode(&x, &x, &x), LP_NOT_LOADED);
  EXPECT_EQ(GetRowPullVoltage(&x, &x, &x), LP_NOT_LOADED);
  EXPECT_EQ(GetRowPullVoltageCut(&x, &x, &x), LP_NOT_LOADED);
  Loaded(12, 0);
  EXPECT_EQ(GetRowBankingMode(&x, nullptr, &x), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetRowPullVoltage(nullptr, &x, &x), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetRowPullVoltageCut(&x, &x, nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetRowBankVoltage(&x, &x, nullptr), LP_OUT_OF_RANGE);
}

}  // namespace
}  // namespace lp
