// The MPad reader: the three 2-bit values of word 1003 and nothing of its other bits. The MPad
// setter: its checks, the re-application of the dependent settings on the 9958 family and the
// field-map chips, the 9937 current words, the 16-to-16 toggle, the driver-register patterns and
// the shift-length mode of the older chips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/column/column_setting_support.h"
#include "core/image.h"
#include "core/state.h"
#include "drivers/state.h"
#include "ledparam.h"
#include "regfields/reg_field_table.h"
#include "regfields/reg_fields_9937.h"
#include "regfields/reg_fields_9958.h"

namespace lp {
namespace {

// Sets and reads the three 2-bit MPad values in word 1003, then checks the side effects of SetMPad
// on other settings, chip by chip. The tests plant an old code in word 1003, call the setter and
// compare words, globals and field-map triples, because many effects depend on how the old and new
// code differ, above all in green. MPad starts at 9, outside the 2-bit range, so an output left
// unwritten is visible. SetMPad9937Test builds on SetMPadTest and adds the current-word block for
// chip 24.
struct MPad {
  uint32_t r = 9, g = 9, b = 9;
  bool operator==(const MPad&) const = default;
};

TEST(MPadTest, ReadsBitsZeroToFiveOnly) {
  nchipID = 20;
  bLoad = 1;
  MPad m;
  SetMainWord(1003, 0x002D);
  EXPECT_EQ(GetMPad(&m.r, &m.g, &m.b), LP_OK);
  // 0x2D is 10 11 01 in pairs: red 1 in bits 0..1, green 3 in bits 2..3, blue 2 in bits 4..5.
  EXPECT_EQ(m, (MPad{1, 3, 2}));
  SetMainWord(1003, 0xFFC0);
  EXPECT_EQ(GetMPad(&m.r, &m.g, &m.b), LP_OK);
  EXPECT_EQ(m, (MPad{0, 0, 0}));
}

TEST(MPadTest, NeedsAnImageAndThreeOutputs) {
  nchipID = 6;
  SetMainWord(1003, 0x003F);
  MPad m;
  EXPECT_EQ(GetMPad(&m.r, &m.g, &m.b), LP_NOT_LOADED);
  EXPECT_EQ(m, MPad{});
  bLoad = 1;
  EXPECT_EQ(GetMPad(&m.r, nullptr, &m.b), LP_OUT_OF_RANGE);
  EXPECT_EQ(m, MPad{});
}

// ---- SetMPad

using test::FieldOf;
using test::RawBits;
using test::SelectChip;
using test::Triple;

MPad StoredMPad() {
  MPad m;
  EXPECT_EQ(GetMPad(&m.r, &m.g, &m.b), LP_OK);
  return m;
}

Triple Of(const RegFieldTriple& f) { return {f.v[0], f.v[1], f.v[2]}; }

std::vector<uint16_t> Image() { return std::vector<uint16_t>(usMain, usMain + kMainWords); }

// Word indices whose content differs between two images.
std::vector<int64_t> ChangedWords(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
  std::vector<int64_t> out;
  for (size_t k = 0; k < a.size(); ++k) {
    if (a[k] != b[k]) out.push_back(static_cast<int64_t>(k));
  }
  return out;
}

class SetMPadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_nRGBSeq = 0;
    m_nColsPerChip = 16;
  }
};

TEST_F(SetMPadTest, StatusChecksComeFirst) {
  SelectChip(7, 0, 6);
  bLoad = 0;
  EXPECT_EQ(SetMPad(1, 1, 1), LP_NOT_LOADED);
  bLoad = 1;
  SetMainWord(1003, 0xFFC0);
  const std::vector<uint16_t> before = Image();
  const uint32_t bad[][3] = {{4, 0, 0}, {0, 0xFFFFFFFFu, 0}, {0, 0, 0x80000000u}};
  for (const auto& v : bad) {
    EXPECT_EQ(SetMPad(v[0], v[1], v[2]), LP_OUT_OF_RANGE);
  }
  EXPECT_EQ(Image(), before);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  // The 990X twin answers for itself: no 990X image is loaded.
  SelectChip(14);
  EXPECT_EQ(SetMPad(1, 1, 1), LP_NOT_LOADED);
}

TEST_F(SetMPadTest, StoredTripleKeepsTheFlagButRunsTheProcedure) {
  SelectChip(7, 0, 6);  // grouped row-decoder type
  // The pattern words move with ICREGADDR: offsets 131 and 135 are words 331 and 335 here.
  ICREGADDR = 200;
  SetMainWord(1003, 0x0002 | (1u << 4));  // (2, 0, 1) stored
  ASSERT_EQ(SetMPad(2, 0, 1), LP_OK);
  // The triple equals the stored one, so the flag stays 1, yet the words below are still written.
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(MainWord(200 + 131), 0xC3F3u);
  EXPECT_EQ(MainWord(200 + 135), 0x30FFu);
  EXPECT_EQ(RawBits(44, 15, 15), 0u);  // 1 - bit 0 of blue
  ASSERT_EQ(SetMPad(2, 0, 2), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(RawBits(44, 15, 15), 1u);
  EXPECT_EQ(StoredMPad(), (MPad{2, 0, 2}));
}

// The four words are indexed by red, 0..3; offsets count from ICREGADDR, set to 300 below, so chip
// 9's word is 367.
TEST_F(SetMPadTest, PatternWordsOfChips7_9_11ByRed) {
  const struct {
    uint32_t chip;
    int32_t offset;
    uint16_t words[4];
  } cases[] = {
      {7, 131, {0xC3F3, 0x33F3, 0xC3F3, 0xC3F3}},
      {11, 135, {0xC03F, 0x03FF, 0x30FF, 0xF33F}},
      {9, 67, {0x9D87, 0x5D1F, 0x9D4F, 0x5DD7}},
  };
  for (const auto& c : cases) {
    for (uint32_t red = 0; red < 4; ++red) {
      SelectChip(c.chip, 0, 25);
      ICREGADDR = 300;
      ASSERT_EQ(SetMPad(red, 0, 0), LP_OK);
      EXPECT_EQ(MainWord(300 + c.offset), c.words[red]) << c.chip << " red " << red;
    }
  }
}

TEST_F(SetMPadTest, UngroupedRowTypeWritesOnlyWords44And1003) {
  for (uint32_t chip : {7u, 11u, 9u}) {
    SelectChip(chip, 0, 0);
    ICREGADDR = 300;
    // From an all-zero image the list of changed words is exact, and a non-zero write anywhere
    // else breaks the comparison.
    std::fill(usMain, usMain + kMainWords, uint16_t{0});
    const std::vector<uint16_t> before = Image();
    ASSERT_EQ(SetMPad(1, 0, 2), LP_OK);
    EXPECT_EQ(ChangedWords(before, Image()), (std::vector<int64_t>{44, 1003})) << chip;
    // Red 1 plus blue 2 << 4 is 33; blue's clear bit 0 turns bit 15 of word 44 on.
    EXPECT_EQ(MainWord(1003), 1u + 32u);
    EXPECT_EQ(MainWord(44), 0x8000u);
  }
}

// Blue 2 has bit 1 set, which shows up in bit 8 of word 41, bit 6 of word 47 and bit 3 of word
// 316; blue 1 has it clear, so words 41 and 316 lose theirs. Row types 2 and 11 use word 316
// alone, the other two rows 316 to 318.
TEST_F(SetMPadTest, BlueBit1OfThe9935Group) {
  const struct {
    const char* name;
    uint32_t chip, version, rowType;
    bool allThree;  // words 316..318, else 316 only
  } cases[] = {
      {"Chip8V9", 8, 9, 0, true},
      {"Chip8V10RowType2", 8, 10, 2, false},
      {"Chip12", 12, 0, 6, true},
      {"Chip17RowType11", 17, 0, 11, false},
  };
  for (const auto& c : cases) {
    SelectChip(c.chip, c.version, c.rowType);
    std::fill(usMain, usMain + kMainWords, uint16_t{0});
    ASSERT_EQ(SetMPad(0, 0, 2), LP_OK) << c.name;
    EXPECT_EQ(FieldOf(41, 8, 8), 1u) << c.name;
    EXPECT_EQ(FieldOf(47, 6, 6), 1u) << c.name;
    EXPECT_EQ(FieldOf(316, 3, 3), 1u) << c.name;
    EXPECT_EQ(FieldOf(317, 3, 3), c.allThree ? 1u : 0u) << c.name;
    EXPECT_EQ(FieldOf(318, 3, 3), c.allThree ? 1u : 0u) << c.name;
    ASSERT_EQ(SetMPad(0, 0, 1), LP_OK) << c.name;
    EXPECT_EQ(FieldOf(41, 8, 8), 0u) << c.name;
    EXPECT_EQ(FieldOf(316, 3, 3), 0u) << c.name;
  }
  // Chip 8 at another IP version writes none of them.
  SelectChip(8, 3, 0);
  std::fill(usMain, usMain + kMainWords, uint16_t{0});
  ASSERT_EQ(SetMPad(0, 0, 2), LP_OK);
  EXPECT_EQ(FieldOf(41, 8, 8), 0u);
  EXPECT_EQ(FieldOf(47, 6, 6), 0u);
}

TEST_F(SetMPadTest, GreenBit0TogglesThe16to16Mode) {
  const struct {
    const char* name;
    uint32_t chip;
    uint32_t paluAfter;  // m_nQuomModePalu after switching green from 0 to 1
  } cases[] = {
      {"Chip5Toggles", 5, 1}, {"Chip6Toggles", 6, 1},  {"Chip4Keeps", 4, 0},
      {"Chip10Keeps", 10, 0}, {"Chip20Forced", 20, 1},  // the 16-to-16 setter forces 1 on chip 20
  };
  for (const auto& c : cases) {
    SelectChip(c.chip);
    m_nQuomModePalu = c.chip == 20 ? 1 : 0;
    m_nQuomMode = 0;
    SetMainWord(11, 0x1000);
    SetMainWord(1003, 0);
    // Green goes from 0 to 1, which flips bit 0 and triggers the toggle on chips 5 and 6; on chips
    // 4 and 10 the mode stays 0.
    ASSERT_EQ(SetMPad(0, 1, 0), LP_OK) << c.name;
    EXPECT_EQ(m_nQuomModePalu, c.paluAfter) << c.name;
    if (c.chip == 5 || c.chip == 6) {
      EXPECT_EQ(m_nQuomMode, 1u) << c.name;
    }
    if (c.chip == 6) {
      EXPECT_EQ(RawBits(11, 12, 12), 0u) << c.name;
    }
    // Bit 0 unchanged (1 -> 3): no toggle.
    ASSERT_EQ(SetMPad(0, 3, 0), LP_OK) << c.name;
    EXPECT_EQ(m_nQuomModePalu, c.paluAfter) << c.name;
  }
}

TEST_F(SetMPadTest, Chip20TakesTheShiftLenModeFromGreenBit1) {
  SelectChip(20);
  SetMainWord(1003, 0);
  const uint32_t expected[4] = {0, 0, 1, 1};
  // In this order bit 1 of green flips on each call, 1, 0, 1, 0 from a stored 0, so a stale mode
  // cannot pass.
  for (uint32_t g : {2u, 1u, 3u, 0u}) {
    ASSERT_EQ(SetMPad(0, g, 0), LP_OK) << g;
    uint32_t mode = 9;
    ASSERT_EQ(GetCustomShiftLenMode(&mode), LP_OK);
    EXPECT_EQ(mode, expected[g]) << g;
    EXPECT_EQ(StoredMPad(), (MPad{0, g, 0}));
  }
}

// ---- The 9958 family

TEST_F(SetMPadTest, Chip28AlwaysStoresGreenBit0) {
  SelectChip(28);
  SetMainWord(1003, 0);
  // Green 0 is stored as 1 and green 2 as 3, and since the flag is judged on the stored word, even
  // (0, 0, 0) counts as a change.
  ASSERT_EQ(SetMPad(0, 0, 0), LP_OK);
  EXPECT_EQ(StoredMPad(), (MPad{0, 1, 0}));
  EXPECT_EQ(bUnchangedSinceLoad, 0u) << "the forced bit changed the word";
  ASSERT_EQ(SetMPad(2, 2, 0), LP_OK);
  EXPECT_EQ(StoredMPad(), (MPad{2, 3, 0}));
}

TEST_F(SetMPadTest, Chips30And31TakeDefaultCurrentsWhenGreenChangesToNonZero) {
  // Codes of 150, 99, 50 and of 100 (round(x * 127 / 200)).
  const Triple kDefault{95, 63, 32};
  // 100 * 127 / 200 = 63.5 rounds up to 64, while 99 gives 62.87 and so 63.
  const Triple kHundred{64, 64, 64};
  for (uint32_t chip : {30u, 31u}) {
    SelectChip(chip);
    SetMainWord(1003, 0);
    ASSERT_EQ(SetCurrent6619(100, 100, 100), LP_OK);
    ASSERT_EQ(SetMPad(0, 2, 0), LP_OK);
    EXPECT_EQ(Of(CURRW1), kDefault) << chip;
    // The call before replaced the currents, so they are set back to tell a second replacement
    // from none.
    ASSERT_EQ(SetCurrent6619(100, 100, 100), LP_OK);
    ASSERT_EQ(SetMPad(0, 2, 0), LP_OK);  // the same green again
    EXPECT_EQ(Of(CURRW1), kHundred) << chip;
    ASSERT_EQ(SetMPad(0, 0, 0), LP_OK);  // switched off
    EXPECT_EQ(Of(CURRW0), kHundred) << chip;
    EXPECT_EQ(Of(CURRW1), kHundred) << chip;
  }
  // Chip 28 keeps its currents.
  SelectChip(28);
  SetMainWord(1003, 0);
  ASSERT_EQ(SetCurrent6619(100, 100, 100), LP_OK);
  ASSERT_EQ(SetMPad(0, 2, 0), LP_OK);
  EXPECT_EQ(Of(CURRW1), kHundred);
}

// ---- The field-map chips 33 and 36

TEST_F(SetMPadTest, FieldMapChipsReapplyAndHandTheOeResultToVc) {
  const struct {
    const char* name;
    uint32_t chip, is9950, vcIndex;
    uint32_t* result;
  } cases[] = {
      {"Chip9953", 33, 0, 5, OePara9953.basecur},
      {"Chip9950", 36, 1, 6, OePara9950.basecur},
      {"Chip6853", 36, 0, 5, OePara6853.basecur},
  };
  for (const auto& c : cases) {
    SelectChip(c.chip);
    m_n9950 = c.is9950;
    SetMainWord(1003, 0);
    ASSERT_EQ(SetCurrent6619(10, 20, 30), LP_OK) << c.name;
    Triple pre0, pre1;
    ASSERT_EQ(GetPreCurrent(&pre0.r, &pre0.g, &pre0.b), LP_OK);
    c.result[0] = 44, c.result[1] = 55, c.result[2] = 66;
    // The setup calls may have cleared the flag, so it is raised again to make the 0 below come
    // from SetMPad.
    bUnchangedSinceLoad = 1;
    ASSERT_EQ(SetMPad(1, 2, 3), LP_OK) << c.name;
    EXPECT_EQ(bUnchangedSinceLoad, 0u) << c.name;
    EXPECT_EQ(StoredMPad(), (MPad{1, 2, 3})) << c.name;
    Triple vc, cur;
    ASSERT_EQ(Get9832VC(c.vcIndex, &vc.r, &vc.g, &vc.b), LP_OK);
    EXPECT_EQ(vc, (Triple{44, 55, 66})) << c.name;
    ASSERT_EQ(GetCurrent6619(&cur.r, &cur.g, &cur.b), LP_OK);
    EXPECT_EQ(cur, (Triple{10, 20, 30})) << c.name;
    ASSERT_EQ(GetPreCurrent(&pre1.r, &pre1.g, &pre1.b), LP_OK);
    EXPECT_EQ(pre1, pre0) << c.name;
    // The result arrays are globals, so the planted values are removed before the next case or
    // test.
    c.result[0] = c.result[1] = c.result[2] = 0;
  }
}

// ---- The 9937

class SetMPad9937Test : public SetMPadTest {
 protected:
  // Word 0 must be filled for chip 24 to be accepted, and green is stored as 0. A non-zero green
  // is then a switch-on, which moves CURRW into the current words; a return to 0 moves them back.
  void SetUp() override {
    SetMPadTest::SetUp();
    SelectChip(24);
    SetMainWord(0, 0x8044);
    CURTABADDR = 1200;  // the nine current words are 1155..1163
    SetMainWord(1003, 0);
    m_nHubBoardFlag = 0;
  }
  static uint32_t CurrentWord(int k) { return MainWord(1155 + k) & 0xFFu; }
  static std::vector<uint32_t> CurrentWords() {
    std::vector<uint32_t> out;
    for (int k = 0; k < 9; ++k) out.push_back(CurrentWord(k));
    return out;
  }
  static void SetCurrw(const Triple& t) {
    for (RegFieldTriple* f : {&CURRW_R, &CURRW_G, &CURRW_B}) {
      f->v[0] = t.r, f->v[1] = t.g, f->v[2] = t.b;
    }
  }
  static Triple DataPhase() {
    Triple t;
    EXPECT_EQ(GetDataPhase(&t.r, &t.g, &t.b), LP_OK);
    return t;
  }
};

TEST_F(SetMPad9937Test, SwitchOnAndOffWithGreen3) {
  SetCurrw({40, 60, 80});
  SetDataPhase(1, 2, 3);
  ASSERT_EQ(SetMPad(0, 3, 0), LP_OK);
  // Red goes in unchanged, green and blue halved: 40, 60 / 2 = 30, 80 / 2 = 40. With green 3 each
  // value fills a block of three words.
  EXPECT_EQ(CurrentWords(), (std::vector<uint32_t>{40, 40, 40, 30, 30, 30, 40, 40, 40}));
  EXPECT_EQ(DataPhase(), (Triple{1, 2, 3})) << "green 3 keeps the data phase";
  EXPECT_EQ(RawBits(31, 8, 8), 0u);
  EXPECT_EQ(RawBits(33, 9, 9), 1u);
  EXPECT_EQ(Of(EN_JZ), (Triple{1, 1, 1}));
  // While switched on, the CURRW triples hold 1; the real currents live in the nine words.
  for (const RegFieldTriple* f : {&CURRW_R, &CURRW_G, &CURRW_B})
    EXPECT_EQ(Of(*f), (Triple{1, 1, 1}));
  EXPECT_EQ(StoredMPad(), (MPad{0, 3, 0}));
  EXPECT_EQ(bUnchangedSinceLoad, 0u);

  // Switching off doubles green and blue again, so the blocks 40, 30, 40 come back as 40, 60, 80.
  ASSERT_EQ(SetMPad(0, 0, 0), LP_OK);
  for (const RegFieldTriple* f : {&CURRW_R, &CURRW_G, &CURRW_B}) {
    EXPECT_EQ(Of(*f), (Triple{40, 60, 80}));
  }
  EXPECT_EQ(Of(EN_JZ), (Triple{0, 0, 0}));
  EXPECT_EQ(RawBits(31, 8, 8), 0u);
  EXPECT_EQ(RawBits(33, 9, 9), 0u);
  EXPECT_EQ(StoredMPad(), (MPad{0, 0, 0}));
}

// With green 1 or 2 the group a, b, c fills the first three words and is rotated for each of the
// next two groups: board flag 0 moves it right (c, a, b), flag 1 left (b, c, a).
TEST_F(SetMPad9937Test, SwitchOnRotatesTheGroupsByTheBoardFlag) {
  const struct {
    const char* name;
    uint32_t green, board;
    std::vector<uint32_t> words;  // a = 300 & 0xFFFF low byte 44, b = 30, c = 40
    uint32_t word31bit8, word33bit9;
  } cases[] = {
      {"Green1Board0", 1, 0, {44, 30, 40, 40, 44, 30, 30, 40, 44}, 1, 0},
      {"Green2Board1", 2, 1, {44, 30, 40, 30, 40, 44, 40, 44, 30}, 0, 1},
  };
  for (const auto& c : cases) {
    // Runs the fixture again to store green 0, making the case a switch-on; the board flag has to
    // follow because SetUp zeroes it.
    SetUp();
    m_nHubBoardFlag = c.board;
    SetCurrw({300, 60, 80});  // each current word keeps the low eight bits: 300 -> 44
    ASSERT_EQ(SetMPad(0, c.green, 0), LP_OK) << c.name;
    EXPECT_EQ(CurrentWords(), c.words) << c.name;
    EXPECT_EQ(DataPhase(), (Triple{0, 7, 4})) << c.name;
    EXPECT_EQ(RawBits(31, 8, 8), c.word31bit8) << c.name;
    EXPECT_EQ(RawBits(33, 9, 9), c.word33bit9) << c.name;
  }
}

TEST_F(SetMPad9937Test, SwitchOffLimitsTo200) {
  SetMainWord(1003, 1u << 2);  // green 1 stored
  // With green 1 stored, the first three words count: the low byte of 0xAB10 is 16, 120 * 2 = 240
  // is cut to 200, and 7 * 2 = 14.
  const uint16_t words[9] = {0xAB10, 120, 7, 0, 0, 0, 0, 0, 0};
  for (int k = 0; k < 9; ++k) SetMainWord(1155 + k, words[k]);
  ASSERT_EQ(SetMPad(0, 0, 0), LP_OK);
  for (const RegFieldTriple* f : {&CURRW_R, &CURRW_G, &CURRW_B}) {
    EXPECT_EQ(Of(*f), (Triple{16, 200, 14}));
  }
}

TEST_F(SetMPad9937Test, GreenKeptOnWritesOnlyTheCode) {
  SetMainWord(1003, 1u << 2);
  SetCurrw({5, 6, 7});
  // 0x55 marks the words: green goes from 1 to 2, both on, so no currents may move in either
  // direction.
  for (int k = 0; k < 9; ++k) SetMainWord(1155 + k, 0x55);
  ASSERT_EQ(SetMPad(0, 2, 0), LP_OK);
  EXPECT_EQ(RawBits(31, 8, 8), 0u);
  EXPECT_EQ(RawBits(33, 9, 9), 1u);
  EXPECT_EQ(CurrentWords(), std::vector<uint32_t>(9, 0x55));
  EXPECT_EQ(Of(CURRW_R), (Triple{5, 6, 7}));
  EXPECT_EQ(StoredMPad(), (MPad{0, 2, 0}));
}

TEST_F(SetMPad9937Test, WordZeroClearGives1AfterTheFlag) {
  SetMainWord(0, 0);
  // The triple equals the stored zeros, so the flag stays; (1, 1, 1) differs and drops it to 0
  // even though that call is refused and no word changes.
  ASSERT_EQ(SetMPad(0, 0, 0), LP_NOT_FOR_CHIP);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  const std::vector<uint16_t> before = Image();
  ASSERT_EQ(SetMPad(1, 1, 1), LP_NOT_FOR_CHIP);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(Image(), before);
}

TEST_F(SetMPad9937Test, AliasReappliesAndSetsTheDataPhaseOnANewGreen) {
  m_nAlias25 = 1;
  SetCurrw({0, 0, 0});
  ASSERT_EQ(SetCurrent6619(200, 100, 0), LP_OK);
  SetDataPhase(1, 2, 3);
  ASSERT_EQ(SetMPad(0, 2, 0), LP_OK);
  EXPECT_EQ(StoredMPad(), (MPad{0, 2, 0}));
  EXPECT_EQ(DataPhase(), (Triple{0, 7, 4}));
  Triple cur;
  ASSERT_EQ(GetCurrent6619(&cur.r, &cur.g, &cur.b), LP_OK);
  EXPECT_EQ(cur, (Triple{200, 100, 0}));
  // The same green again keeps the data phase.
  SetDataPhase(1, 2, 3);
  ASSERT_EQ(SetMPad(0, 2, 0), LP_OK);
  EXPECT_EQ(DataPhase(), (Triple{1, 2, 3}));
}

}  // namespace
}  // namespace lp
