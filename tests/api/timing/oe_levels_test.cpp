// The OE level setters against the black-time entries and their raise marks, the minimum pulse
// that follows the low level, the chips' level words, and the minimum-pulse ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "api/timing/black_word_mask.h"
#include "api/timing/oe_levels.h"
#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "drivers/state.h"
#include "ledparam.h"
#include "params/timing.h"

namespace lp {
namespace {

// The tests write the chip, version and level globals directly, call an OE level or minimum-pulse
// function, then read back the status, the stored field and the image words. A level change d
// moves the black-time entries up to a floor of level plus 5, and the marks set by a raise decide
// which entries a later fall may lower. The low level carries the minimum pulse along under a
// separate mark. Tests and functions share these globals, so the order of calls matters: many
// expected counts build on what the previous call left. The last tests cover deltaK and two
// word-chip modes.
constexpr uint32_t kBlack = 400;

// Chip 5 at IP version 2, ten entries, both levels 5 (floor 10), no IP block.
class OeLevelsTest : public ::testing::Test {
 protected:
  void SetUp() override { Chip(5, 2); }

  // Stands in for a loaded image. ZQ9737ADDR lies 10 words past BLACKADDR and FLEXOEADDR 90, so
  // the end that applies gives 10 or 90 entries. Calling it again inside a test resets the levels
  // but leaves entries, marks and m_nMinPulse as they are.
  static void Chip(uint32_t chip, uint32_t version) {
    bLoad = 1;
    bUnchangedSinceLoad = 1;
    nchipID = chip;
    m_nVersionID = version;
    BLACKADDR = kBlack;
    ZQ9737ADDR = kBlack + 10;
    FLEXOEADDR = kBlack + 90;
    m_nTailShift = 6;
    m_nOEHiLevel = 5;
    m_nOELoLevel = 5;
  }
  // Packs the count above a three-bit code: count 12 with code 5 gives 12 << 3 | 5 = 101. The mark
  // is written too, so an entry cannot keep one from an earlier step.
  static void Entry(uint32_t i, uint16_t count, uint16_t code = 0, bool marked = false) {
    usMain[kBlack + i] = static_cast<uint16_t>(count << 3 | code);
    SetBlackMark(i, marked ? 1 : 0);
  }
  static uint32_t Count(uint32_t word) { return usMain[word] >> 3; }
};

// Entry 0 would reach 12 + 5 = 17 and is held at the floor 15 with its code kept. Entry 1 is
// already above the floor, so it stays and loses its mark. Entry 2 gets the full step and is
// marked although it stops short of the floor.
TEST_F(OeLevelsTest, RaiseLiftsAndMarksAndTheFallLowersOnlyMarkedCounts) {
  Entry(0, 12, 5);
  Entry(1, 20, 0, true);
  Entry(2, 3);
  ASSERT_EQ(SetOEHiLevel(10), LP_OK);  // floor 15, d = 5
  EXPECT_EQ(usMain[kBlack], 15 << 3 | 5);
  EXPECT_TRUE(BlackMarkSet(0));
  EXPECT_EQ(Count(kBlack + 1), 20u);
  EXPECT_FALSE(BlackMarkSet(1));
  EXPECT_EQ(Count(kBlack + 2), 8u);  // min(3 + 5, 15)
  EXPECT_EQ(bUnchangedSinceLoad, 0u);

  Entry(3, 40, 0, true);              // marked by an earlier raise
  // Entry 0 ends at 15 - 5 = 10, not at its first count 12: a raise cut short by the floor is not
  // undone exactly by the matching fall.
  ASSERT_EQ(SetOEHiLevel(5), LP_OK);  // floor 10, d = -5
  EXPECT_EQ(usMain[kBlack], 10 << 3 | 5);
  EXPECT_EQ(Count(kBlack + 1), 20u);
  EXPECT_EQ(Count(kBlack + 2), 10u);  // 8 - 5, raised to the floor
  EXPECT_EQ(Count(kBlack + 3), 35u);
  EXPECT_TRUE(BlackMarkSet(0));  // a fall changes no mark
}

// Entry clears the marks, so the counts 25 to 34 do not pass as raised and must survive the fall,
// however far above the new floor they lie.
TEST_F(OeLevelsTest, UnmarkedCountsNeverFall) {
  m_nOEHiLevel = 20;
  for (uint32_t i = 0; i < 10; ++i) Entry(i, static_cast<uint16_t>(25 + i));
  ASSERT_EQ(SetOEHiLevel(3), LP_OK);
  for (uint32_t i = 0; i < 10; ++i) EXPECT_EQ(Count(kBlack + i), 25 + i) << i;
}

// A doubled line doubles both the step and the floor: d = 2 becomes 4, and 7 + 5 = 12 becomes 24.
// Entries 5 and 6 start at the same count, so the difference comes from the line alone.
TEST_F(OeLevelsTest, DoubledLinesMoveByTwiceTheChange) {
  Chip(4, 4);  // entries 5, 7, 9, 28, 32 count double
  Entry(5, 4);
  Entry(6, 4);
  ASSERT_EQ(SetOEHiLevel(7), LP_OK);  // floor 24 and 12, d = 2
  EXPECT_EQ(Count(kBlack + 5), 8u);   // min(4 + 4, 24)
  EXPECT_EQ(Count(kBlack + 6), 6u);   // min(4 + 2, 12)
}

// Entry 50 lies outside the 10 entries of the first range and inside the 90 of the second;
// m_n9739Mode picks which end applies.
TEST_F(OeLevelsTest, EntriesEndAtTheRowBlockOrTheFlexibleBlock) {
  Chip(7, 2);
  usMain[kBlack + 50] = 0;
  m_n9739Mode = 6;  // ends at ZQ9737ADDR: entry 50 lies past it
  ASSERT_EQ(SetOEHiLevel(6), LP_OK);
  EXPECT_EQ(Count(kBlack + 50), 0u);
  m_n9739Mode = 0;  // ends at FLEXOEADDR
  // This raise goes from 6 to 7, so entry 50 gains 1; it does not catch up on the step it missed
  // while it was out of range.
  ASSERT_EQ(SetOEHiLevel(7), LP_OK);
  EXPECT_EQ(Count(kBlack + 50), 1u);  // min(0 + 1, 12)
}

// ZQ9737ADDR is 395 and BLACKADDR 400, so a length taken in unsigned arithmetic would wrap to a
// huge count. The range has to come out empty, while the level itself is still stored.
TEST_F(OeLevelsTest, ReversedBasesGiveNoEntries) {
  ZQ9737ADDR = kBlack - 5;
  usMain[kBlack - 1] = 0;
  usMain[kBlack] = 0;
  ASSERT_EQ(SetOEHiLevel(9), LP_OK);
  EXPECT_EQ(usMain[kBlack - 1], 0u);
  EXPECT_EQ(usMain[kBlack], 0u);
  EXPECT_EQ(m_nOEHiLevel, 9u);
}

// The entry step is skipped, not refused: the call succeeds and count 1 stays below the floor 9 +
// 5 = 14.
TEST_F(OeLevelsTest, BelowVersionTwoTheEntriesStay) {
  Chip(5, 1);
  Entry(0, 1);
  ASSERT_EQ(SetOEHiLevel(9), LP_OK);
  EXPECT_EQ(Count(kBlack), 1u);
}

// Chips 8, 12, 17: nine entries from BLACKADDR + 11; the types 2, 10, 11 mirror them at + 20
// and + 29, on a raise only the lifted ones.
TEST_F(OeLevelsTest, NineEntriesAndTheirMirrors) {
  Chip(12, 0);  // the high level updates at every version
  m_n9739Mode = 10;
  // Entry 0 is word 411 with mirrors at 420 and 429, entry 1 is word 412 with its first mirror at
  // 421. The 99 differs from entry 1's word, 30 << 3 = 240, so a copy would show.
  usMain[kBlack + 11] = 2 << 3;
  usMain[kBlack + 12] = 30 << 3;
  usMain[kBlack + 21] = 99;
  ASSERT_EQ(SetOEHiLevel(8), LP_OK);
  EXPECT_EQ(Count(kBlack + 11), 5u);
  EXPECT_EQ(usMain[kBlack + 20], usMain[kBlack + 11]);
  EXPECT_EQ(usMain[kBlack + 29], usMain[kBlack + 11]);
  EXPECT_EQ(usMain[kBlack + 21], 99u);  // entry 1 was not lifted
  EXPECT_TRUE(BlackMarkSet(0));
  EXPECT_FALSE(BlackMarkSet(1));

  ASSERT_EQ(SetOELoLevel(6), LP_OK);  // version 0: the low level leaves the entries
  EXPECT_EQ(Count(kBlack + 11), 5u);
  m_nVersionID = 2;
  // The low level 6 now exceeds the new high level 5, so the floor is 6 + 5 = 11 and not 10; entry
  // 0 is lifted to it although this is a fall.
  ASSERT_EQ(SetOEHiLevel(5), LP_OK);  // a fall mirrors every entry
  EXPECT_EQ(Count(kBlack + 11), 11u);
  EXPECT_EQ(usMain[kBlack + 21], usMain[kBlack + 12]);
}

// Word position 0 has one mark for its 64 groups, and the last group overwrites what the others
// set. Groups 0 to 62 rise from 1 to 4, but group 63 clears the mark, so the next fall skips the
// whole position and leaves 4 even below the floor 10.
TEST_F(OeLevelsTest, Chip20RowGroupsShareOneMarkPerWordPosition) {
  Chip(20, 0);
  for (uint32_t g = 0; g < 64; ++g) usMain[1024 + 8 * g] = 1 << 3;
  usMain[1024 + 8 * 63] = 50 << 3;  // the last group already meets the floor
  usMain[1025] = 0;
  usMain[507] = 0;
  ASSERT_EQ(SetOEHiLevel(8), LP_OK);  // floor 13, d = 3
  EXPECT_EQ(Count(1024), 4u);
  EXPECT_EQ(Count(1024 + 8 * 62), 4u);
  EXPECT_EQ(Count(1024 + 8 * 63), 50u);
  EXPECT_FALSE(RowGroupMarkSet(0));  // the last group decided
  EXPECT_TRUE(RowGroupMarkSet(1));
  EXPECT_EQ(Count(1025), 3u);
  EXPECT_EQ(Count(507), 3u);
  EXPECT_TRUE(BlackMarkSet(0));

  ASSERT_EQ(SetOEHiLevel(5), LP_OK);
  EXPECT_EQ(Count(1024), 4u);  // its mark is clear
  // The raised count 3 falls below the floor 5 + 5, so it ends at 10, higher than before the fall.
  EXPECT_EQ(Count(1025), 10u);
  EXPECT_EQ(Count(1025 + 8 * 63), 10u);
  EXPECT_EQ(Count(507), 10u);
}

struct DoubleLineCase {
  const char* name;
  uint32_t chip, version, rowType, card, entry;
  bool doubled;
};

class DoubleLineTest : public ::testing::TestWithParam<DoubleLineCase> {};

// IsDoubleOeLine receives just the entry index and takes chip, version, row type and card from the
// globals, so these are set before the call.
TEST_P(DoubleLineTest, ByChipVersionTypeAndCard) {
  const DoubleLineCase& c = GetParam();
  nchipID = c.chip;
  m_nVersionID = c.version;
  m_n9739Mode = c.rowType;
  m_nControlCardID = c.card;
  EXPECT_EQ(IsDoubleOeLine(c.entry), c.doubled);
}

// Several cases differ in one respect from another: entry 5 is doubled with card 1 but not with
// card 3, and chip 7 refuses it under the settings where chip 4 accepts it. Entry 13 of chip 6
// needs version 5. V4 shows version 4 deciding for entry 32 with row type 2 and card 3 also set.
INSTANTIATE_TEST_SUITE_P(
    Rows, DoubleLineTest,
    ::testing::Values(DoubleLineCase{"V4", 10, 4, 2, 3, 32, true},
                      DoubleLineCase{"V4Other", 4, 4, 0, 1, 21, false},
                      DoubleLineCase{"V8", 4, 8, 0, 1, 72, true},
                      DoubleLineCase{"Chip6V5", 6, 5, 0, 1, 13, true},
                      DoubleLineCase{"Chip6OtherVersion", 6, 3, 0, 1, 13, false},
                      DoubleLineCase{"Grouped", 4, 2, 24, 3, 45, true},
                      DoubleLineCase{"Type2", 4, 2, 2, 1, 66, true},
                      DoubleLineCase{"Type11", 10, 2, 11, 1, 90, true},
                      DoubleLineCase{"Card3", 4, 2, 0, 3, 11, true},
                      DoubleLineCase{"Card3NotFive", 4, 2, 0, 3, 5, false},
                      DoubleLineCase{"OtherCard", 4, 2, 0, 1, 5, true},
                      DoubleLineCase{"Chip7", 7, 2, 0, 1, 5, false}),
    [](const ::testing::TestParamInfo<DoubleLineCase>& info) { return info.param.name; });

// The pulse moves by the change of the low level: 5 + 3 = 8, then 8 - 2 = 6. The raise sets the
// mark, bit 15 of word 977, that the fall depends on.
TEST_F(OeLevelsTest, MinimumPulseFollowsTheLowLevelWhileMarked) {
  m_nMinPulse = 5;
  usMain[1000] = 0x3200 | 5;  // bits 8..15: the system clock
  ASSERT_EQ(SetOELoLevel(8), LP_OK);
  EXPECT_EQ(m_nMinPulse, 8u);
  EXPECT_EQ(usMain[1000], 0x3200 | 8);
  EXPECT_TRUE(MinPulseMarkSet());
  EXPECT_NE(usMain[977] & 0x8000, 0);
  ASSERT_EQ(SetOELoLevel(6), LP_OK);
  EXPECT_EQ(m_nMinPulse, 6u);

  // Without the mark, the fall from 6 to 4 no longer takes the pulse along.
  usMain[977] = 0;
  ASSERT_EQ(SetOELoLevel(4), LP_OK);
  EXPECT_EQ(m_nMinPulse, 6u);
}

TEST_F(OeLevelsTest, MinimumPulseNeverFallsBelowTheNewLowLevel) {
  m_nOELoLevel = 31;
  m_nMinPulse = 8;  // as loaded
  // Without this mark the fall would skip the pulse and the lower bound would not be reached.
  SetMinPulseMark();
  ASSERT_EQ(SetOELoLevel(3), LP_OK);
  EXPECT_EQ(m_nMinPulse, 3u);  // 8 - 28 would wrap
  EXPECT_EQ(m_nOELoLevel, 3u);
}

// The pulse may end up below the low level here, 5 against 9; SetMinPulse likewise accepts 4 under
// low level 5 on chip 12.
TEST_F(OeLevelsTest, Chips12And17KeepTheirMinimumPulse) {
  Chip(12, 2);
  m_nMinPulse = 5;
  ASSERT_EQ(SetOELoLevel(9), LP_OK);
  EXPECT_EQ(m_nMinPulse, 5u);
}

// A level is split over two words: 20 is 10100, so 0100 = 4 goes to word 984 and the top bit to
// bit 15 of word 986. The low level 19, 10011, puts 3 in word 983 and its top bit in bit 14 of the
// same word 986, so the two setters must not disturb each other's bit.
TEST_F(OeLevelsTest, LevelWords) {
  ASSERT_EQ(SetOEHiLevel(20), LP_OK);
  EXPECT_EQ(usMain[984] & 15, 4);
  EXPECT_EQ(usMain[986] >> 15, 1);
  ASSERT_EQ(SetOELoLevel(19), LP_OK);
  EXPECT_EQ(usMain[983] & 15, 3);
  EXPECT_EQ((usMain[986] >> 14) & 1, 1);

  usMain[0] = 0x8044;  // IP block: the high level also goes there
  IPREGADDR = 4;
  ICREGADDR = 100;
  // The low three bits, 100, give 4 in word 4; the two upper bits, both 1, go to words 17 and 47.
  ASSERT_EQ(SetOEHiLevel(28), LP_OK);  // 11100
  EXPECT_EQ((usMain[4] >> 11) & 7, 4);
  EXPECT_EQ((usMain[17] >> 6) & 1, 1);
  EXPECT_EQ((usMain[47] >> 3) & 1, 1);
}

// The high byte of word 6 holds both levels added, less 1: 9 + 5 - 1 = 13, then 9 + 31 - 1 = 39.
// Either setter therefore has to use the other's stored level.
TEST_F(OeLevelsTest, Chip24FixedLayoutKeepsTheLevelSum) {
  Chip(24, 0);
  ASSERT_EQ(SetOEHiLevel(9), LP_OK);
  EXPECT_EQ(usMain[6] >> 8, 13);
  ASSERT_EQ(SetOELoLevel(31), LP_OK);
  EXPECT_EQ(usMain[6] >> 8, 39);
}

// 2 and 32 lie just outside the accepted levels 3 to 31. Neither a refused value nor the level
// already stored clears bUnchangedSinceLoad.
TEST_F(OeLevelsTest, StatusesAndChip22) {
  for (uint32_t bad : {2u, 32u}) {
    EXPECT_EQ(SetOEHiLevel(bad), LP_OUT_OF_RANGE);
    EXPECT_EQ(SetOELoLevel(bad), LP_OUT_OF_RANGE);
  }
  EXPECT_EQ(SetOEHiLevel(5), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);

  // Chip 22 answers LP_OK without storing a level; the high setter still clears
  // bUnchangedSinceLoad, the low one does not.
  nchipID = 22;
  EXPECT_EQ(SetOELoLevel(9), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(SetOEHiLevel(9), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(m_nOEHiLevel, 5u);
  EXPECT_EQ(m_nOELoLevel, 5u);

  bLoad = 0;
  EXPECT_EQ(SetOEHiLevel(9), LP_NOT_LOADED);
  EXPECT_EQ(SetOELoLevel(9), LP_NOT_LOADED);
  EXPECT_EQ(SetMinPulse(9), LP_NOT_LOADED);
}

// On chips 33 and 36 both getters answer from hiplus of the engine parameters, and on chip 33 the
// value is also copied into both level fields. Chip 24 reports its own m_nOEHiLevel.
TEST(OeLevelGetters, FieldMapChipsReportTheEngineLevel) {
  nchipID = 33;
  OePara9953.hiplus = 7;
  uint32_t hi = 0, lo = 0;
  EXPECT_EQ(GetOEHiLevel(&hi), LP_OK);
  EXPECT_EQ(GetOELoLevel(&lo), LP_OK);
  EXPECT_EQ(hi, 7u);
  EXPECT_EQ(lo, 7u);
  EXPECT_EQ(m_nOEHiLevel, 7u);
  EXPECT_EQ(m_nOELoLevel, 7u);

  nchipID = 36;
  m_n9950 = 1;
  OePara9950.hiplus = 11;
  EXPECT_EQ(GetOELoLevel(&lo), LP_OK);
  EXPECT_EQ(lo, 11u);

  nchipID = 24;
  m_nOEHiLevel = 6;
  EXPECT_EQ(GetOEHiLevel(&hi), LP_OK);
  EXPECT_EQ(hi, 6u);
  EXPECT_EQ(GetOEHiLevel(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetOELoLevel(nullptr), LP_OUT_OF_RANGE);
}

// A refused or ignored value leaves stored at the starting 5, which the field and GetMinPulse must
// both show.
struct MinPulseCase {
  const char* name;
  uint32_t chip;
  int32_t value;
  uint32_t status;
  uint32_t stored;
};

class MinPulseTest : public ::testing::TestWithParam<MinPulseCase> {};

// Low level 5, minimum pulse 5 before each call.
TEST_P(MinPulseTest, RangesByChip) {
  const MinPulseCase& c = GetParam();
  bLoad = 1;
  nchipID = c.chip;
  m_nOELoLevel = 5;
  m_nMinPulse = 5;
  EXPECT_EQ(SetMinPulse(c.value), c.status);
  EXPECT_EQ(m_nMinPulse, c.stored);
  uint32_t out = 0;
  EXPECT_EQ(GetMinPulse(&out), LP_OK);
  EXPECT_EQ(out, c.stored);
}

// Chip 5 accepts from the low level up to below 8192, chip 8 refuses 64, chip 28 ends at 8 and the
// word chip takes 1 to 32. Chip 22 accepts even 9999 but drops it.
INSTANTIATE_TEST_SUITE_P(Chips, MinPulseTest,
                         ::testing::Values(MinPulseCase{"Chip5Wide", 5, 300, LP_OK, 300},
                                           MinPulseCase{"Chip5Top", 5, 8192, LP_OUT_OF_RANGE, 5},
                                           MinPulseCase{"Chip5BelowLow", 5, 4, LP_OUT_OF_RANGE, 5},
                                           MinPulseCase{"Chip8BelowLow", 8, 4, LP_OUT_OF_RANGE, 5},
                                           MinPulseCase{"Chip8Top", 8, 64, LP_OUT_OF_RANGE, 5},
                                           MinPulseCase{"Chip12Four", 12, 4, LP_OK, 4},
                                           MinPulseCase{"Chip28Eight", 28, 8, LP_OK, 8},
                                           MinPulseCase{"Chip28Nine", 28, 9, LP_OUT_OF_RANGE, 5},
                                           MinPulseCase{"Chip22", 22, 9999, LP_OK, 5},
                                           MinPulseCase{"WordChip", 2, 32, LP_OK, 32},
                                           MinPulseCase{"WordChipTop", 2, 33, LP_OUT_OF_RANGE, 5},
                                           MinPulseCase{"WordChipZero", 2, 0, LP_OUT_OF_RANGE, 5}),
                         [](const ::testing::TestParamInfo<MinPulseCase>& info) {
                           return info.param.name;
                         });

TEST(MinPulse, WordsAndMarks) {
  bLoad = 1;
  nchipID = 5;
  m_nVersionID = 2;
  m_nTailShift = 6;
  usMain[1000] = 0x1400;
  // 300 is 0x12C, so the low byte is 0x2C = 44; the upper byte of word 1000 belongs to another
  // setting and must survive.
  ASSERT_EQ(SetMinPulse(300), LP_OK);
  EXPECT_EQ(usMain[1000], 0x1400 | 44);  // 300 keeps its low 8 bits
  EXPECT_NE(usMain[977] & 0x8000, 0);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);

  nchipID = 12;
  m_nTailShift = -1;
  ASSERT_EQ(SetMinPulse(40), LP_OK);
  EXPECT_NE(usMain[979] & 0x8000, 0);  // the first mask word

  nchipID = 7;
  m_nVersionID = 1;
  usMain[977] = 0;
  ASSERT_EQ(SetMinPulse(41), LP_OK);
  EXPECT_EQ(usMain[977], 0);

  // The word chip keeps the pulse in the lower half of ulMainWords[100]: 17 is 0x11, and the upper
  // half 0xABCD stays.
  nchipID = 1;
  bUnchangedSinceLoad = 1;
  ulMainWords[100] = 0xABCD0000u;
  ASSERT_EQ(SetMinPulse(17), LP_OK);
  EXPECT_EQ(ulMainWords[100], 0xABCD0011u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

// DeltaK is passed in ten-thousandths: 5000 is stored as 0.5 in m_dDeltaK and as 5000 in word
// 1013. A fraction is cut off, so 5000.9 gives the same word and does not count as a change.
TEST(DeltaK, WorksWithoutAnImage) {
  nchipID = 5;
  uint32_t pulse = 0;
  ASSERT_EQ(GetMinPulse(&pulse), LP_OK);
  EXPECT_EQ(pulse, 5u);
  EXPECT_EQ(GetMinPulse(nullptr), LP_OUT_OF_RANGE);
  bUnchangedSinceLoad = 1;
  ASSERT_EQ(SetDeltaK(5000.0), LP_OK);
  EXPECT_EQ(m_dDeltaK, 0.5);
  EXPECT_EQ(usMain[1013], 5000);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  double out = 0;
  ASSERT_EQ(GetDeltaK(&out), LP_OK);
  EXPECT_EQ(out, 5000.0);

  bUnchangedSinceLoad = 1;
  ASSERT_EQ(SetDeltaK(5000.9), LP_OK);  // the same word
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  ASSERT_EQ(GetDeltaK(&out), LP_OK);
  EXPECT_EQ(out, 5000.0);

  nchipID = 2;
  ASSERT_EQ(SetDeltaK(9950.0), LP_OK);
  EXPECT_EQ(ulMainWords[96], 9950u);
  EXPECT_EQ(m_dDeltaK, 0.995);
}

// Converting a NaN or an infinity to an integer is undefined in C++, so these values have to be
// refused before the field or the word is written.
TEST(DeltaK, NonFiniteValuesChangeNothing) {
  nchipID = 8;
  m_dDeltaK = 0.75;
  usMain[1013] = 7500;
  bUnchangedSinceLoad = 1;
  for (double bad :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(SetDeltaK(bad), LP_OUT_OF_RANGE);
  }
  EXPECT_EQ(m_dDeltaK, 0.75);
  EXPECT_EQ(usMain[1013], 7500);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(GetDeltaK(nullptr), LP_OUT_OF_RANGE);
}

// On chip 14 even SetDeltaK answers LP_NOT_LOADED, although chip 5 accepts it without an image.
TEST(DeltaK, The990XTwinsAnswer) {
  nchipID = 14;
  double out = 0;
  uint32_t pulse = 0;
  EXPECT_EQ(SetDeltaK(1.0), LP_NOT_LOADED);
  EXPECT_EQ(GetDeltaK(&out), LP_NOT_LOADED);
  EXPECT_EQ(SetMinPulse(5), LP_NOT_LOADED);
  EXPECT_EQ(GetMinPulse(&pulse), LP_NOT_LOADED);
}

// The decode mode starts at bit 15 of word 66: the old 0x8000 is mode 1, and mode 2 must replace
// it with 2 << 15 = 0x10000, not be ORed onto it. Level enable is bit 16 of word 67.
TEST(WordChipModes, DecodeModeAndLevelEnableWithoutAnImage) {
  ulMainWords[66] = 0x8000u;
  ASSERT_EQ(SetDecodeMode(2), LP_OK);
  EXPECT_EQ(ulMainWords[66], 0x10000u);
  EXPECT_EQ(SetDecodeMode(3), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetDecodeMode(-1), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetLevelEnable(2), LP_OUT_OF_RANGE);
  ASSERT_EQ(SetLevelEnable(1), LP_OK);
  EXPECT_EQ(ulMainWords[67], 0x10000u);
  uint32_t mode = 0, enable = 0;
  EXPECT_EQ(GetDecodeMode(&mode), LP_OK);
  EXPECT_EQ(GetLevelEnable(&enable), LP_OK);
  EXPECT_EQ(mode, 2u);
  EXPECT_EQ(enable, 1u);
  EXPECT_EQ(GetDecodeMode(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetLevelEnable(nullptr), LP_OUT_OF_RANGE);
}

}  // namespace
}  // namespace lp
