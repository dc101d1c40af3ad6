// The colour-gain reader: the 9931 gain reload from words 957 and 956, the gain slots by RGB
// order and layout with the OE low-level floor, the chips that leave the gain alone, and the
// 32-bit-word chips.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/image.h"
#include "core/state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/reg_fields_9953.h"
#include "regfields/reg_fields_9958.h"

namespace lp {
namespace {

// The tests place raw words, coefficients and globals by hand and call GetError through Out,
// without using the setter. The fixture gives every colour and coefficient its own value and sets
// the OE low level to 10. A gain then depends on the chip, the version, the row type and the RGB
// order, which each test sets before reading. Outputs start at the value below, which no stored
// setting here produces, so an output that GetError leaves alone can be recognised.
constexpr double kUnset = -99.0;

// Holds the four outputs of one call. Reading again into the same object keeps whatever the second
// call does not write, so tests for untouched outputs use a fresh one.
struct Out {
  double a = kUnset, b = kUnset, c = kUnset, gain = kUnset;
  uint32_t Read(uint32_t colour) { return GetError(colour, &a, &b, &c, &gain); }
};

class GetErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bLoad = 1;
    // Nine different numbers, so a mixed-up colour or coefficient cannot go unnoticed.
    m_dErrorR[0] = 1.5, m_dErrorR[1] = -2.0, m_dErrorR[2] = 0.25;
    m_dErrorG[0] = 3.0, m_dErrorG[1] = 4.0, m_dErrorG[2] = 5.0;
    m_dErrorB[0] = -6.0, m_dErrorB[1] = 7.0, m_dErrorB[2] = 8.0;
    m_nOELoLevel = 10;
  }
  // Gain slots 1, 2, 3 of the IP register block hold 41, 42, 43.
  static void FillSlots() {
    // Slot 1 is bits 4 to 9 and slot 2 bits 10 to 15 of the same word; slot 3 starts at bit 0 of
    // the next. All three values lie above the floor of 10 and come back as stored.
    SetMainWord(IPREGADDR + 1, static_cast<uint16_t>((41u << 4) | (42u << 10)));
    SetMainWord(IPREGADDR + 2, 43);
  }
};

TEST_F(GetErrorTest, Chip20ReloadsTheSevenBitGains) {
  nchipID = 20;
  // Green is bits 8 to 14, so the top bit of 0xFF must be dropped, leaving 0x7F = 127.
  SetMainWord(957, 0xFF05);  // red 5 (bit 7 belongs to no gain), green 127
  // Blue is bits 0 to 6: 0xC2 without bit 7 is 0x42, or 66.
  SetMainWord(956, 0xFFC2);  // blue 0x42
  Out red, green, blue;
  EXPECT_EQ(red.Read(0), LP_OK);
  EXPECT_EQ(green.Read(1), LP_OK);
  EXPECT_EQ(blue.Read(2), LP_OK);
  // Not floored: red stays below the OE low level, green reaches 127.
  EXPECT_EQ(red.gain, 5.0);
  EXPECT_EQ(green.gain, 127.0);
  EXPECT_EQ(blue.gain, 66.0);
  // Reading also refreshes m_nGain9931 from the image words, one element per colour read.
  EXPECT_EQ(m_nGain9931[0], 5u);
  EXPECT_EQ(m_nGain9931[1], 127u);
  EXPECT_EQ(m_nGain9931[2], 66u);
  EXPECT_EQ(green.a, 3.0);
  EXPECT_EQ(green.b, 4.0);
  EXPECT_EQ(green.c, 5.0);
  // Another colour writes nothing at all.
  Out none;
  // The reader answers LP_OK for colour 3, unlike SetError, which refuses it, so a caller cannot
  // rely on the return code here.
  EXPECT_EQ(none.Read(3), LP_OK);
  EXPECT_EQ(none.gain, kUnset);
  EXPECT_EQ(none.a, kUnset);
}

TEST_F(GetErrorTest, Chip6OrderZeroUsesTheGeneralLayoutWithTheFloor) {
  nchipID = 6;
  m_nRGBSeq = 0;
  // The 9 in slot 2 is below the low level of 10, so blue must come back raised to 10. Red's 63
  // and green's 20 pass unaltered.
  SetMainWord(IPREGADDR + 1, static_cast<uint16_t>((63u << 4) | (9u << 10)));
  SetMainWord(IPREGADDR + 2, 20);
  Out red, green, blue;
  red.Read(0);
  green.Read(1);
  blue.Read(2);
  EXPECT_EQ(red.gain, 63.0);    // slot 1, bits 4..9
  EXPECT_EQ(green.gain, 20.0);  // slot 3
  EXPECT_EQ(blue.gain, 10.0);   // slot 2 holds 9, below the floor
  EXPECT_EQ(red.a, 1.5);
  EXPECT_EQ(red.b, -2.0);
  EXPECT_EQ(red.c, 0.25);
  EXPECT_EQ(blue.a, -6.0);
}

TEST_F(GetErrorTest, Chip4WithATripledRowTypeSwapsTheFirstTwoSlots) {
  nchipID = 4;
  m_nVersionID = 4;
  // Row type 10 swaps slots 1 and 2. In order 0 red then reads slot 2 (42) and blue slot 1 (41);
  // with row type 6 red is back at slot 1.
  m_n9739Mode = 10;
  m_nRGBSeq = 0;
  FillSlots();
  Out red, blue;
  red.Read(0);
  blue.Read(2);
  EXPECT_EQ(red.gain, 42.0);
  EXPECT_EQ(blue.gain, 41.0);
  m_n9739Mode = 6;
  red.Read(0);
  EXPECT_EQ(red.gain, 41.0);
}

// The chip, version and row type together decide which slot layout the reader uses.
struct LayoutCase {
  const char* name;
  uint32_t chip, version, rowType;
};

class GainLayoutTest : public GetErrorTest, public ::testing::WithParamInterface<LayoutCase> {};

// Every RGB order gives each colour its own slot.
TEST_P(GainLayoutTest, EveryOrderIsAPermutationOfTheSlots) {
  const LayoutCase& c = GetParam();
  nchipID = c.chip;
  m_nVersionID = c.version;
  m_n9739Mode = c.rowType;
  FillSlots();
  // Three colours can be arranged in six ways, so orders 0 to 5 are the valid ones.
  for (uint32_t order = 0; order < 6; ++order) {
    m_nRGBSeq = order;
    // A set drops duplicates, so two colours sharing a slot would leave fewer than three values
    // and fail the comparison. It is created anew for each order.
    std::set<double> gains;
    for (uint32_t colour = 0; colour < 3; ++colour) {
      Out o;
      ASSERT_EQ(o.Read(colour), LP_OK);
      gains.insert(o.gain);
    }
    EXPECT_EQ(gains, (std::set<double>{41.0, 42.0, 43.0})) << order;
  }
}

// Chip 10 appears with row types 0 and 11 so that both the general and the swapped layout are run
// through all the orders.
INSTANTIATE_TEST_SUITE_P(Readers, GainLayoutTest,
                         ::testing::Values(LayoutCase{"Chip5", 5, 0, 0},
                                           LayoutCase{"Chip9", 9, 0, 6},
                                           LayoutCase{"Chip4Version8", 4, 8, 10},
                                           LayoutCase{"Chip10Version4", 10, 4, 0},
                                           LayoutCase{"Chip10Tripled", 10, 4, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GetErrorTest, Chip5ReadsTheSlotWithoutRemapping) {
  // Inside the driver block chip 5 keeps remapped fields four bits higher; the gain slots
  // are read as they stand.
  nchipID = 5;
  ICREGADDR = 0;
  BLACKADDR = 200;
  m_nRGBSeq = 2;
  // Order 2 puts red in slot 1. Read four bits higher, at bits 8 to 13, the same word would give
  // 42 instead of 41.
  FillSlots();
  Out red;
  red.Read(0);
  EXPECT_EQ(red.gain, 41.0);
}

// An unread gain is not raised to the OE low level (10 here): the caller's value stays.
TEST_F(GetErrorTest, OutOfRangeOrderOrColourLeavesTheCallersGain) {
  for (uint32_t chip : {5u, 7u, 4u}) {
    nchipID = chip;
    FillSlots();
    // Order 6 is one past the valid range, so no slot is chosen, yet the coefficients are still
    // delivered.
    m_nRGBSeq = 6;
    Out o;
    // 5 is below the floor of 10, so a floor applied without a gain having been read would show as
    // 10.
    o.gain = 5.0;
    o.Read(0);
    EXPECT_EQ(o.gain, 5.0) << chip;
    EXPECT_EQ(o.a, 1.5) << chip;
    m_nRGBSeq = 0;
    // An invalid colour goes further than an invalid order: the coefficients are not written
    // either.
    Out bad;
    bad.Read(3);
    EXPECT_EQ(bad.gain, kUnset) << chip;
    EXPECT_EQ(bad.a, kUnset) << chip;
  }
}

struct KeepCase {
  const char* name;
  uint32_t chip;
};

class GainKeptTest : public GetErrorTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(GainKeptTest, LeavesTheGainAsTheCallerSetIt) {
  nchipID = GetParam().chip;
  // The slots hold real gains, so a chip that read them by mistake would return 41, 42 or 43
  // instead of the starting value.
  FillSlots();
  Out o;
  EXPECT_EQ(o.Read(1), LP_OK);
  EXPECT_EQ(o.gain, kUnset);
  EXPECT_EQ(o.a, 3.0);
}

INSTANTIATE_TEST_SUITE_P(Chips, GainKeptTest,
                         ::testing::Values(KeepCase{"Chip8", 8}, KeepCase{"Chip12", 12},
                                           KeepCase{"Chip17", 17}, KeepCase{"Chip24", 24},
                                           KeepCase{"Chip28", 28}, KeepCase{"Chip33", 33}),
                         [](const auto& info) { return std::string(info.param.name); });

// b and c come from the triples and not from blue's coefficients 7 and 8, while a is still the
// coefficient -6.
TEST_F(GetErrorTest, FieldMapChipsTakeBAndCFromTheTriplesByColourNumber) {
  IOP_F.v[2] = 1;
  ICLOSE.v[2] = 3;
  IOP_F_9953.v[2] = 2;
  ICLOSE_9953.v[2] = 0;
  // The triples are indexed by colour, so an order other than 0 must make no difference.
  m_nRGBSeq = 5;
  nchipID = 30;
  Out o;
  o.Read(2);
  EXPECT_EQ(o.a, -6.0);
  EXPECT_EQ(o.b, 1.0);
  EXPECT_EQ(o.c, 3.0);
  // Chip 36 uses the 9953 triples here, so the same colour now gives 2 and 0 in place of 1 and 3.
  nchipID = 36;
  o.Read(2);
  EXPECT_EQ(o.b, 2.0);
  EXPECT_EQ(o.c, 0.0);
}

// All four outputs are written as 0 even though the fixture holds nonzero coefficients for red.
TEST_F(GetErrorTest, Chip22GivesZeros) {
  nchipID = 22;
  Out o;
  EXPECT_EQ(o.Read(0), LP_OK);
  EXPECT_EQ(o.a, 0.0);
  EXPECT_EQ(o.b, 0.0);
  EXPECT_EQ(o.c, 0.0);
  EXPECT_EQ(o.gain, 0.0);
}

TEST_F(GetErrorTest, WordChipsGiveTheStoredHundredthsInAllFour) {
  nchipID = 1;
  SetLongWord(97, 250);
  // The word must be read as signed: -125 becomes -1.25, whereas an unsigned reading would give a
  // value above 42 million.
  SetLongWord(99, static_cast<uint32_t>(-125));
  Out red, blue;
  red.Read(0);
  blue.Read(2);
  EXPECT_EQ(red.a, 2.5);
  EXPECT_EQ(red.gain, 2.5);
  EXPECT_EQ(blue.b, -1.25);
  EXPECT_EQ(blue.c, -1.25);
}

TEST_F(GetErrorTest, NeedsAnImageAndFourOutputs) {
  nchipID = 20;
  Out o;
  bLoad = 0;
  EXPECT_EQ(o.Read(0), LP_NOT_LOADED);
  EXPECT_EQ(o.a, kUnset);
  bLoad = 1;
  // A null gain pointer is refused before any output is written, and m_nGain9931 still being 0
  // shows that the gain reload has not run either.
  EXPECT_EQ(GetError(0, &o.a, &o.b, &o.c, nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(o.a, kUnset);
  EXPECT_EQ(m_nGain9931[0], 0u);
}

}  // namespace
}  // namespace lp
