// Open detection: the support query, the per-colour setter and getter on every chip family
// (switch values, level limits, colour order and MPad rotations), the override file of the
// 9958 family, chip 20's words and re-planning, and the one-level interface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/column/column_setting_support.h"
#include "core/colour_order.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "regfields/reg_fields_9832.h"
#include "regfields/reg_fields_9937.h"
#include "regfields/reg_fields_9950.h"
#include "regfields/reg_fields_9953.h"
#include "regfields/reg_fields_9958.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::FieldOf;
using test::SelectChip;

// Holds the five outputs of GetOpenDetectionNew in argument order. Each starts at 99, which no
// test here expects as a real answer, so a field still at 99 was not written.
// ChipsWithoutDetection relies on this when it compares with a plain Five{}.
struct Five {
  uint32_t detect = 99, moduleSwitch = 99, r = 99, g = 99, b = 99;
  bool operator==(const Five&) const = default;
};

// Uses EXPECT, not ASSERT, so the values come back even when the status is wrong. On chip 20 the
// call has side effects: the getter refreshes the cached mode and levels from the words.
Five Read() {
  Five f;
  EXPECT_EQ(GetOpenDetectionNew(&f.detect, &f.moduleSwitch, &f.r, &f.g, &f.b), LP_OK);
  return f;
}

// A mismatch is reported at these lines and not at the caller's, so loops over chips add a
// SCOPED_TRACE to tell the rounds apart.
void ExpectTriple(const RegFieldTriple& t, uint32_t a, uint32_t b, uint32_t c) {
  EXPECT_EQ(t.v[0], a);
  EXPECT_EQ(t.v[1], b);
  EXPECT_EQ(t.v[2], c);
}

// Section bases whose remapping window is empty, so every field stays in its own word.
void PlainBases() {
  // The level words of chips 8, 12 and 17 are counted from this base: offset 88 gives word 126 +
  // 88 = 214, offset 80 gives word 206.
  ICREGADDR = 126;
  BLACKADDR = 262;
  ZQ9737ADDR = 198;
}

// Puts the inputs of the field-map setters at known values. It resets the colour order and clears
// the MPad word, so a test that wants another order or a pad must set it after this call.
void SelectFieldMapChip(uint32_t chip, uint32_t is9950 = 0) {
  SelectChip(chip);
  m_n9950 = is9950;
  m_nRGBSeq = 0;
  m_nColsPerChip = 16;
  SetMainWord(1003, 0);  // MPad off
}

// Writes the whole word as 4, replacing what it held. Call it after SelectFieldMapChip, which
// clears the same word.
void SetPad2() { SetMainWord(1003, 1u << 2); }

// ---- Statuses

TEST(OpenDetection, WithoutAnImageEveryExportAnswers5AndNullPointersGive6) {
  SelectChip(20);
  bLoad = 0;
  uint32_t a = 0, b = 0, c = 0, d = 0, e = 0;
  EXPECT_EQ(GetOpenDetectionSupport(&a, &b), LP_NOT_LOADED);
  EXPECT_EQ(SetOpenDetectionNew(0, 1, 1, 1, 1), LP_NOT_LOADED);
  EXPECT_EQ(GetOpenDetectionNew(&a, &b, &c, &d, &e), LP_NOT_LOADED);
  EXPECT_EQ(SetOpenDetection(0, 1, 1), LP_NOT_LOADED);
  EXPECT_EQ(GetOpenDetection(&a, &b, &c), LP_NOT_LOADED);
  // The load test comes before the image is marked as changed, so the refused setters leave this
  // flag at 1.
  EXPECT_EQ(bUnchangedSinceLoad, 1u);

  bLoad = 1;
  // The word holds mode 2 while the cache below holds 0. A getter that read the word before
  // testing its pointers would leave 2 in the cache.
  SetRegField(959, 7, 8, 2, 0, 0);
  m_nOpenDetect9931 = 0;
  EXPECT_EQ(GetOpenDetectionSupport(nullptr, &b), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetOpenDetectionNew(&a, &b, &c, &d, nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetOpenDetection(&a, nullptr, &c), LP_OUT_OF_RANGE);
  EXPECT_EQ(m_nOpenDetect9931, 0u);  // nothing read before the pointer test
}

TEST(OpenDetection, ChipsWithoutDetection) {
  for (uint32_t chip : {4u, 5u, 9u, 13u, 99u}) {
    SCOPED_TRACE(chip);
    SelectChip(chip);
    // A copy of all main words shows that both setters answer LP_OK on these chips without storing
    // anything.
    const std::vector<uint16_t> before(usMain, usMain + kMainWords);
    EXPECT_EQ(SetOpenDetectionNew(1, 1, 3, 3, 3), LP_OK);
    EXPECT_EQ(bUnchangedSinceLoad, 0u);  // every call marks the image changed
    EXPECT_EQ(Read(), Five{});           // the outputs stay
    EXPECT_EQ(SetOpenDetection(1, 1, 3), LP_OK);
    uint32_t a = 9, b = 9, c = 9;
    // The two getters differ here: the five-output one answers LP_OK and leaves its outputs alone,
    // while this one refuses. The sum 27 means that all three nines are still in place.
    EXPECT_EQ(GetOpenDetection(&a, &b, &c), LP_NOT_FOR_CHIP);
    EXPECT_EQ(a + b + c, 27u);
    EXPECT_EQ(std::vector<uint16_t>(usMain, usMain + kMainWords), before);
  }
}

// ---- The support query

TEST(OpenDetectionSupport, ByChipAndTheSelectedCandidate) {
  uint32_t supported = 9, flag = 9;
  m_nRefreshRateNum = 1;
  m_nDefaultIndex = 0;
  // One candidate is selected, and its record is edited in place below. The fields a chip looks at
  // decide the flag, so each chip gets its own mode filled in first.
  RefreshRatePara& c = m_RefreshRateList[0];

  SelectChip(12);
  EXPECT_EQ(GetOpenDetectionSupport(&supported, &flag), LP_OK);
  EXPECT_EQ(supported, 1u);
  EXPECT_EQ(flag, 0u);

  SelectChip(20);
  c.Mode9931.nRefreshFields = 4;
  c.Mode9931.nSubFrames = 8;
  // Support ends after 54 scan lines, but the flag does not depend on it: with 4 fields against 8
  // subframes it is 1 at 54 and at 55. Equal counts of 4 then give 0.
  for (uint32_t scan : {54u, 55u}) {
    m_nScanNum = scan;
    EXPECT_EQ(GetOpenDetectionSupport(&supported, &flag), LP_OK);
    EXPECT_EQ(supported, scan == 54 ? 1u : 0u);
    EXPECT_EQ(flag, 1u);
  }
  c.Mode9931.nSubFrames = 4;
  EXPECT_EQ(GetOpenDetectionSupport(&supported, &flag), LP_OK);
  EXPECT_EQ(flag, 0u);

  SelectChip(24);
  c.Mode9937 = {1, 8, 2, 16};
  EXPECT_EQ(GetOpenDetectionSupport(&supported, &flag), LP_OK);
  EXPECT_EQ(supported, 1u);
  EXPECT_EQ(flag, 0u);
  // Just the last number changes, from 16 to 8, and that alone turns the flag on.
  c.Mode9937 = {1, 8, 2, 8};
  EXPECT_EQ(GetOpenDetectionSupport(&supported, &flag), LP_OK);
  EXPECT_EQ(flag, 1u);

  // These chips are not supported and still report the flag, because the plan rows 2 differ from
  // the slot rows 4. A caller must read the two outputs separately.
  for (uint32_t chip : {6u, 13u}) {
    SelectChip(chip);
    c.PwmMode.nPlanRows = 2;
    c.PwmMode.nSlotRows = 4;
    EXPECT_EQ(GetOpenDetectionSupport(&supported, &flag), LP_OK);
    EXPECT_EQ(supported, 0u);
    EXPECT_EQ(flag, 1u);
  }
  SelectChip(4, 7);  // the PWM rule holds for chip 4 only at IP version 8
  EXPECT_EQ(GetOpenDetectionSupport(&supported, &flag), LP_OK);
  EXPECT_EQ(flag, 0u);
  // The record still holds rows 2 and 4 from the loop, so the IP version alone moves the flag from
  // 0 at version 7 to 1 at version 8.
  SelectChip(4, 8);
  EXPECT_EQ(GetOpenDetectionSupport(&supported, &flag), LP_OK);
  EXPECT_EQ(flag, 1u);

  // A stale index names no candidate: a zeroed record, no fit test.
  SelectChip(20);
  m_nScanNum = 16;
  c.Mode9931.nSubFrames = 8;
  // With one candidate, index 1 is past the end. The record at index 0 has 4 fields against 8
  // subframes and would give flag 1, so the expected 0 shows that it is not used.
  m_nDefaultIndex = 1;
  EXPECT_EQ(GetOpenDetectionSupport(&supported, &flag), LP_OK);
  EXPECT_EQ(supported, 1u);
  EXPECT_EQ(flag, 0u);
  SelectChip(33);
  EXPECT_EQ(GetOpenDetectionSupport(&supported, &flag), LP_OK);
  EXPECT_EQ(supported, 0u);
  EXPECT_EQ(flag, 0u);
}

// The setters of the field-map chips run the register builders, which look for their override
// files: those tests run in a sandbox.
class OpenDetectionSandboxTest : public test::SandboxTest {};

// The 9958 family switches on with 7 while the selected mode passes the fit test with the
// alternative scan limit, else with 3; off is 0.
TEST_F(OpenDetectionSandboxTest, Chip28SwitchValueFollowsTheFitTest) {
  iniDLL6619(28);
  ASSERT_EQ(test::Load(test::Image9958()), LP_OK);
  // The test reads the record at m_nDefaultIndex below, which means nothing without a candidate,
  // so it stops here if planning found none.
  ASSERT_GT(m_nRefreshRateNum, 0u);
  uint32_t supported = 9, flag = 9;
  ASSERT_EQ(GetOpenDetectionSupport(&supported, &flag), LP_OK);
  ASSERT_EQ(supported, 1u);
  const OeModeDesc9958& d = m_RefreshRateList[m_nDefaultIndex].Oe9958;
  // The expected flag comes from the loaded record itself: 1 when refreshmul and subfrgs differ, 0
  // when they are equal.
  EXPECT_EQ(flag, d.refreshmul != d.subfrgs ? 1u : 0u);

  EXPECT_EQ(SetOpenDetectionNew(0, 1, 1, 2, 3), LP_OK);
  // The request says 1 but the triple holds 7. The getter turns the stored 7, and the 3 further
  // down, back into a plain 1.
  ExpectTriple(P_OPEN58, 7, 7, 7);
  const Five on = Read();
  EXPECT_EQ(on, (Five{0, 1, 1, 2, 3}));

  m_nScanNum = 1000;  // beyond every scan limit: does not fit
  EXPECT_EQ(SetOpenDetectionNew(0, 1, 1, 2, 3), LP_OK);
  ExpectTriple(P_OPEN58, 3, 3, 3);
  EXPECT_EQ(Read().moduleSwitch, 1u);
  m_nRefreshRateNum = 0;  // no candidate: no fit either
  EXPECT_EQ(SetOpenDetectionNew(0, 1, 1, 2, 3), LP_OK);
  ExpectTriple(P_OPEN58, 3, 3, 3);

  EXPECT_EQ(SetOpenDetectionNew(0, 0, 1, 2, 3), LP_OK);
  ExpectTriple(P_OPEN58, 0, 0, 0);
  EXPECT_EQ(Read().moduleSwitch, 0u);
}

// "9958open.txt" replaces the switch and the three level triples after the register build.
TEST_F(OpenDetectionSandboxTest, Chip28OverrideFile) {
  SelectFieldMapChip(28);
  // Set after the chip is selected. The string carries its final slash, like the folder that
  // iniDLL6619 stores.
  m_strAppFolder = sandbox_.Dir().string() + "/";
  sandbox_.WriteFile("9958open.txt", "1 1 1\n2 2 2\n3 3 3\n4 4 4\n");
  // The request is off with level 5, and neither survives: the file's first row becomes the switch
  // and the next three rows the level triples. Each row has its own number, so a mixed-up row
  // would show.
  EXPECT_EQ(SetOpenDetectionNew(0, 0, 5, 5, 5), LP_OK);
  ExpectTriple(P_OPEN58, 1, 1, 1);
  ExpectTriple(V_DET0, 2, 2, 2);
  ExpectTriple(V_DET1, 3, 3, 3);
  ExpectTriple(V_DET2, 4, 4, 4);

  // Values are taken as read, without the level limit; the first that does not read keeps
  // its field and every later one.
  sandbox_.WriteFile("9958open.txt", "9 8\n20 x 1\n");
  EXPECT_EQ(SetOpenDetectionNew(0, 1, 5, 6, 7), LP_OK);
  EXPECT_EQ(P_OPEN58.v[0], 9u);
  EXPECT_EQ(P_OPEN58.v[1], 8u);
  // Numbers are read across line ends: 9 and 8 come from the first line and 20 from the second,
  // completing the switch triple. Reading stops at the x, so the 1 behind it is not used and the
  // levels keep the requested 5, 6, 7.
  EXPECT_EQ(P_OPEN58.v[2], 20u);
  ExpectTriple(V_DET0, 5, 6, 7);
  ExpectTriple(V_DET1, 5, 6, 7);
  ExpectTriple(V_DET2, 5, 6, 7);
}

// ---- The field-map chips without MPad

struct FieldMapCase {
  const char* name;
  uint32_t chip, is9950;
  // Points at the global triple the setter writes, so the test can look at the result after the
  // call.
  RegFieldTriple* moduleSwitch;
  // The values stored for on and off. Off is not 0 on every chip: chip 36 as 6853 stores 30 for on
  // and 1 for off.
  uint32_t on, off;
  // Without MPad the three triples receive the same levels, so one expectation serves them all.
  RegFieldTriple* levels[3];
  bool reordered;  // the levels are stored in colour order
};

class FieldMapOpenTest : public test::SandboxTest,
                         public ::testing::WithParamInterface<FieldMapCase> {};

TEST_P(FieldMapOpenTest, StoresSwitchAndLevelsInEveryTriple) {
  const FieldMapCase& c = GetParam();
  SelectFieldMapChip(c.chip, c.is9950);
  // Must follow SelectFieldMapChip, which sets the order back to 0.
  m_nRGBSeq = 1;
  uint16_t o[3] = {};
  // The expected words start from 7, the limited level, not from the requested 9. They come from
  // the library's own reordering, so the test checks that the setter applies it, not which
  // permutation it is.
  ReorderRgbWords(7, 2, 3, &o[0], &o[1], &o[2]);
  // If order 1 left red in place, a chip that reorders could look the same as one that does not,
  // and the reordered column would prove nothing.
  ASSERT_NE(o[0], 7u);  // order 1 is no identity

  EXPECT_EQ(SetOpenDetectionNew(0, 1, 9, 2, 3), LP_OK);  // 9: cut to 7
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  ExpectTriple(*c.moduleSwitch, c.on, c.on, c.on);
  for (const RegFieldTriple* t : c.levels) {
    if (c.reordered) ExpectTriple(*t, o[0], o[1], o[2]);
    else ExpectTriple(*t, 7, 2, 3);
  }
  // The levels come back in the caller's order on both kinds of chip, so the getter has to undo
  // the colour order where the setter applied it.
  EXPECT_EQ(Read(), (Five{0, 1, 7, 2, 3}));

  EXPECT_EQ(SetOpenDetectionNew(0, 0, -4, 0, 1), LP_OK);  // a negative level stores 0
  ExpectTriple(*c.moduleSwitch, c.off, c.off, c.off);
  // The levels 0, 0, 1 add up to 1 in whatever order they are stored, so this line holds for the
  // reordered chip too.
  EXPECT_EQ(c.levels[0]->v[0] + c.levels[0]->v[1] + c.levels[0]->v[2], 1u);
  EXPECT_EQ(Read().moduleSwitch, 0u);
}

// Every row has is9950 at 0, which makes chip 36 act as the 6853; the 9950 stores other values and
// has its own test. Chips 28 and 31 expect 3 because this setup loads no image and so the mode
// does not pass the fit test.
const FieldMapCase kFieldMapCases[] = {
    {"Chip33", 33, 0, &P_OPEN_9953, 1, 0, {&V_DET_0_9953, &V_DET_1_9953, &V_DET_2_9953}, false},
    {"Chip36As6853",
     36,
     0,
     &P_OPEN_9953,
     30,
     1,
     {&V_DET_0_9953, &V_DET_1_9953, &V_DET_2_9953},
     true},
    {"Chip28", 28, 0, &P_OPEN58, 3, 0, {&V_DET0, &V_DET1, &V_DET2}, false},
    {"Chip31", 31, 0, &P_OPEN58, 3, 0, {&V_DET0, &V_DET1, &V_DET2}, false},
    {"Chip24", 24, 0, &P_OPEN, 1, 0, {&V_DET_OPEN, &V_DET1_OPEN, &V_DET2_OPEN}, false},
};

INSTANTIATE_TEST_SUITE_P(Chips, FieldMapOpenTest, ::testing::ValuesIn(kFieldMapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenDetectionSandboxTest, SwitchReadBackOf6853And9937) {
  SelectFieldMapChip(36);
  // Off is stored as 1 on this chip, so a non-zero word does not yet mean on: 0 and 1 read as off,
  // 2 and 30 as on. Only the first element is set, so it decides the answer.
  for (uint32_t stored : {0u, 1u, 2u, 30u}) {
    P_OPEN_9953 = {{stored, 0, 0}};
    EXPECT_EQ(Read().moduleSwitch, stored > 1 ? 1u : 0u) << stored;
  }
  SelectFieldMapChip(24);
  P_OPEN = {{5, 0, 0}};  // the stored switch as it is
  EXPECT_EQ(Read().moduleSwitch, 5u);
  EXPECT_EQ(SetOpenDetectionNew(0, 3, 0, 0, 0), LP_OK);  // one bit
  ExpectTriple(P_OPEN, 1, 1, 1);
  // A negative switch is limited to 0 and not masked to its lowest bit, which would have given 1.
  EXPECT_EQ(SetOpenDetectionNew(0, -1, 0, 0, 0), LP_OK);
  ExpectTriple(P_OPEN, 0, 0, 0);
}

// ---- MPad rotations

TEST_F(OpenDetectionSandboxTest, PadRotationsOfThe9958And9953Families) {
  struct Case {
    uint32_t chip;
    // The triple that keeps the colour order, the one moved on by one colour, and the one moved
    // back by one. Levels 1, 2, 3 become 2, 3, 1 in next and 3, 1, 2 in prev.
    RegFieldTriple *same, *next, *prev;
  };
  for (const Case& c :
       {Case{28, &V_DET1, &V_DET2, &V_DET0}, Case{33, &V_DET_1_9953, &V_DET_2_9953, &V_DET_0_9953},
        Case{36, &V_DET_1_9953, &V_DET_2_9953, &V_DET_0_9953}}) {
    SCOPED_TRACE(c.chip);
    SelectFieldMapChip(c.chip);
    SetPad2();
    EXPECT_EQ(SetOpenDetectionNew(0, 1, 1, 2, 3), LP_OK);
    ExpectTriple(*c.same, 1, 2, 3);
    ExpectTriple(*c.next, 2, 3, 1);
    ExpectTriple(*c.prev, 3, 1, 2);
  }
  // The rotation starts from the colour order.
  SelectFieldMapChip(28);
  SetPad2();
  m_nRGBSeq = 1;
  uint16_t o[3] = {};
  ReorderRgbWords(1, 2, 3, &o[0], &o[1], &o[2]);
  // Both triples are checked against the reordered words o, so the colour order is applied first
  // and the pad rotation works on its result.
  EXPECT_EQ(SetOpenDetectionNew(0, 1, 1, 2, 3), LP_OK);
  ExpectTriple(V_DET1, o[0], o[1], o[2]);
  ExpectTriple(V_DET2, o[1], o[2], o[0]);
}

TEST_F(OpenDetectionSandboxTest, Chip24RotatesOnlyAsAnAliasAndByTheHubBoard) {
  SelectFieldMapChip(24);
  SetPad2();
  m_nAlias29 = 0;
  m_nAlias25 = 0;
  EXPECT_EQ(SetOpenDetectionNew(0, 1, 1, 2, 3), LP_OK);
  // The pad is set, yet the levels are in plain order. A rotation would show here on either hub
  // board, as 2, 3, 1 or as 3, 1, 2.
  ExpectTriple(V_DET1_OPEN, 1, 2, 3);

  // One alias flag is enough to turn the rotation on; m_nAlias25 stays 0.
  m_nAlias29 = 1;
  m_nRGBSeq = 1;
  uint16_t o[3] = {};
  ReorderRgbWords(1, 2, 3, &o[0], &o[1], &o[2]);
  for (uint32_t board : {0u, 1u}) {
    SCOPED_TRACE(board);
    m_nHubBoardFlag = board;
    EXPECT_EQ(SetOpenDetectionNew(0, 1, 1, 2, 3), LP_OK);
    ExpectTriple(V_DET_OPEN, o[0], o[1], o[2]);
    // The board flag swaps the two rotated triples. V_DET_OPEN is the unrotated one here, whereas
    // the 9958 and 9953 families keep their middle triple unrotated.
    const RegFieldTriple& next = board == 0 ? V_DET1_OPEN : V_DET2_OPEN;
    const RegFieldTriple& prev = board == 0 ? V_DET2_OPEN : V_DET1_OPEN;
    ExpectTriple(next, o[1], o[2], o[0]);
    ExpectTriple(prev, o[2], o[0], o[1]);
    EXPECT_EQ(Read(), (Five{0, 1, 1, 2, 3}));  // restored from the colour order
  }
  m_nHubBoardFlag = 0;
}

// ---- Chip 22 and the 9950

TEST_F(OpenDetectionSandboxTest, Chip22SingleFields) {
  SelectFieldMapChip(22);
  // This chip has one field per colour instead of triples. Level 8 is cut to 7 and -1 to 0, and
  // the detect request of 1 is not kept: the getter reports 0.
  EXPECT_EQ(SetOpenDetectionNew(1, 1, 8, 7, -1), LP_OK);
  EXPECT_EQ(reg9832::P_OPEN, 1u);
  EXPECT_EQ(reg9832::V_DET_OPEN_R, 7u);
  EXPECT_EQ(reg9832::V_DET_OPEN_G, 7u);
  EXPECT_EQ(reg9832::V_DET_OPEN_B, 0u);
  EXPECT_EQ(Read(), (Five{0, 1, 7, 7, 0}));
}

TEST_F(OpenDetectionSandboxTest, The9950StoresSixOrFourAndReadsSixOrTwoAsOn) {
  SelectFieldMapChip(36, 1);
  m_nRGBSeq = 1;
  uint16_t o[3] = {};
  ReorderRgbWords(9, 2, 3, &o[0], &o[1], &o[2]);
  EXPECT_EQ(SetOpenDetectionNew(0, 1, 9, 2, 3), LP_OK);  // no limit of 7 here
  ExpectTriple(ZQ9950_P_OPEN20, 6, 6, 6);
  ExpectTriple(ZQ9950_P_OPEN43, 3, 3, 3);
  ExpectTriple(ZQ9950_V_DET, o[0], o[1], o[2]);
  // The first output is 3 although 0 was requested, so it is not the request handed back. The
  // level 9 returns uncut and in the caller's order.
  EXPECT_EQ(Read(), (Five{3, 1, 9, 2, 3}));
  EXPECT_EQ(SetOpenDetectionNew(0, 0, 9, 2, 3), LP_OK);
  ExpectTriple(ZQ9950_P_OPEN20, 4, 4, 4);
  EXPECT_EQ(Read().moduleSwitch, 0u);
  // The setter stores 6 or 4 in this test, so 2 has to be put in by hand to show that it also
  // reads as on.
  ZQ9950_P_OPEN20 = {{2, 2, 2}};
  EXPECT_EQ(Read().moduleSwitch, 1u);
}

// ---- Chip 20

TEST(OpenDetection9931, WordsOfModeAndLevels) {
  SelectChip(20);
  PlainBases();
  m_nScanNum = 16;
  // The setter compares the request with these caches and skips an equal one. Clearing them makes
  // sure that the first call really writes.
  m_nOpenDetect9931 = 0;
  m_nOpenLevelR = m_nOpenLevelG = m_nOpenLevelB = 0;
  EXPECT_EQ(SetOpenDetectionNew(0, 1, 5, 0, 7), LP_OK);
  EXPECT_EQ(m_nOpenDetect9931, 2u);
  EXPECT_EQ(FieldOf(959, 7, 8), 2u);
  // A level is split: its low two bits go to word 962 and its third bit to word 956. Red 5 is 101
  // in binary and stores 1 here plus bit 10; green 0 stores nothing; blue 7 stores 3 plus bit 12.
  EXPECT_EQ(FieldOf(962, 0, 1), 1u);
  EXPECT_EQ(FieldOf(962, 2, 3), 0u);
  EXPECT_EQ(FieldOf(962, 4, 5), 3u);
  EXPECT_EQ(FieldOf(956, 10, 12), 5u);  // bits 10 and 12
  EXPECT_EQ(Read(), (Five{1, 1, 5, 0, 7}));

  // An unchanged request writes nothing, and still marks the image changed.
  SetMainWord(962, 0);
  // The word was cleared behind the setter's back. It stays 0 after the same request, because the
  // setter looks at the caches and not at the words.
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetOpenDetectionNew(0, 1, 5, 0, 7), LP_OK);
  EXPECT_EQ(MainWord(962), 0u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);

  // The getter refreshes the caches from the words; mode 0 with no levels reports "on".
  SetMainWord(959, 0);
  SetMainWord(956, 0);
  EXPECT_EQ(Read(), (Five{1, 1, 0, 0, 0}));
  EXPECT_EQ(m_nOpenDetect9931, 0u);
  // Green gets level 2 while the mode is still 0. With a level present, mode 0 reads as off,
  // unlike the case before, where all levels were 0.
  SetRegField(962, 2, 3, 2, 0, 0);
  EXPECT_EQ(Read(), (Five{1, 0, 0, 2, 0}));
  EXPECT_EQ(m_nOpenLevelG, 2u);
}

TEST(OpenDetection9931, MoreThan54ScanLinesRefuseBothSetters) {
  SelectChip(20);
  PlainBases();
  // One line above the limit of 54. Both setters must refuse before they touch the cached mode or
  // the words.
  m_nScanNum = 55;
  m_nOpenDetect9931 = 0;
  const std::vector<uint16_t> before(usMain, usMain + kMainWords);
  EXPECT_EQ(SetOpenDetectionNew(0, 1, 1, 1, 1), LP_NOT_FOR_CHIP);
  EXPECT_EQ(SetOpenDetection(0, 1, 1), LP_NOT_FOR_CHIP);
  EXPECT_EQ(m_nOpenDetect9931, 0u);
  EXPECT_EQ(std::vector<uint16_t>(usMain, usMain + kMainWords), before);
}

class OpenDetection9931Test : public test::SandboxTest {
 protected:
  // The one-level setter plans the timing again when it switches, so these tests need a real image
  // with candidates. They also need detection off at the start, or the first call would not be a
  // switch.
  void SetUp() override {
    iniDLL6619(20);
    ASSERT_EQ(test::Load(test::OlderImage(20, 0)), LP_OK);
    ASSERT_GT(m_nRefreshRateNum, 0u);
    ASSERT_EQ(m_nOpenDetect9931, 0u);
  }
};

TEST_F(OpenDetection9931Test, OneLevelSwitchesOnAndOffWithARePlan) {
  EXPECT_EQ(SetOpenDetection(0, 1, 6), LP_OK);
  EXPECT_EQ(m_nOpenDetect9931, 2u);
  EXPECT_GT(m_nRefreshRateNum, 0u);
  EXPECT_EQ(FieldOf(959, 7, 8), 2u);
  // The cache keeps the level as given, 6, while each two-bit field holds at most 3. They differ
  // until a getter runs and refreshes the cache from the words.
  EXPECT_EQ(m_nOpenLevelB, 6u);
  for (int32_t c = 0; c < 3; ++c) EXPECT_EQ(FieldOf(962, 2 * c, 2 * c + 1), 3u);  // at most 3
  uint32_t a = 9, b = 9, c = 9;
  EXPECT_EQ(GetOpenDetection(&a, &b, &c), LP_OK);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 1u);
  EXPECT_EQ(c, 3u);
  EXPECT_EQ(m_nOpenLevelR, 3u);  // refreshed from the word

  // Already on: the level alone changes.
  EXPECT_EQ(SetOpenDetection(0, 1, 1), LP_OK);
  EXPECT_EQ(FieldOf(962, 0, 1), 1u);
  EXPECT_EQ(m_nOpenDetect9931, 2u);

  EXPECT_EQ(SetOpenDetection(0, 0, 1), LP_OK);
  EXPECT_EQ(m_nOpenDetect9931, 0u);
  EXPECT_EQ(FieldOf(959, 7, 8), 0u);
  EXPECT_GT(m_nRefreshRateNum, 0u);
  EXPECT_EQ(GetOpenDetection(&a, &b, &c), LP_OK);
  EXPECT_EQ(b, 0u);
}

TEST_F(OpenDetection9931Test, SwitchingOnWithoutTimingSwitchesOffAgain) {
  m_nSysClock = 0;  // no timing fits
  // 0x15 is level 1 in each of the three two-bit fields. Level 2 would have made it 0x2A, so
  // finding 0x15 afterwards shows that a failed switch-on leaves the levels alone and takes back
  // just the mode.
  SetMainWord(962, 0x15);
  EXPECT_EQ(SetOpenDetection(0, 1, 2), LP_NOT_FOR_CHIP);
  EXPECT_EQ(m_nOpenDetect9931, 0u);
  EXPECT_EQ(FieldOf(959, 7, 8), 0u);
  EXPECT_EQ(MainWord(962), 0x15u);
}

// ---- Chips 8, 12, 17

class DriverChipOpenTest : public ::testing::Test {
 protected:
  void SetUp() override { PlainBases(); }
};

TEST_F(DriverChipOpenTest, DetectFlagFlipsOnEverySwitchOnWithDetect) {
  SelectChip(12);
  m_nRGBSeq = 0;
  SetRegField(19, 15, 15, 0, 0, 0);
  EXPECT_EQ(SetOpenDetectionNew(1, 1, 4, 5, 40), LP_OK);
  EXPECT_EQ(FieldOf(19, 15, 15), 1u);
  EXPECT_EQ(FieldOf(47, 0, 0), 1u);
  EXPECT_EQ(Read(), (Five{1, 1, 4, 5, 31}));
  // The same request a second time turns the flag from 1 back to 0, so repeating a call is not
  // neutral on this chip. The getter reports the flag's present state, not what was asked for.
  EXPECT_EQ(SetOpenDetectionNew(1, 1, 4, 5, 40), LP_OK);
  EXPECT_EQ(FieldOf(19, 15, 15), 0u);
  EXPECT_EQ(Read().detect, 0u);
  EXPECT_EQ(SetOpenDetectionNew(1, 2, 4, 5, 6), LP_OK);  // switch 2: on, no flip
  EXPECT_EQ(FieldOf(19, 15, 15), 0u);
  EXPECT_EQ(FieldOf(47, 0, 0), 1u);
}

struct DriverCase {
  const char* name;
  uint32_t chip, version, rowType;
  int32_t offset;  // first level word from ICREGADDR
  // One word then serves all three colours, and it takes the red level.
  bool oneWord;
};

class DriverChipLevelsTest : public ::testing::TestWithParam<DriverCase> {
 protected:
  void SetUp() override { PlainBases(); }
};

TEST_P(DriverChipLevelsTest, LevelsInColourOrderWithTheirCopies) {
  const DriverCase& c = GetParam();
  SelectChip(c.chip, c.version, c.rowType);
  m_nRGBSeq = 2;
  SetMainWord(int64_t{ICREGADDR} + c.offset, 0xFFE0);  // the other bits stay
  EXPECT_EQ(SetOpenDetectionNew(0, 1, 1, 2, 3), LP_OK);
  uint16_t o[3] = {};
  ReorderRgbWords(1, 2, 3, &o[0], &o[1], &o[2]);
  const int32_t words = c.oneWord ? 1 : 3;
  for (int32_t k = 0; k < 3; ++k) {
    const int64_t word = int64_t{ICREGADDR} + c.offset + k;
    // In a one-word layout the first word holds red's 1 and the other two stay 0. Otherwise each
    // word holds its level in colour order.
    const uint32_t expected = k >= words ? 0u : c.oneWord ? 1u : o[k];
    EXPECT_EQ(test::RawBits(word, 0, 4), expected) << k;
    // Words 924 to 926 mirror the full level words, upper bits included: with one word, both hold
    // 0xFFE0 + 1 = 0xFFE1.
    EXPECT_EQ(MainWord(924 + k), k < words ? MainWord(word) : 0u) << k;
  }
  EXPECT_EQ(MainWord(int64_t{ICREGADDR} + c.offset) & 0xFFE0u, 0xFFE0u);
  const Five f = Read();
  if (c.oneWord) EXPECT_EQ(f, (Five{0, 1, 1, 1, 1}));
  else EXPECT_EQ(f, (Five{0, 1, 1, 2, 3}));

  uint32_t a = 9, b = 9, l = 9;
  EXPECT_EQ(GetOpenDetection(&a, &b, &l), LP_OK);
  EXPECT_EQ(b, 1u);
  // This getter returns the first level word as stored and does not undo the colour order, so the
  // result is o[0] and not always red's 1.
  EXPECT_EQ(l, c.oneWord ? 1u : o[0]);

  // The one-level interface: the level in every word, no colour order.
  EXPECT_EQ(SetOpenDetection(0, 0, 33), LP_OK);
  for (int32_t k = 0; k < words; ++k) {
    EXPECT_EQ(test::RawBits(int64_t{ICREGADDR} + c.offset + k, 0, 4), 31u) << k;
  }
  EXPECT_EQ(FieldOf(47, 0, 0), 0u);
}

const DriverCase kDriverCases[] = {
    {"Chip12", 12, 0, 0, 88, false},         {"Chip12Type2", 12, 0, 2, 88, true},
    {"Chip8Version10", 8, 10, 0, 80, false}, {"Chip17Version11Type10", 17, 11, 10, 80, true},
    {"Chip17", 17, 0, 0, 88, false},
};

INSTANTIATE_TEST_SUITE_P(Chips, DriverChipLevelsTest, ::testing::ValuesIn(kDriverCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriverChipOpenTest, Chip17Bit4WordsTakeTheInvertedSwitch) {
  // Row type 0 has the inverted switch in all three words, row type 11 just in word 316. Switched
  // off gives a 1 there, switched on a 0.
  for (uint32_t rowType : {0u, 11u}) {
    SCOPED_TRACE(rowType);
    SelectChip(17, 0, rowType);
    for (int64_t w : {316, 317, 318}) SetMainWord(w, 0);
    EXPECT_EQ(SetOpenDetectionNew(0, 0, 0, 0, 0), LP_OK);
    EXPECT_EQ(FieldOf(316, 4, 4), 1u);
    EXPECT_EQ(FieldOf(317, 4, 4), rowType == 0 ? 1u : 0u);
    EXPECT_EQ(FieldOf(318, 4, 4), rowType == 0 ? 1u : 0u);
    EXPECT_EQ(SetOpenDetectionNew(0, 5, 0, 0, 0), LP_OK);  // on: a switch above 1 is 1
    EXPECT_EQ(FieldOf(316, 4, 4), 0u);
    EXPECT_EQ(FieldOf(47, 0, 0), 1u);
  }
}

// ---- The one-level getter of chips 6, 7, 11

TEST(OpenDetection, OneLevelGetterOfChips6To11) {
  // At version 12 each output comes from its own word, so the three fields get different numbers.
  // The 5 in word 931 is for chip 11 and must not show up here.
  SelectChip(7, 12);
  SetRegField(930, 10, 11, 1, 0, 0);
  SetRegField(932, 10, 11, 2, 0, 0);
  SetRegField(934, 10, 11, 3, 0, 0);
  SetRegField(931, 1, 3, 5, 0, 0);
  uint32_t a = 9, b = 9, c = 9;
  EXPECT_EQ(GetOpenDetection(&a, &b, &c), LP_OK);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 2u);
  EXPECT_EQ(c, 3u);
  // SelectChip keeps the main words, so the 5 stored above is still there to be read, now as the
  // first output.
  SelectChip(11, 0);
  EXPECT_EQ(GetOpenDetection(&a, &b, &c), LP_OK);
  EXPECT_EQ(a, 5u);
  EXPECT_EQ(b, 0u);
  SelectChip(6);
  EXPECT_EQ(GetOpenDetection(&a, &b, &c), LP_OK);
  // Chip 6 writes zeros to its outputs and answers LP_OK, whereas the chips without detection
  // refuse and leave them alone.
  EXPECT_EQ(a + b + c, 0u);
  // Chips 6, 7, 11 take no setting.
  const std::vector<uint16_t> before(usMain, usMain + kMainWords);
  EXPECT_EQ(SetOpenDetection(1, 1, 3), LP_OK);
  EXPECT_EQ(std::vector<uint16_t>(usMain, usMain + kMainWords), before);
}

}  // namespace
}  // namespace lp
