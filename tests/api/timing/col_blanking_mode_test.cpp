// The column blanking mode: the presets of the register chips, the 9931's flags, the chips that
// keep no mode, and the mode encoding and chip switch of the 32-bit-word chips.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "support/generation_images.h"
#include "support/image_bits.h"
#include "support/sandbox.h"

namespace lp {
namespace {

// Sets a column blanking mode through the public call and checks what it leaves in the image and
// the globals. On register chips the evidence is the MCup, BlSel and Shut triples, the mode in
// word 1014 and the change flag. On chips 1 and 3 it is the fields of 32-bit word 64, the divider
// and the chip number. Tests that expect a change first set bUnchangedSinceLoad to 1, since
// earlier calls may have cleared it. The triple starts at 99, so a getter that succeeds without
// writing still fails the comparison.
struct Rgb {
  uint32_t r = 99, g = 99, b = 99;
  bool operator==(const Rgb&) const = default;
};

// The start value 99 is no mode used here, so a getter that returns LP_OK but writes nothing is
// caught by the caller's comparison.
uint32_t Reported() {
  uint32_t v = 99;
  EXPECT_EQ(GetColBlankingStatus6619(&v), LP_OK);
  return v;
}

Rgb MCupOf() {
  Rgb v;
  EXPECT_EQ(GetMCup(&v.r, &v.g, &v.b), LP_OK);
  return v;
}
Rgb BlSelOf() {
  Rgb v;
  EXPECT_EQ(GetBlSel(&v.r, &v.g, &v.b), LP_OK);
  return v;
}
Rgb ShutOf() {
  Rgb v;
  EXPECT_EQ(GetShut(&v.r, &v.g, &v.b), LP_OK);
  return v;
}

// ---- Register chips, on a loaded image

class LoadedChip12 : public test::SandboxTest {
 protected:
  void SetUp() override {
    test::SandboxTest::SetUp();
    ASSERT_EQ(iniDLL6619(12), LP_OK);
    ASSERT_EQ(test::Load(test::OlderImage(12, 0)), LP_OK);
    // No preset triple expected below equals these levels, so a setter call that is left out of a
    // mode shows up as an old triple.
    ASSERT_EQ(SetMCup(1, 2, 3), LP_OK);
    ASSERT_EQ(SetBlSel(1, 2, 3), LP_OK);
    ASSERT_EQ(SetShut(4, 5, 6), LP_OK);
    // The setters above may already have cleared the flag. It is set again so that a 0 later can
    // only come from the mode call.
    bUnchangedSinceLoad = 1;
  }
};

TEST_F(LoadedChip12, ModeZeroLoadsItsPresetsAndTheShutLevelsOfTheBlankingTime) {
  // The current mode has to differ from 0, otherwise the call would be no change and the flag
  // checked below would stay 1.
  m_nColBlankingStatus = 1;
  EXPECT_EQ(SetColBlankingStatus6619(0), LP_OK);
  EXPECT_EQ(m_nColBlankingStatus, 0u);
  EXPECT_EQ(test::Bits(1014, 0, 7), 0u);
  EXPECT_EQ(MCupOf(), (Rgb{7, 7, 7}));
  EXPECT_EQ(BlSelOf(), (Rgb{8, 3, 3}));
  EXPECT_EQ(ShutOf(), (Rgb{10, 10, 10}));
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(Reported(), 0u);
}

TEST_F(LoadedChip12, ModeThreeRunsItsCallsInOrder) {
  EXPECT_EQ(SetColBlankingStatus6619(3), LP_OK);
  EXPECT_EQ(MCupOf(), (Rgb{3, 1, 1}));
  // Mode 3 takes Shut down to 0 where mode 0 ends at 10, so the two modes cannot be mistaken for
  // each other here.
  EXPECT_EQ(ShutOf(), (Rgb{0, 0, 0}));
  EXPECT_EQ(BlSelOf(), (Rgb{8, 8, 4}));
}

TEST_F(LoadedChip12, AModeWithoutPresetsIsStoredOnly) {
  // The upper byte is filled with ones so that 0xFF09 proves the mode replaces bits 0 to 7 only.
  SetMainWord(1014, 0xFF00);
  EXPECT_EQ(SetColBlankingStatus6619(9), LP_OK);
  EXPECT_EQ(MainWord(1014), 0xFF09u);
  EXPECT_EQ(Reported(), 9u);
  EXPECT_EQ(MCupOf(), (Rgb{1, 2, 3}));
  EXPECT_EQ(BlSelOf(), (Rgb{1, 2, 3}));
  EXPECT_EQ(ShutOf(), (Rgb{4, 5, 6}));
  // The same mode again applies its presets (none here) but is no change.
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetColBlankingStatus6619(9), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST_F(LoadedChip12, TheStoredModeComesBackWithTheImage) {
  ASSERT_EQ(SetColBlankingStatus6619(9), LP_OK);
  // 1024 words of 16 bits make the 2048 bytes passed to both buffer calls.
  std::vector<uint16_t> image(1024);
  ASSERT_EQ(getConfigBuffer6619(image.data(), 2048), LP_OK);
  // The live variable is moved away from 9 before loading, so the 9 reported afterwards must come
  // from the buffer.
  m_nColBlankingStatus = 1;
  ASSERT_EQ(loadConfigBuffer6619(reinterpret_cast<const uint8_t*>(image.data()), 2048), LP_OK);
  EXPECT_EQ(Reported(), 9u);
}

// Chips 7, 9 and 11: bits 0..2 of black-time words 13 and 21, the rest of the words kept.
struct SlotCase {
  const char* name;
  int32_t mode;
  // Expected codes for bits 0 to 2, combined by OR with the start words in the checks.
  uint32_t word13, word21;
};

class SlotChipPresets : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotChipPresets, Chip9WritesBlackTimeWords13And21) {
  const SlotCase& c = GetParam();
  nchipID = 9;
  bLoad = 1;
  // With this base, black-time word 13 is main word 413 and word 21 is main word 421.
  BLACKADDR = 400;
  // Both start words have bits 0 to 2 clear, so the codes can simply be added by OR: mode 0 gives
  // 0xABCF and 0x1239.
  SetMainWord(413, 0xABC8);
  SetMainWord(421, 0x1238);
  EXPECT_EQ(SetColBlankingStatus6619(c.mode), LP_OK);
  EXPECT_EQ(MainWord(413), 0xABC8u | c.word13);
  EXPECT_EQ(MainWord(421), 0x1238u | c.word21);
  EXPECT_EQ(test::Bits(1014, 0, 7), static_cast<uint32_t>(c.mode));
}

INSTANTIATE_TEST_SUITE_P(Modes, SlotChipPresets,
                         ::testing::Values(SlotCase{"Mode0", 0, 7, 1}, SlotCase{"Mode2", 2, 1, 7},
                                           SlotCase{"Mode4", 4, 7, 1},
                                           // No preset: the words keep their codes (0).
                                           SlotCase{"Mode5", 5, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColBlankingMode9931, ModeOneSetsTheThreeFlagsAndOtherModesClearThem) {
  nchipID = 20;
  bLoad = 1;
  // Bits 9 to 11 are the only clear ones, so 0xFFFF after mode 1 means that those three flags were
  // set and the other bits kept.
  SetMainWord(959, 0xF1FF);
  EXPECT_EQ(SetColBlankingStatus6619(1), LP_OK);
  EXPECT_EQ(MainWord(959), 0xFFFFu);
  uint32_t r = 9, g = 9, b = 9;
  EXPECT_EQ(GetColBlankingStatusNew(&r, &g, &b), LP_OK);
  EXPECT_EQ((Rgb{r, g, b}), (Rgb{1, 1, 1}));
  EXPECT_EQ(SetColBlankingStatus6619(3), LP_OK);
  EXPECT_EQ(MainWord(959), 0xF1FFu);
  EXPECT_EQ(GetColBlankingStatusNew(&r, &g, &b), LP_OK);
  EXPECT_EQ((Rgb{r, g, b}), (Rgb{0, 0, 0}));
  // The mode is kept apart from the flags: 3 is reported even though the flags only tell mode 1
  // from the rest.
  EXPECT_EQ(Reported(), 3u);
}

TEST(ColBlankingModeFieldMap, Chip33KeepsNoModeButTheChangeCounts) {
  nchipID = 33;
  bLoad = 1;
  bUnchangedSinceLoad = 1;
  SetMainWord(1014, 0);
  EXPECT_EQ(SetColBlankingStatus6619(4), LP_OK);
  EXPECT_EQ(m_nColBlankingStatus, 1u);
  EXPECT_EQ(MainWord(1014), 0u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  // The report agrees with word 1014, which holds 0, and not with the variable, which is still 1.
  EXPECT_EQ(Reported(), 0u);
}

TEST(ColBlankingModeStatus, NeedsAConfigurationAndAPointer) {
  nchipID = 12;
  uint32_t v = 99;
  EXPECT_EQ(SetColBlankingStatus6619(0), LP_NOT_LOADED);
  EXPECT_EQ(GetColBlankingStatus6619(&v), LP_NOT_LOADED);
  EXPECT_EQ(v, 99u);
  EXPECT_EQ(m_nColBlankingStatus, 1u);  // the mode at library load
  bLoad = 1;
  EXPECT_EQ(GetColBlankingStatus6619(nullptr), LP_OUT_OF_RANGE);
}

// ---- 32-bit-word chips

class WordChipMode : public test::SandboxTest {
 protected:
  // A chip-1 image in mode 1 (flag 0), shift-clock divider 4.
  void LoadChip1() {
    std::vector<uint32_t> words(128, 0);
    // Bits 0 to 2 hold the chip number, bit 10 the flag and bits 11 to 15 the divider minus one,
    // so 3 stands for divider 4.
    words[64] = 1u | 3u << 11;
    ASSERT_EQ(iniDLL6619(1), LP_OK);
    ASSERT_EQ(loadConfigBuffer6619(reinterpret_cast<const uint8_t*>(words.data()), 512), LP_OK);
    ASSERT_EQ(nchipID, 1u);
    bUnchangedSinceLoad = 1;
  }
  // Both bounds are inclusive: 11 to 15 gives a five-bit mask of 31. The width must stay below 32,
  // because a shift by the full word width is undefined.
  static uint32_t Word64(int lo, int hi) {
    return (LongWord(64) >> lo) & ((1u << (hi - lo + 1)) - 1u);
  }
};

TEST_F(WordChipMode, Chip1ImageReadsModeOneAndKeepsIt) {
  LoadChip1();
  EXPECT_EQ(Reported(), 1u);
  const uint32_t before = LongWord(64);
  EXPECT_EQ(SetColBlankingStatus6619(1), LP_OK);
  EXPECT_EQ(LongWord(64), before);
  EXPECT_EQ(nchipID, 1u);
  EXPECT_EQ(Reported(), 1u);
}

// Mode 0 equals the flag it replaces (0), yet the switch changes the image.
TEST_F(WordChipMode, ModeZeroSetsTheFlagWithoutReplanning) {
  LoadChip1();
  const double divider = fre;
  EXPECT_EQ(SetColBlankingStatus6619(0), LP_OK);
  // On these chips the variable holds the flag of bit 10, not the mode. Chip 1 with flag 0 is mode
  // 1, chip 1 with flag 1 is mode 0, and chip 3 with flag 0 is mode 2.
  EXPECT_EQ(m_nColBlankingStatus, 1u);
  EXPECT_EQ(nchipID, 1u);
  EXPECT_EQ(Word64(10, 10), 1u);
  EXPECT_EQ(Word64(0, 2), 1u);
  EXPECT_EQ(fre, divider);
  EXPECT_EQ(Word64(11, 15), 3u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(Reported(), 0u);
}

TEST_F(WordChipMode, ModeTwoDoublesTheDividerAndSwitchesToChip3) {
  LoadChip1();
  const int32_t divider = static_cast<int32_t>(fre);
  EXPECT_EQ(SetColBlankingStatus6619(2), LP_OK);
  // From the loaded divider 4 the shift-clock divider becomes 8, while the field in bits 11 to 15
  // still holds 4 - 1 = 3.
  EXPECT_EQ(m_nShiftClockDiv, static_cast<uint32_t>(2 * divider));
  EXPECT_EQ(nchipID, 3u);
  EXPECT_EQ(m_nColBlankingStatus, 0u);
  EXPECT_EQ(Word64(0, 2), 3u);
  EXPECT_EQ(Word64(10, 10), 0u);
  EXPECT_EQ(Word64(11, 15), static_cast<uint32_t>(divider - 1));
  EXPECT_EQ(Reported(), 2u);
}

TEST_F(WordChipMode, ModesPastThreeCannotBeEncoded) {
  LoadChip1();
  const uint32_t before = LongWord(64);
  // One value above the range and one below it are tried. Both must fail without touching word 64
  // or the chip number.
  EXPECT_EQ(SetColBlankingStatus6619(4), LP_CANNOT_COMPUTE);
  EXPECT_EQ(SetColBlankingStatus6619(-1), LP_CANNOT_COMPUTE);
  EXPECT_EQ(LongWord(64), before);
  EXPECT_EQ(nchipID, 1u);
  // The differing mode has already counted as a change.
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

TEST(WordChipModeSwitch, Chip3ToModeOneLiftsTheDividerToSeven) {
  nchipID = 3;
  bLoad = 1;
  m_nColBlankingStatus = 0;  // mode 2
  fre = 5.0;
  m_nSysClock = 125;  // a timing that fits at divider 7
  m_nFieldFrequence = 60;
  m_nScanNum = 16;
  m_nShiftLen = 64;
  // Chip 3 with bit 10 clear is mode 2, and the field value 4 matches fre = 5. That lies below 7,
  // so the lift is visible as field value 6.
  SetLongWord(64, 3u | 4u << 11);
  EXPECT_EQ(SetColBlankingStatus6619(1), LP_OK);
  EXPECT_EQ(m_nShiftClockDiv, 7u);
  EXPECT_EQ(fre, 7.0);
  EXPECT_EQ((LongWord(64) >> 11) & 31u, 6u);
  EXPECT_EQ(LongWord(64) & 7u, 1u);
  EXPECT_EQ(nchipID, 1u);
  EXPECT_EQ(m_nColBlankingStatus, 0u);
  EXPECT_EQ(Reported(), 1u);
}

}  // namespace
}  // namespace lp
