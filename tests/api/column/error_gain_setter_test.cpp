// The colour-gain writer: the 6-bit gain slots with their black-time entries and raise marks,
// the unchanged tests, the shared coefficient a of the 9930 family, the 9931, the field-map
// chips, the stored-only chips, the 32-bit-word chips, the persisted words and what is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "api/column/column_setting_support.h"
#include "api/column/error_gain.h"
#include "api/timing/black_word_mask.h"
#include "core/loaded_layout.h"
#include "family990x/state.h"
#include "ledparam.h"
#include "regfields/reg_fields_9950.h"
#include "regfields/reg_fields_9953.h"
#include "regfields/reg_fields_9958.h"
#include "support/generation_images.h"

namespace lp {
namespace {

using test::FieldOf;
using test::SelectChip;

// These tests call SetError for one chip model at a time and check the places a value can land:
// gain slots, black-time entries and marks, hundredths in image words, the m_dError terms and the
// field-map triples. The fixture fixes the OE levels and the RGB order, then each test picks its
// chip with SelectChip and adjusts other globals after that. Snapshots taken before a call prove
// that refused or repeated values leave the state alone. Tests that expect a repeat to be ignored
// first set bUnchangedSinceLoad back to 1 by hand.
constexpr uint32_t kLo = 5;
constexpr uint32_t kHi = 7;

// Signed image word n as the decoders read it.
int32_t Hundredths(int64_t word) { return static_cast<int16_t>(MainWord(word)); }

// The count of black-time entry k.
uint32_t Entry(uint32_t k) { return FieldOf(int64_t{BLACKADDR} + k, 3, 15); }

// The raise mark of entry k, read the way the writer moves it.
uint32_t Mark(uint32_t k, bool shifted) {
  // The mark's bit is passed as both ends of the field, so a single bit is read. The shifted flag
  // must match the way the writer moved the mark, or another bit would be read.
  uint16_t v = 0;
  GetRegField(static_cast<int32_t>(BlackMarkWord(k)), static_cast<int32_t>(BlackMarkBit(k)),
              static_cast<int32_t>(BlackMarkBit(k)), &v, shifted ? 1 : 0, 0);
  return v;
}

// Copies both images, the change flag and the nine coefficients, so one comparison shows that a
// call touched none of them. The field-map triples are not part of it and need their own checks.
struct Snapshot {
  std::vector<uint16_t> main;
  std::vector<uint32_t> longWords;
  uint32_t flag;
  double terms[9];
  static Snapshot Take() {
    // The braces fill the members in the order they are declared, so a new member must be added at
    // the same place here and in the comparison.
    Snapshot s{std::vector<uint16_t>(usMain, usMain + kMainWords),
               std::vector<uint32_t>(ulMainWords, ulMainWords + kLongImageWords),
               bUnchangedSinceLoad,
               {}};
    for (int i = 0; i < 3; ++i) {
      // Terms 0 to 2 are red, 3 to 5 green and 6 to 8 blue.
      s.terms[i] = m_dErrorR[i];
      s.terms[3 + i] = m_dErrorG[i];
      s.terms[6 + i] = m_dErrorB[i];
    }
    return s;
  }
  // The flag takes part, so equal snapshots also mean that the call did not report a change. A NaN
  // that slipped into a coefficient would compare unequal even to itself and so show up.
  bool operator==(const Snapshot& o) const {
    return main == o.main && longWords == o.longWords && flag == o.flag &&
           std::equal(terms, terms + 9, o.terms);
  }
};

// Common ground for the plain and the parameterised setter tests. SelectChip runs after SetUp, and
// the expected entries rely on the levels and order set here still holding then.
class SetErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_nOELoLevel = kLo;
    m_nOEHiLevel = kHi;
    m_nRGBSeq = 2;  // red slot 1, green slot 2, blue slot 3
  }
  // Starts with the marks at 1, so that a mark the writer clears can be told from one it never
  // touched.
  static void MarkEverything() {
    for (int64_t w = BlackMarkWord(0); w < BlackMarkWord(0) + 8; ++w) SetMainWord(w, 0xFFFF);
  }
};

// A gain of 63 stands for the common level: the slot keeps 63, but the black-time entry is built
// from the low level, 5 + 7 = 12, and not from 63 + 7. Entry 31 belongs to another colour, so its
// mark must survive.
TEST_F(SetErrorTest, Chip6CommonLevelGainFillsTheSlotAndEntry) {
  SelectChip(6, 4);
  MarkEverything();
  ASSERT_EQ(SetError(0, 0, 1.25, 9.0, -0.5, 63.0), LP_OK);
  EXPECT_EQ(FieldOf(IPREGADDR + 1, 4, 9), 63u);
  EXPECT_EQ(Entry(29), kLo + kHi);
  EXPECT_EQ(Mark(29, true), 0u);
  EXPECT_EQ(Mark(31, true), 1u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  // a goes to every colour, c to red only, b nowhere.
  EXPECT_EQ(m_dErrorG[0], 1.25);
  EXPECT_EQ(m_dErrorB[0], 1.25);
  EXPECT_EQ(m_dErrorR[2], -0.5);
  EXPECT_EQ(m_dErrorR[1], 0.0);
  // The hundredths run downward from word 995 as 995 - 3 * colour - term. Red a, b, c are 995,
  // 994, 993, green 992 to 990 and blue 989 to 987; 1.25 is kept as 125.
  EXPECT_EQ(Hundredths(995), 125);
  EXPECT_EQ(Hundredths(992), 125);
  EXPECT_EQ(Hundredths(989), 125);
  EXPECT_EQ(Hundredths(993), -50);
  EXPECT_EQ(Hundredths(994), 0);
}

TEST_F(SetErrorTest, Chip6SameACAndGainChangesNothingWhateverB) {
  SelectChip(6, 4);
  ASSERT_EQ(SetError(0, 1, 2.0, 0.0, 3.0, 40.0), LP_OK);
  // The first call cleared the flag. It is set again before the snapshot so that a second write
  // would be noticed.
  bUnchangedSinceLoad = 1;
  const Snapshot before = Snapshot::Take();
  EXPECT_EQ(SetError(0, 1, 2.0, 7.5, 3.0, 40.0), LP_OK);
  EXPECT_TRUE(Snapshot::Take() == before);
  // Now c differs, which does count as a change: 3.5 reaches green's c word 990 as 350.
  EXPECT_EQ(SetError(0, 1, 2.0, 0.0, 3.5, 40.0), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(Hundredths(990), 350);
}

TEST_F(SetErrorTest, Chip5EnableBitsFollowTheCommonLevel) {
  SelectChip(5, 2);
  // With the base at 100, the enable words checked below are base + 56 to base + 58.
  ICREGADDR = 100;
  MarkEverything();
  ASSERT_EQ(SetError(0, 0, 0.0, 0.0, 0.0, 20.0), LP_OK);
  for (int32_t w : {156, 157, 158}) EXPECT_EQ(FieldOf(w, 3, 3), 1u) << w;  // slot 1: bit 3
  // An own gain of 20 gives an entry of 20 + 7 = 27 and sets the enable bits. The later 63 clears
  // the bits and brings the entry back to 5 + 7 = 12.
  EXPECT_EQ(Entry(31), 20 + kHi);
  EXPECT_EQ(Mark(31, false), 0u);
  ASSERT_EQ(SetError(0, 0, 0.0, 0.0, 0.0, 63.0), LP_OK);
  EXPECT_EQ(FieldOf(IPREGADDR + 1, 4, 9), 63u);
  for (int32_t w : {156, 157, 158}) EXPECT_EQ(FieldOf(w, 3, 3), 0u) << w;
  EXPECT_EQ(Entry(31), kLo + kHi);
  // Blue's slot 3 has bit 4.
  ASSERT_EQ(SetError(0, 2, 0.0, 0.0, 0.0, 30.0), LP_OK);
  for (int32_t w : {156, 157, 158}) EXPECT_EQ(FieldOf(w, 4, 4), 1u) << w;
  EXPECT_EQ(Entry(30), 30 + kHi);
}

// One row of the handler table: what selects the handler, and where the gain, its entries and
// their marks must then appear.
struct EntryCase {
  const char* name;
  uint32_t chip, version, rowType, card, colour;
  std::vector<uint32_t> entries;  // written with gain 20 + kHi
  bool shifted;                   // the marks move with the relocated entries
  uint32_t slot;                  // gain slot 1..3 that takes the gain
};

// SetErrorTest brings the levels and helpers, and WithParamInterface adds GetParam without a
// second test base class.
class GainEntryTest : public SetErrorTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(GainEntryTest, WritesTheSlotEntriesAndClearsTheirMarks) {
  const EntryCase& c = GetParam();
  SelectChip(c.chip, c.version, c.rowType);
  // The card has a say as well: for chip 4 version 4 the table expects unshifted marks with card 1
  // and shifted ones with card 3.
  m_nControlCardID = c.card;
  MarkEverything();
  // The gain of 20 lies above the low level 5 and is not the common level 63, so each listed entry
  // must hold 20 + 7 = 27.
  ASSERT_EQ(SetError(0, c.colour, 0.5, 0.0, 0.0, 20.0), LP_OK);
  for (uint32_t k : c.entries) {
    EXPECT_EQ(Entry(k), 20 + kHi) << k;
    EXPECT_EQ(Mark(k, c.shifted), 0u) << k;
  }
  // Each row is word offset from IPREGADDR, low bit, high bit. Slots 1 and 2 share one word and
  // slot 3 starts the next, so Chip4Type10Red finds its 20 in bits 10 to 15 of IPREGADDR + 1.
  constexpr int32_t kSlot[3][3] = {{1, 4, 9}, {1, 10, 15}, {2, 0, 5}};
  const auto& s = kSlot[c.slot - 1];
  EXPECT_EQ(FieldOf(IPREGADDR + s[0], s[1], s[2]), 20u);
  double a = 0, b = 0, cc = 0, gain = 0;
  // Reading back through GetError proves that reader and writer agree on the slot for this chip,
  // version and row type. The floor does not interfere, as 20 is above 5.
  ASSERT_EQ(GetError(c.colour, &a, &b, &cc, &gain), LP_OK);
  EXPECT_EQ(gain, 20.0);
  EXPECT_EQ(a, 0.5);
}

// RGB order 2: red slot 1, green slot 2, blue slot 3 (swapped layout: red 2, green 1).
INSTANTIATE_TEST_SUITE_P(
    Handlers, GainEntryTest,
    ::testing::Values(EntryCase{"Chip5Red", 5, 2, 0, 1, 0, {31}, false, 1},
                      EntryCase{"Chip6Version5Red", 6, 5, 0, 1, 0, {61}, true, 1},
                      EntryCase{"Chip10Version8Blue", 10, 8, 0, 1, 2, {62}, true, 3},
                      EntryCase{"Chip6Green", 6, 4, 0, 1, 1, {31}, true, 2},
                      EntryCase{"Chip4Version3Blue", 4, 3, 0, 1, 2, {30}, true, 3},
                      EntryCase{"Chip7Red", 7, 2, 0, 1, 0, {93}, true, 1},
                      EntryCase{"Chip11Green", 11, 2, 0, 1, 1, {91}, true, 2},
                      EntryCase{"Chip9Red", 9, 2, 0, 1, 0, {91}, true, 1},
                      EntryCase{"Chip4Type10Red", 4, 4, 10, 1, 0, {87}, false, 2},
                      EntryCase{"Chip10Type11Green", 10, 5, 11, 1, 1, {29}, false, 1},
                      EntryCase{"Chip4Type2Red", 4, 5, 2, 1, 0, {63}, false, 2},
                      EntryCase{"Chip4Version4Blue", 4, 4, 0, 1, 2, {30}, false, 3},
                      EntryCase{"Chip4Version4Card3", 4, 4, 0, 3, 0, {29}, true, 1},
                      EntryCase{"Chip10Version5Red", 10, 5, 0, 1, 0, {42, 37}, false, 1},
                      EntryCase{"Chip4Version9Green", 4, 9, 0, 1, 1, {44, 39}, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// At version 1 the entry still receives 20 + 7 = 27, but its mark stays at 1.
TEST_F(SetErrorTest, MarksStayBeforeVersion2) {
  SelectChip(6, 1);
  MarkEverything();
  ASSERT_EQ(SetError(0, 0, 0.0, 0.0, 0.0, 20.0), LP_OK);
  EXPECT_EQ(Entry(29), 20 + kHi);
  EXPECT_EQ(Mark(29, true), 1u);
}

TEST_F(SetErrorTest, Chip7FirstLineEntriesAndColourCodes) {
  SelectChip(7, 2);
  // Different values for red, green and blue show which colour's first-line count was added.
  m_nFirstLine9929[0] = 2, m_nFirstLine9929[1] = 3, m_nFirstLine9929[2] = 4;
  ASSERT_EQ(SetError(0, 1, 0.0, 0.0, 0.0, 20.0), LP_OK);
  EXPECT_EQ(Entry(91), 20 + kHi);  // without the doubled block: no first line
  EXPECT_EQ(Entry(94), 0u);
  EXPECT_EQ(FieldOf(932, 2, 3), 0u);
  m_nBlock5Double = 1;
  // The gain moves to 21 so that the call cannot pass as a repeat of the one before. With the
  // doubled block, entry 91 becomes 21 + 3 + 7 = 31, and entry 94, three further on, takes 21 + 7
  // = 28 without the first-line count.
  ASSERT_EQ(SetError(0, 1, 0.0, 0.0, 0.0, 21.0), LP_OK);
  EXPECT_EQ(Entry(91), 21 + 3 + kHi);
  EXPECT_EQ(Entry(94), 21 + kHi);
  ASSERT_EQ(SetError(0, 2, 0.0, 0.0, 0.0, 22.0), LP_OK);
  // The colour code sits in bits 2 and 3 of words 930, 932 and 934 for red, green and blue. A gain
  // of its own gives 3 for red, 0 for green and 1 for blue.
  EXPECT_EQ(FieldOf(934, 2, 3), 1u);
  EXPECT_EQ(Entry(92), 22 + 4 + kHi);
  EXPECT_EQ(Entry(95), 22 + kHi);
  // Red: own level code 3, the common level 2; the first-line value rides on the low level.
  ASSERT_EQ(SetError(0, 0, 0.0, 0.0, 0.0, 30.0), LP_OK);
  EXPECT_EQ(FieldOf(930, 2, 3), 3u);
  ASSERT_EQ(SetError(0, 0, 0.0, 0.0, 0.0, 63.0), LP_OK);
  EXPECT_EQ(FieldOf(930, 2, 3), 2u);
  // At the common level the low level replaces the gain in both entries: 5 + 2 + 7 = 14 with the
  // first line and 5 + 7 = 12 without.
  EXPECT_EQ(Entry(93), kLo + 2 + kHi);
  EXPECT_EQ(Entry(96), kLo + kHi);
}

TEST_F(SetErrorTest, CoefficientAIsSharedOnlyOnThe9930Family) {
  for (uint32_t chip : {4u, 5u, 6u, 7u, 9u, 11u}) {
    SelectChip(chip, 4);
    // Clears coefficient a of all three colours, so a value shared by an earlier chip cannot pass
    // for one written in this round.
    for (double* t : {m_dErrorR, m_dErrorG, m_dErrorB}) t[0] = 0.0;
    // The chip number makes the gain differ in each round, from 24 to 31, which keeps it between
    // the low level and 63.
    ASSERT_EQ(SetError(0, 0, 1.5, 0.0, 0.0, 20.0 + chip), LP_OK) << chip;
    const bool shared = chip == 4 || chip == 5 || chip == 6;
    EXPECT_EQ(m_dErrorR[0], 1.5) << chip;
    EXPECT_EQ(m_dErrorG[0], shared ? 1.5 : 0.0) << chip;
    EXPECT_EQ(m_dErrorB[0], shared ? 1.5 : 0.0) << chip;
    EXPECT_EQ(Hundredths(992), shared ? 150 : 0) << chip;
    // Word 992 outlives SelectChip, so it is cleared for the next chip, which may be one that must
    // leave it at 0.
    SetMainWord(992, 0);
  }
}

TEST_F(SetErrorTest, Chip4OtherVersionsKeepRedBInWord994) {
  SelectChip(4, 9);
  // Green's b is accepted but not stored: its word 991 stays 0. Red's b reaches word 994 as 250,
  // while the coefficient in memory stays 0.
  ASSERT_EQ(SetError(0, 1, 0.0, 2.5, 0.0, 20.0), LP_OK);
  EXPECT_EQ(Hundredths(991), 0);
  ASSERT_EQ(SetError(0, 0, 0.0, 2.5, 0.0, 20.0), LP_OK);
  EXPECT_EQ(Hundredths(994), 250);
  EXPECT_EQ(m_dErrorR[1], 0.0);
  SelectChip(4, 4);
  // Version 4 does not write red's b, so word 994 still holds the 250 from the version 9 call and
  // not -100. The new gain of 21 makes this a real write.
  ASSERT_EQ(SetError(0, 0, 0.0, -1.0, 0.0, 21.0), LP_OK);
  EXPECT_EQ(Hundredths(994), 250);
}

TEST_F(SetErrorTest, Chip20SevenBitGains) {
  SelectChip(20);
  ASSERT_EQ(SetError(0, 1, 0.25, -0.75, 9.0, 127.0), LP_OK);
  // Green's gain fills bits 8 to 14 of word 957, so 127 is the largest that fits, and m_nGain9931
  // must carry the same number.
  EXPECT_EQ(FieldOf(957, 8, 14), 127u);
  EXPECT_EQ(m_nGain9931[1], 127u);
  EXPECT_EQ(m_dErrorG[0], 0.25);
  EXPECT_EQ(m_dErrorG[1], -0.75);
  EXPECT_EQ(m_dErrorG[2], 0.0);
  EXPECT_EQ(Hundredths(991), -75);
  EXPECT_EQ(Hundredths(990), 0);
  // The fraction is cut off, so 2.9 is stored as 2 in blue's field, bits 0 to 6 of word 956.
  ASSERT_EQ(SetError(0, 2, 0.0, 0.0, 0.0, 2.9), LP_OK);  // below the OE low level: kept
  EXPECT_EQ(FieldOf(956, 0, 6), 2u);
  // The unchanged test compares a, b and the gain; c is not stored.
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetError(0, 1, 0.25, -0.75, 1.0, 127.0), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

// One value that the chip must refuse; the other arguments are acceptable, so the refusal can be
// traced to that one.
struct RangeCase {
  const char* name;
  uint32_t chip;
  double a, b, c, gain;
};

// Uses the fixture's levels too, because the lower gain limit on chip 6 is the OE low level of 5.
class SetErrorRefusedTest : public SetErrorTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(SetErrorRefusedTest, GivesSixAndChangesNothing) {
  const RangeCase& c = GetParam();
  SelectChip(c.chip, 4);
  // Sets the marks around entry 29 so that the snapshot would also reveal a mark cleared before
  // the refusal.
  SetMainWord(BlackMarkWord(29), 0xFFFF);
  const Snapshot before = Snapshot::Take();
  EXPECT_EQ(SetError(0, 0, c.a, c.b, c.c, c.gain), LP_OUT_OF_RANGE);
  EXPECT_TRUE(Snapshot::Take() == before);
  // The triples lie outside the snapshot, so they are checked here for a value stored ahead of the
  // range test.
  EXPECT_EQ(IOP_F.v[0], 0u);
  EXPECT_EQ(IOP_F_9953.v[0], 0u);
}

// Every ordered comparison with NaN is false, so a limit test that merely asks whether a value is
// too small or too large would let it through. The NaN cases pin down that it is refused.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The limits apply to the value before conversion: 63.5 fails although cutting it would give 63,
// and 3.2 fails on chip 28. 3.95 on chip 33 would become 4, which needs a third bit. In
// hundredths, 327.68 is 32768, one past a signed 16-bit word, and 3e7 is 3,000,000,000, past the
// 2,147,483,647 of a signed 32-bit word.
INSTANTIATE_TEST_SUITE_P(Values, SetErrorRefusedTest,
                         ::testing::Values(RangeCase{"Chip6BelowLowLevel", 6, 0, 0, 0, kLo - 1.0},
                                           RangeCase{"Chip6Above63", 6, 0, 0, 0, 63.5},
                                           RangeCase{"Chip5Gain64", 5, 0, 0, 0, 64.0},
                                           RangeCase{"Chip9GainNaN", 9, 0, 0, 0, kNaN},
                                           RangeCase{"Chip20Minus1", 20, 0, 0, 0, -1.0},
                                           RangeCase{"Chip20Gain128", 20, 0, 0, 0, 128.0},
                                           RangeCase{"Chip28B3Point2", 28, 0, 3.2, 0, 0},
                                           RangeCase{"Chip28CNegative", 28, 0, 0, -0.5, 0},
                                           RangeCase{"Chip33BPastTwoBits", 33, 0, 3.95, 0, 0},
                                           RangeCase{"Chip33CNaN", 33, 0, 0, kNaN, 0},
                                           RangeCase{"Chip6APastTheWord", 6, 327.68, 0, 0, 20},
                                           RangeCase{"Chip7CInfinite", 7, 0, 0, -kInf, 20},
                                           RangeCase{"Chip8BPastTheWord", 8, 0, 400.0, 0, 0},
                                           RangeCase{"Chip24ANaN", 24, kNaN, 0, 0, 0},
                                           RangeCase{"Chip20ANaN", 20, kNaN, 0, 0, 20},
                                           RangeCase{"Chip1GainPastInt32", 1, 0, 0, 0, 3e7},
                                           RangeCase{"Chip1GainNaN", 1, 0, 0, 0, kNaN}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetErrorTest, WordEdgesAreKept) {
  SelectChip(8);
  // Both ends of the signed 16-bit range must pass: -327.68 gives -32768 and 327.67 gives 32767.
  // Blue's c keeps its full -1.239 in memory, while its image word holds just two decimals.
  ASSERT_EQ(SetError(0, 2, -327.68, 327.67, -1.239, 0.0), LP_OK);
  EXPECT_EQ(Hundredths(989), -32768);
  EXPECT_EQ(Hundredths(988), 32767);
  EXPECT_EQ(Hundredths(987), -123);  // truncated toward zero
  EXPECT_EQ(m_dErrorB[2], -1.239);
}

TEST_F(SetErrorTest, FieldMapChipsRoundBAndCIntoTheirTriples) {
  SelectChip(30);
  // The gain of 99 is accepted because these chips do not check it. b and c go to the triples at
  // the colour's own index, and a goes to the coefficient and to word 989.
  ASSERT_EQ(SetError(0, 2, 1.5, 2.95, 0.0, 99.0), LP_OK);
  EXPECT_EQ(IOP_F.v[2], 3u);
  EXPECT_EQ(ICLOSE.v[2], 0u);
  EXPECT_EQ(m_dErrorB[0], 1.5);
  EXPECT_EQ(Hundredths(989), 150);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  // The stored 3 differs from 2.95: written again.
  bUnchangedSinceLoad = 1;
  ASSERT_EQ(SetError(0, 2, 1.5, 2.95, 0.0, 0.0), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  bUnchangedSinceLoad = 1;
  // The comparison is made against the stored whole number, so 3.0 matches the 3 while 2.95 did
  // not. The gain plays no part in it.
  ASSERT_EQ(SetError(0, 2, 1.5, 3.0, 0.0, 0.0), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);

  SelectChip(33);
  ASSERT_EQ(SetError(0, 1, 0.0, 1.95, 2.0, 0.0), LP_OK);
  EXPECT_EQ(IOP_F_9953.v[1], 2u);
  EXPECT_EQ(ICLOSE_9953.v[1], 2u);
  SelectChip(36);
  // With m_n9950 set, chip 36 writes the ZQ9950 triples in place of the 9953 ones, which must stay
  // 0. c = 3.5 is accepted here and stored as 3.
  m_n9950 = 1;
  ASSERT_EQ(SetError(0, 0, 0.0, 1.0, 3.5, 0.0), LP_OK);
  EXPECT_EQ(ZQ9950_IOP_F.v[0], 1u);
  EXPECT_EQ(ZQ9950_ICLOSE.v[0], 3u);
  EXPECT_EQ(IOP_F_9953.v[0], 0u);
}

TEST_F(SetErrorTest, StoredChipsKeepAllThreeCoefficients) {
  for (uint32_t chip : {8u, 12u, 17u, 24u}) {
    SelectChip(chip);
    // The same values are used for each chip, so green's coefficients are cleared first. Left as
    // they were, the call could count as unchanged and the flag check below would fail.
    for (double& t : m_dErrorG) t = 0.0;
    ASSERT_EQ(SetError(0, 1, 0.5, -0.25, 2.0, 40.0), LP_OK) << chip;
    EXPECT_EQ(Hundredths(992), 50) << chip;
    EXPECT_EQ(Hundredths(991), -25) << chip;
    EXPECT_EQ(Hundredths(990), 200) << chip;
    EXPECT_EQ(bUnchangedSinceLoad, 0u) << chip;
    bUnchangedSinceLoad = 1;
    ASSERT_EQ(SetError(0, 1, 0.5, -0.25, 2.0, 10.0), LP_OK) << chip;
    EXPECT_EQ(bUnchangedSinceLoad, 1u) << chip;  // the gain is not kept
  }
}

TEST_F(SetErrorTest, WordChipsKeepTheGainInHundredths) {
  SelectChip(1);
  // These chips keep one 32-bit word per colour at 97 + colour, and the reader returns it divided
  // by 100, so 150 comes back as 1.5 for a and for the gain.
  SetLongWord(98, 150);
  double v[4] = {};
  ASSERT_EQ(GetError(1, &v[0], &v[1], &v[2], &v[3]), LP_OK);
  EXPECT_EQ(v[0], 1.5);
  EXPECT_EQ(v[3], 1.5);
  // The gain alone is written, as 2.5 * 100 = 250 in red's word 97.
  EXPECT_EQ(SetError(0, 0, 0, 0, 0, 2.5), LP_OK);
  EXPECT_EQ(LongWord(97), 250u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  bUnchangedSinceLoad = 1;
  // The three 9s must be ignored, and the negative gain is kept in two's complement: -125 is
  // 0xFFFFFF83.
  EXPECT_EQ(SetError(0, 2, 9, 9, 9, -1.25), LP_OK);
  EXPECT_EQ(LongWord(99), static_cast<uint32_t>(-125));
  EXPECT_EQ(m_dErrorB[0], 0.0);
  bUnchangedSinceLoad = 1;
  // a, b and c differ from the last call but the gain does not, so nothing counts as changed.
  EXPECT_EQ(SetError(0, 2, 0, 0, 0, -1.25), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST_F(SetErrorTest, NothingChangesForChip22AColourPast2OrNoImage) {
  for (uint32_t chip : {22u, 6u, 20u, 28u, 8u, 1u}) {
    SelectChip(chip, 4);
    const Snapshot before = Snapshot::Take();
    // Colour 3 is refused on chip 22 as well, even though that chip accepts valid colours without
    // storing anything.
    EXPECT_EQ(SetError(0, 3, 1.0, 1.0, 1.0, 20.0), LP_OUT_OF_RANGE) << chip;
    EXPECT_TRUE(Snapshot::Take() == before) << chip;
    // A missing image is tested with a valid colour, so LP_NOT_LOADED cannot be confused with the
    // refusal above. The next SelectChip makes the image count as loaded again.
    bLoad = 0;
    EXPECT_EQ(SetError(0, 0, 1.0, 1.0, 1.0, 20.0), LP_NOT_LOADED) << chip;
    EXPECT_TRUE(Snapshot::Take() == before) << chip;
  }
  SelectChip(22);
  const Snapshot before = Snapshot::Take();
  // Chip 22 reports success but leaves the images, the coefficients and the flag alone.
  EXPECT_EQ(SetError(0, 0, 1.0, 1.0, 1.0, 20.0), LP_OK);
  EXPECT_TRUE(Snapshot::Take() == before);
}

TEST_F(SetErrorTest, The990XChipsGoToTheirTwin) {
  SelectChip(14);
  // For this chip the answer depends on bLoad0x, and the value written through SetError is read
  // back with GetError990X.
  bLoad0x = 0;
  EXPECT_EQ(SetError(0, 0, 1.0, 1.0, 1.0, 20.0), LP_NOT_LOADED);
  bLoad0x = 1;
  EXPECT_EQ(SetError(0, 1, 1.5, 2.5, 3.5, 20.0), LP_OK);
  double e[3] = {};
  ASSERT_EQ(GetError990X(1, &e[0], &e[1], &e[2]), LP_OK);
  EXPECT_EQ(e[2], 3.5);
}

TEST_F(SetErrorTest, Id7HandlersServeOtherColumnSettings) {
  SelectChip(7, 2);
  double a = 0, b = 0, c = 0, gain = 0;
  // The first argument is 3 here, where the SetError tests pass 0. The reader takes no such
  // argument and still finds the values under the colour alone.
  ASSERT_EQ(SetErrorId7(3, 1, 0.5, 0.0, 0.75, 33.0), LP_OK);
  ASSERT_EQ(GetErrorId7(1, &a, &b, &c, &gain), LP_OK);
  EXPECT_EQ(a, 0.5);
  EXPECT_EQ(c, 0.75);
  EXPECT_EQ(gain, 33.0);
  EXPECT_EQ(SetErrorId7(3, 3, 0.5, 0.0, 0.75, 33.0), LP_OUT_OF_RANGE);
  // One null output is enough for the reader to refuse the call.
  EXPECT_EQ(GetErrorId7(1, &a, nullptr, &c, &gain), LP_OUT_OF_RANGE);
}

// A loaded image keeps what SetError wrote through a hand-back and a reload.
TEST(SetErrorLoaded, ValuesSurviveAReload) {
  ASSERT_EQ(iniDLL6619(6), LP_OK);
  ASSERT_EQ(test::Load(test::FamilyImage(6)), LP_OK);
  // The low level comes from the loaded image here and not from the fixture, so the gain is set
  // relative to it. At lo + 4 the reader's floor cannot alter it.
  const double lo = static_cast<double>(m_nOELoLevel);
  ASSERT_EQ(SetError(0, 2, -1.25, 0.0, 0.5, lo + 4.0), LP_OK);
  // The size is passed in bytes: 1024 words of 2 bytes make 2048.
  std::vector<uint16_t> words(1024);
  ASSERT_EQ(getConfigBuffer6619(words.data(), 2048), LP_OK);
  // Wipes the coefficients in memory, so that the values read at the end must come from the
  // reloaded words.
  m_dErrorB[0] = 0.0;
  m_dErrorB[2] = 0.0;
  ASSERT_EQ(loadConfigBuffer6619(reinterpret_cast<const uint8_t*>(words.data()), 2048), LP_OK);
  double a = 0, b = 0, c = 0, gain = 0;
  ASSERT_EQ(GetError(2, &a, &b, &c, &gain), LP_OK);
  EXPECT_EQ(a, -1.25);
  EXPECT_EQ(c, 0.5);
  EXPECT_EQ(gain, lo + 4.0);
}

}  // namespace
}  // namespace lp
