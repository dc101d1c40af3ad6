// Row timing: the row phase in its four homes (IP block, black-time words of row-decoder
// types 9 and 19, the direct layout of control card 0), the default phase, the duty-ratio
// step and its table, the row OE delay, the level-lowering switch and the reverse-order table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/column/column_setting_support.h"
#include "api/timing/black_word_mask.h"
#include "ledparam.h"
#include "regfields/reg_fields_9937.h"
#include "support/generation_images.h"

namespace lp {
namespace {

using test::FieldOf;
using test::SelectChip;

// Drives the row timing setters and getters against global chip state and checks the status, the
// image bits written and the value read back. A test calls SelectChip with a chip and, where they
// matter, a version and row-decoder type, then sets the globals the computation reads, then calls
// the setter. Out parameters start at 99, so a getter that leaves them alone shows.
// bUnchangedSinceLoad tells a write, which drops it to 0, from a refused, ignored or repeated
// value, so it is set back to 1 between steps.
uint32_t Phase() {
  uint32_t p = 99;
  EXPECT_EQ(GetRowPhase(&p), LP_OK);
  return p;
}

TEST(RowPhase, RangeTestAndTheFieldMapChips) {
  SelectChip(5);
  EXPECT_EQ(SetRowPhase(64), LP_OUT_OF_RANGE);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(SetRowPhase(37), LP_OK);
  // The six-bit phase is split over two words: 37 is 2 * 16 + 5, so the low four bits put 5 here
  // and the top two put 2 in the next word.
  EXPECT_EQ(FieldOf(IPREGADDR + 13, 12, 15), 5u);
  EXPECT_EQ(FieldOf(IPREGADDR + 14, 0, 1), 2u);
  EXPECT_EQ(Phase(), 37u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);

  // Chip 28 takes any value into the two fields, once its image has an IP block.
  SelectChip(28);
  // These two words hold 63 (15 + 3 * 16). While word 0 is 0, both the setter and the getter pass
  // them by.
  SetMainWord(IPREGADDR + 13, 0xF000);
  SetMainWord(IPREGADDR + 14, 0x0003);
  EXPECT_EQ(SetRowPhase(64), LP_OK);
  EXPECT_EQ(MainWord(IPREGADDR + 13), 0xF000);
  EXPECT_EQ(Phase(), 0u);
  SetMainWord(0, 1);
  EXPECT_EQ(Phase(), 63u);
  // Here 64 is cut to six bits, which gives 0, so both fields are cleared instead of the call
  // being refused as on chip 5.
  EXPECT_EQ(SetRowPhase(64), LP_OK);
  EXPECT_EQ(MainWord(IPREGADDR + 13), 0);
  EXPECT_EQ(MainWord(IPREGADDR + 14), 0);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);

  SelectChip(22);
  EXPECT_EQ(SetRowPhase(64), LP_OK);
  EXPECT_EQ(Phase(), 0u);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

// The type 9 phase sits in bits 3 to 15 of a black-time word and may not fall below m_nOEHiLevel +
// m_nOELoLevel. With 5 + 5, a request of 4 is stored as 10, and the word's mark is cleared with
// it.
TEST(RowPhase, Type9KeepsAtLeastTheLevelSumAndWritesAgain) {
  SelectChip(5, 2, 9);
  m_nOEHiLevel = 5;
  m_nOELoLevel = 5;
  SetMainWord(BlackMarkWord(4), 0xFFFF);
  EXPECT_EQ(SetRowPhase(4), LP_OK);
  EXPECT_EQ(FieldOf(BLACKADDR + 4, 3, 15), 10u);
  EXPECT_FALSE(BlackMarkSet(4));
  EXPECT_EQ(Phase(), 10u);
  bUnchangedSinceLoad = 1;
  // The stored 10 differs from the requested 4, so the same call writes again and marks a change.
  // A request of 10 equals the stored value and returns without one.
  EXPECT_EQ(SetRowPhase(4), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetRowPhase(10), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(SetRowPhase(20), LP_OK);
  EXPECT_EQ(Phase(), 20u);
  EXPECT_EQ(FieldOf(IPREGADDR + 13, 12, 15), 0u);
}

// The words are offsets from BLACKADDR that must hold the phase; mark is the single mark that must
// be cleared. The mark need not match a written word: chip 12 writes 4, 13 and 22 but clears mark
// 0.
struct BlackPhaseCase {
  const char* name;
  uint32_t chip, version, type;
  std::vector<uint32_t> words;
  uint32_t mark;
};

class BlackPhase : public ::testing::TestWithParam<BlackPhaseCase> {};

TEST_P(BlackPhase, WritesTheWordsAndClearsOneMark) {
  const BlackPhaseCase& c = GetParam();
  SelectChip(c.chip, c.version, c.type);
  m_nOEHiLevel = 3;
  m_nOELoLevel = 3;
  // The marks start out set, so that exactly one cleared mark can be seen among the 16 checked.
  for (int64_t w = BlackMarkWord(0); w < BlackMarkWord(0) + 2; ++w) SetMainWord(w, 0xFFFF);
  ASSERT_EQ(SetRowPhase(40), LP_OK);
  for (uint32_t k : c.words) EXPECT_EQ(FieldOf(BLACKADDR + k, 3, 15), 40u) << k;
  for (uint32_t k = 0; k < 16; ++k) EXPECT_EQ(BlackMarkSet(k), k != c.mark) << k;
  EXPECT_EQ(Phase(), 40u);
}

INSTANTIATE_TEST_SUITE_P(
    Chips, BlackPhase,
    ::testing::Values(BlackPhaseCase{"Chip6Type9", 6, 2, 9, {4}, 4},
                      BlackPhaseCase{"Chip12Type9", 12, 2, 9, {4, 13, 22}, 0},
                      BlackPhaseCase{"Chip8Version9Type9", 8, 9, 9, {4, 13, 22}, 0},
                      BlackPhaseCase{"Chip8Version7Type19", 8, 7, 19, {8}, 8},
                      BlackPhaseCase{"Chip17Type19", 17, 2, 19, {8, 17, 26}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RowPhase, DirectLayoutOfControlCard0) {
  SelectChip(6);
  m_nControlCardID = 0;
  m_nRowDurbel = 1;
  // From the low end, 01 goes to word 23 bits 14 and 15, 11 to word 24 bits 0 and 1, and 10 to
  // word 24 bits 13 and 14.
  EXPECT_EQ(SetRowPhase(45), LP_OK);  // 10 11 01
  EXPECT_EQ(FieldOf(23, 14, 15), 1u);
  EXPECT_EQ(FieldOf(24, 0, 1), 3u);
  EXPECT_EQ(FieldOf(24, 13, 14), 2u);
  EXPECT_EQ(Phase(), 45u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(SetRowPhase(64 + 7), LP_OK);  // no range test: the low six bits
  EXPECT_EQ(Phase(), 7u);
  // The direct layout counts only while m_nRowDurbel is 1. With 0 the getter looks elsewhere and
  // the 7 is no longer seen.
  m_nRowDurbel = 0;
  EXPECT_EQ(Phase(), 0u);
}

// Both fre and the control card enter the result: chip 4 at 20.0 gives 31 with card 1 but 37 with
// card 2.
struct DefaultCase {
  const char* name;
  uint32_t chip, version, card;
  double fre;
  uint32_t phase;
};

class DefaultRowPhase : public ::testing::TestWithParam<DefaultCase> {};

// The getter has a side effect: it stores the phase it computes, so GetRowPhase returns the same
// value afterwards and the image counts as changed.
TEST_P(DefaultRowPhase, IsComputedAndApplied) {
  const DefaultCase& c = GetParam();
  SelectChip(c.chip, c.version);
  m_nControlCardID = c.card;
  fre = c.fre;
  uint32_t p = 99;
  ASSERT_EQ(GetDefaultRowPhase9929(&p), LP_OK);
  EXPECT_EQ(p, c.phase);
  EXPECT_EQ(Phase(), c.phase);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

INSTANTIATE_TEST_SUITE_P(Chips, DefaultRowPhase,
                         ::testing::Values(DefaultCase{"Chip4Card1", 4, 4, 1, 20.0, 31},
                                           DefaultCase{"Chip4Card2", 4, 4, 2, 20.0, 37},
                                           DefaultCase{"Chip8", 8, 7, 1, 20.0, 30},
                                           DefaultCase{"Chip17Fraction", 17, 2, 1, 3.5, 5},
                                           DefaultCase{"Chip5Wide", 5, 2, 1, 40.0, 63},
                                           DefaultCase{"Chip7SlowDivider", 7, 2, 1, 1.0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// These chips hand back the phase the image already holds instead of computing one from fre: 12
// from the type 19 word, 9 from the IP block, and 0 on chip 22, which keeps none.
TEST(DefaultRowPhase, ChipsThatOnlyReport) {
  SelectChip(22);
  fre = 20.0;
  uint32_t p = 99;
  ASSERT_EQ(GetDefaultRowPhase9929(&p), LP_OK);
  EXPECT_EQ(p, 0u);
  SelectChip(6, 2, 19);
  SetRegField(static_cast<int32_t>(BLACKADDR) + 8, 3, 15, 12, 0, 0);
  ASSERT_EQ(GetDefaultRowPhase9929(&p), LP_OK);
  EXPECT_EQ(p, 12u);
  EXPECT_EQ(FieldOf(BLACKADDR + 8, 3, 15), 12u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  SelectChip(30);
  SetMainWord(0, 1);
  SetMainWord(IPREGADDR + 13, 9 << 12);
  ASSERT_EQ(GetDefaultRowPhase9929(&p), LP_OK);
  EXPECT_EQ(p, 9u);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

// A step s stands for the offset k = s - 3, and with an even divider the duty is 0.5 + k /
// divider. An offset whose duty is not strictly between 0 and 1 moves to the nearest one that is.
// Word 18 holds the size of k in bits 2 and 3 and its sign in bit 4.
TEST(RowDutyRation, StepsMoveIntoTheDutyRange) {
  SelectChip(6);
  m_nShiftClockDiv = 4;
  EXPECT_EQ(SetRowDutyRation(0), LP_OK);  // -3 gives a duty of -0.25: raised to -1
  EXPECT_EQ(FieldOf(18, 4, 4), 1u);
  EXPECT_EQ(FieldOf(18, 2, 3), 1u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  double r[7] = {};
  uint32_t step = 99;
  ASSERT_EQ(GetRowDutyRation(r, &step), LP_OK);
  // With a divider of 4, k = -2 gives 0 and k = 2 gives 1, both outside the range, so steps 0 to 2
  // share 25 percent and steps 4 to 6 share 75.
  const double expected[7] = {25, 25, 25, 50, 75, 75, 75};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(r[i], expected[i]) << i;
  EXPECT_EQ(step, 2u);
  // +3 gives 1.25 and is lowered to +1; any larger step too, at once.
  for (uint32_t s : {6u, 0xFFFFFFFFu}) {
    // 0xFFFFFFFF must end at the upper limit; read as a signed number it would be -1 and end at
    // the lower one.
    EXPECT_EQ(SetRowDutyRation(s), LP_OK);
    EXPECT_EQ(FieldOf(18, 2, 4), 1u) << s;
  }
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetRowDutyRation(4), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  // An odd divider adds half a clock: 3 gives 0.5 + 1/6 + k/3.
  m_nShiftClockDiv = 3;
  EXPECT_EQ(SetRowDutyRation(1), LP_OK);  // -2: 0.5 + 1/6 - 2/3 = 0, raised to -1
  EXPECT_EQ(FieldOf(18, 2, 4), 1u | 4u);
}

// The divider is divided by, so at 0 both functions refuse and leave word 18 and the outputs as
// they were.
TEST(RowDutyRation, NeedsADivider) {
  SelectChip(6);
  m_nShiftClockDiv = 0;
  SetMainWord(18, 0x0010);
  double r[7] = {-1, -1, -1, -1, -1, -1, -1};
  uint32_t step = 99;
  EXPECT_EQ(SetRowDutyRation(5), LP_CANNOT_COMPUTE);
  EXPECT_EQ(GetRowDutyRation(r, &step), LP_CANNOT_COMPUTE);
  EXPECT_EQ(MainWord(18), 0x0010);
  EXPECT_EQ(r[3], -1.0);
  EXPECT_EQ(step, 99u);
  // The divider is still 0 here, so the pointer test comes before the divider test.
  EXPECT_EQ(GetRowDutyRation(nullptr, &step), LP_OUT_OF_RANGE);
  SelectChip(22);
  // Chip 22 reports success without filling step, so LP_OK alone does not mean the output was
  // written.
  EXPECT_EQ(GetRowDutyRation(r, &step), LP_OK);
  EXPECT_EQ(step, 99u);
}

// The row-decoder type picks the field and with it the limit: two bits in word 18 hold up to 3 for
// types 0, 9 and 6, and six bits in word 13 hold up to 63 for type 19.
TEST(RowOEDelay, RangeByRowDecoderType) {
  for (uint32_t type : {0u, 9u, 6u}) {
    SelectChip(7, 2, type);
    SetMainWord(18, 0);
    EXPECT_EQ(SetRowOEDelay(4), LP_OUT_OF_RANGE) << type;
    EXPECT_EQ(SetRowOEDelay(3), LP_OK) << type;
    EXPECT_EQ(FieldOf(18, 5, 6), 3u) << type;
    EXPECT_EQ(bUnchangedSinceLoad, 0u);
  }
  SelectChip(7, 2, 19);
  EXPECT_EQ(SetRowOEDelay(64), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetRowOEDelay(4), LP_OK);
  EXPECT_EQ(FieldOf(13, 8, 13), 4u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetRowOEDelay(4), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  uint32_t d = 99;
  EXPECT_EQ(GetRowOEDelay(&d), LP_OK);
  EXPECT_EQ(d, 4u);
  SelectChip(22);
  EXPECT_EQ(SetRowOEDelay(99), LP_OK);
  EXPECT_EQ(GetRowOEDelay(&d), LP_OK);
  EXPECT_EQ(d, 0u);
}

// Hands the status back instead of expecting LP_OK as Phase does, because some chips refuse. A
// result of 99 means that GetRowDurbel left its output alone.
uint32_t Durbel(uint32_t* status) {
  uint32_t on = 99;
  *status = GetRowDurbel(&on);
  return on;
}

// The control card decides where the switch lives: bit 8 of word 18 for card 1, m_nRowDurbel with
// bit 9 of word 1009 for card 0. Changing the card therefore shows the other switch, still 0.
TEST(RowDurbel, ByControlCard) {
  SelectChip(6);
  m_nControlCardID = 1;
  EXPECT_EQ(SetRowDurbel(2), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetRowDurbel(1), LP_OK);
  EXPECT_EQ(FieldOf(18, 8, 8), 1u);
  EXPECT_EQ(m_nRowDurbel, 0u);
  uint32_t status = 0;
  EXPECT_EQ(Durbel(&status), 1u);
  m_nControlCardID = 0;
  EXPECT_EQ(Durbel(&status), 0u);
  EXPECT_EQ(SetRowDurbel(1), LP_OK);
  EXPECT_EQ(m_nRowDurbel, 1u);
  EXPECT_EQ(FieldOf(1009, 9, 9), 1u);
  EXPECT_EQ(Durbel(&status), 1u);
  EXPECT_EQ(status, LP_OK);
}

// Three outcomes must stay distinct: chip 0 fails and leaves the output at 99, chip 28 returns
// LP_OK with 0 and ignores the setter, and chip 24 under m_nAlias29 fails but still writes 0.
TEST(RowDurbel, ChipsWithoutTheSwitch) {
  SelectChip(0);
  EXPECT_EQ(SetRowDurbel(1), LP_CANNOT_COMPUTE);
  uint32_t status = 0;
  EXPECT_EQ(Durbel(&status), 99u);
  EXPECT_EQ(status, LP_CANNOT_COMPUTE);
  SelectChip(28);
  EXPECT_EQ(SetRowDurbel(1), LP_OK);
  EXPECT_EQ(Durbel(&status), 0u);
  EXPECT_EQ(status, LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  // Chip 29 runs as 24 and has no switch.
  SelectChip(24);
  m_nAlias29 = 1;
  SetMainWord(0, 1);
  EXPECT_EQ(SetRowDurbel(1), LP_NOT_FOR_CHIP);
  EXPECT_EQ(Durbel(&status), 0u);
  EXPECT_EQ(status, LP_NOT_FOR_CHIP);
}

// Chip 24 keeps the switch in two image bits and in the elements of EN_JZ, and these must change
// together.
TEST(RowDurbel, Chip24SetsTheBitsAndEnJz) {
  SelectChip(24);
  EXPECT_EQ(SetRowDurbel(1), LP_OK);  // no IP block: nothing
  EXPECT_EQ(EN_JZ.v[0], 0u);
  SetMainWord(0, 1);
  EXPECT_EQ(SetRowDurbel(2), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetRowDurbel(1), LP_OK);
  EXPECT_EQ(FieldOf(24, 15, 15), 1u);
  EXPECT_EQ(FieldOf(31, 9, 9), 1u);
  for (uint32_t v : EN_JZ.v) EXPECT_EQ(v, 1u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  uint32_t status = 0;
  EXPECT_EQ(Durbel(&status), 1u);
}

// EN_JZ decides whether the 9937's current codes are scaled: the drive currents read the same
// before and after the switch changes it.
TEST(RowDurbel, Chip24KeepsTheDriveCurrentsThroughEnJz) {
  SelectChip(24);
  SetMainWord(0, 1);     // an IP block
  SetMainWord(1003, 1);  // scaled codes while EN_JZ is 0, no MPad
  ASSERT_EQ(SetCurrent6619(200, 100, 0), LP_OK);
  // A code of 255 for a requested 200 shows that scaling is in force before the switch changes.
  ASSERT_EQ(CURRW_R.v[0], 255u);
  ASSERT_EQ(SetRowDurbel(1), LP_OK);
  EXPECT_EQ(EN_JZ.v[0], 1u);
  EXPECT_EQ(CURRW_R.v[0], 200u) << "written again unscaled";
  EXPECT_EQ(CURRW_R.v[1], 100u);
  uint32_t r = 0, g = 0, b = 9;
  ASSERT_EQ(GetCurrent6619(&r, &g, &b), LP_OK);
  EXPECT_EQ(r, 200u);
  EXPECT_EQ(g, 100u);
  EXPECT_EQ(b, 0u);
  ASSERT_EQ(SetRowDurbel(0), LP_OK);
  EXPECT_EQ(CURRW_R.v[0], 255u) << "scaled again";
  ASSERT_EQ(GetCurrent6619(&r, &g, &b), LP_OK);
  EXPECT_EQ(r, 200u);
}

// The switch of control card 0 lives in word 1009 and brings the direct phase layout after a
// reload.
TEST(RowDurbel, Card0SwitchSurvivesAReload) {
  ASSERT_EQ(iniDLL6619(6), LP_OK);
  test::ImageBuilder b = test::FamilyImage(6);
  b.Field(981, 0, 3, 0);
  ASSERT_EQ(test::Load(b), LP_OK);
  ASSERT_EQ(m_nControlCardID, 0u);
  ASSERT_EQ(SetRowDurbel(1), LP_OK);
  std::vector<uint16_t> words(1024);
  ASSERT_EQ(getConfigBuffer6619(words.data(), 2048), LP_OK);
  // Cleared by hand, so the 1 seen after the load has to come from the buffer.
  m_nRowDurbel = 0;
  ASSERT_EQ(loadConfigBuffer6619(reinterpret_cast<const uint8_t*>(words.data()), 2048), LP_OK);
  EXPECT_EQ(m_nRowDurbel, 1u);
  EXPECT_EQ(SetRowPhase(45), LP_OK);
  EXPECT_EQ(FieldOf(24, 13, 14), 2u);
}

struct ReverseCase {
  const char* name;
  uint32_t chip, type, scan, reversed;
};

class RowReverse : public ::testing::TestWithParam<ReverseCase> {};

TEST_P(RowReverse, FollowsTheTable) {
  const ReverseCase& c = GetParam();
  SelectChip(c.chip, 0, c.type);
  m_nScanNum = c.scan;
  uint32_t r = 99;
  ASSERT_EQ(GetRowReverseFlag(&r), LP_OK);
  EXPECT_EQ(r, c.reversed);
}

// Type 8 also depends on the scan count, in opposite directions: chip 4 reverses at 8 but not at
// 7, chip 20 at 4 but not at 8. One type can also differ by chip: type 12 gives 0 on chip 24 and 1
// on chip 36.
INSTANTIATE_TEST_SUITE_P(
    Table, RowReverse,
    ::testing::Values(
        ReverseCase{"Chip4Type3", 4, 3, 16, 1}, ReverseCase{"Chip6Type25", 6, 25, 16, 1},
        ReverseCase{"Chip10Type2", 10, 2, 16, 0}, ReverseCase{"Chip4Type8Scan8", 4, 8, 8, 1},
        ReverseCase{"Chip4Type8Scan7", 4, 8, 7, 0}, ReverseCase{"Chip24Type0", 24, 0, 16, 0},
        ReverseCase{"Chip24Type12", 24, 12, 16, 0}, ReverseCase{"Chip24Type5", 24, 5, 16, 1},
        ReverseCase{"Chip24Type8", 24, 8, 16, 1}, ReverseCase{"Chip28Type0", 28, 0, 16, 1},
        ReverseCase{"Chip36Type12", 36, 12, 16, 1}, ReverseCase{"Chip33Type8", 33, 8, 4, 0},
        ReverseCase{"Chip30Type1", 30, 1, 16, 0}, ReverseCase{"Chip20Type7", 20, 7, 16, 1},
        ReverseCase{"Chip20Type2", 20, 2, 16, 0}, ReverseCase{"Chip20Type8Scan4", 20, 8, 4, 1},
        ReverseCase{"Chip20Type8Scan8", 20, 8, 8, 0}, ReverseCase{"Chip7Type2", 7, 2, 16, 1},
        ReverseCase{"Chip17Type12", 17, 12, 16, 1}, ReverseCase{"Chip12Type3", 12, 3, 16, 0},
        ReverseCase{"Chip9Type8Scan4", 9, 8, 4, 1}, ReverseCase{"Chip5Type3", 5, 3, 16, 0},
        ReverseCase{"Chip22Type0", 22, 0, 16, 0}, ReverseCase{"Chip1Type0", 1, 0, 16, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The load test comes first and leaves the output alone, so v keeps its 99 throughout. Once an
// image is loaded, a null pointer gives LP_OUT_OF_RANGE.
TEST(RowTiming, NeedAnImageAndAPointer) {
  SelectChip(6);
  bLoad = 0;
  uint32_t v = 99;
  double r[7] = {};
  EXPECT_EQ(SetRowPhase(1), LP_NOT_LOADED);
  EXPECT_EQ(GetRowPhase(&v), LP_NOT_LOADED);
  EXPECT_EQ(GetDefaultRowPhase9929(&v), LP_NOT_LOADED);
  EXPECT_EQ(SetRowDutyRation(1), LP_NOT_LOADED);
  EXPECT_EQ(GetRowDutyRation(r, &v), LP_NOT_LOADED);
  EXPECT_EQ(SetRowOEDelay(1), LP_NOT_LOADED);
  EXPECT_EQ(GetRowOEDelay(&v), LP_NOT_LOADED);
  EXPECT_EQ(SetRowDurbel(1), LP_NOT_LOADED);
  EXPECT_EQ(GetRowDurbel(&v), LP_NOT_LOADED);
  EXPECT_EQ(GetRowReverseFlag(&v), LP_NOT_LOADED);
  EXPECT_EQ(v, 99u);
  bLoad = 1;
  EXPECT_EQ(GetRowPhase(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetDefaultRowPhase9929(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetRowDutyRation(r, nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetRowOEDelay(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetRowDurbel(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetRowReverseFlag(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

}  // namespace
}  // namespace lp
