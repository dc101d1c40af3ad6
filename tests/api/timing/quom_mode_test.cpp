// The Quom mode: which chips and IP versions take it, its range, its mirror bit in word 998,
// and the reader; the New16to16 flag, the 65535 alignment and the default deltaK.
#include <gtest/gtest.h>

#include <string>

#include "api/timing/quom_mode.h"
#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/state.h"
#include "support/generation_images.h"
#include "support/image_bits.h"

namespace lp {
namespace {

// Each test sets the chip and version globals, calls a setter or getter, and compares the status,
// the module field, its mirror bits in the image words and bUnchangedSinceLoad. Fields and image
// words hold the same setting twice: setters write both, while several getters read the image word
// and refresh the field from it. Most checks are tables of cases that run on bare globals. Those
// that need refresh candidates or a solved deltaK first call iniDLL6619 and then load an image,
// and override fields after that.
constexpr uint16_t kBit14 = 1u << 14;

// Status 0 covers both a stored mode and one silently ignored; stored and bitSet tell the two
// apart. Status 6 is a refusal.
struct QuomCase {
  const char* name;
  uint32_t chip, ipVersion;
  int32_t mode;
  uint32_t status, stored;  // m_nQuomMode afterwards (initial 1)
  bool bitSet;              // word 998 bit 14 afterwards (set before the call)
};

class QuomModeTest : public ::testing::TestWithParam<QuomCase> {};

TEST_P(QuomModeTest, StoresWhereTheChipAndVersionTakeIt) {
  const QuomCase& c = GetParam();
  nchipID = c.chip;
  m_nIPVersion = c.ipVersion;
  // Bit 14 and the low byte start set, so the test sees both a cleared mirror bit and any damage
  // to the other bits.
  SetMainWord(998, kBit14 | 0x00FF);
  EXPECT_EQ(SetQuomMode(c.mode), c.status);
  EXPECT_EQ(m_nQuomMode, c.stored);
  EXPECT_EQ((MainWord(998) & kBit14) != 0, c.bitSet);
  EXPECT_EQ(MainWord(998) & 0xBFFF, 0x00FF);
}

// Mode 0 is stored on chips 4 and 6 at versions 0, 144 and 150, but at 208 and 213 it is dropped
// with status 0, also in the case named Refused. Chip 5 refuses 2 and -1 with status 6. Chips 7,
// 20, 24 and the word chip return 0 and change nothing.
INSTANTIATE_TEST_SUITE_P(Chips, QuomModeTest,
                         ::testing::Values(QuomCase{"Chip4ZeroRefusedAt213", 4, 213, 0, 0, 1, true},
                                           QuomCase{"Chip4ZeroAt150", 4, 150, 0, 0, 0, false},
                                           QuomCase{"Chip4ZeroAt0", 4, 0, 0, 0, 0, false},
                                           QuomCase{"Chip6ZeroAt144", 6, 144, 0, 0, 0, false},
                                           QuomCase{"Chip10ZeroAt208", 10, 208, 0, 0, 1, true},
                                           QuomCase{"Chip5TwoAt150", 5, 150, 2, 6, 1, true},
                                           QuomCase{"Chip5TwoAt213", 5, 213, 2, 6, 1, true},
                                           QuomCase{"Chip5Negative", 5, 213, -1, 6, 1, true},
                                           QuomCase{"Chip7Ignored", 7, 150, 0, 0, 1, true},
                                           QuomCase{"Chip20Ignored", 20, 150, 0, 0, 1, true},
                                           QuomCase{"Chip24Ignored", 24, 0, 0, 0, 1, true},
                                           QuomCase{"WordChipIgnored", 0, 0, 0, 0, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Relies on a fresh state: nothing loaded and word 998 at zero, otherwise the comparison with
// kBit14 alone would fail. Mode 0 is set first so that storing 1 is a real change.
TEST(QuomModeFlagTest, ModeOneWritesTheBitAndWorksUnloaded) {
  ASSERT_EQ(bLoad, 0);
  nchipID = 10;
  m_nQuomMode = 0;
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetQuomMode(1), LP_OK);
  EXPECT_EQ(m_nQuomMode, 1u);
  EXPECT_EQ(MainWord(998), kBit14);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

// SetQuomModeInternal repairs the mirror bit even when the mode is equal, but does not report it
// as a change, so decoding an image leaves bUnchangedSinceLoad set.
TEST(QuomModeFlagTest, TheDecodersRewriteOfTheSameModeKeepsTheFlag) {
  nchipID = 6;
  m_nIPVersion = 150;
  bUnchangedSinceLoad = 1;
  SetMainWord(998, 0);  // the mirror disagrees with m_nQuomMode 1
  EXPECT_EQ(SetQuomModeInternal(static_cast<int32_t>(m_nQuomMode)), LP_OK);
  EXPECT_EQ(MainWord(998), kBit14);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

// The host's setter also looks at the image word. On the first call the field already holds 1 but
// bit 14 is clear, so writing it clears the flag; on the second call both agree and the flag
// stays.
TEST(QuomModeFlagTest, TheHostsRewriteOfTheSameModeCountsAsAChange) {
  nchipID = 6;
  bUnchangedSinceLoad = 1;
  SetMainWord(998, 0);
  EXPECT_EQ(SetQuomMode(1), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetQuomMode(1), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

struct GetQuomCase {
  const char* name;
  uint32_t chip;
  uint32_t out;     // written value, or the sentinel when nothing is written
  uint32_t stored;  // m_nQuomMode afterwards (initial 1)
};

class GetQuomModeTest : public ::testing::TestWithParam<GetQuomCase> {};

// Word 998 has every bit but 14 set, which reads as mode 0 while the field still holds 1. A getter
// that returned the field alone would give 1. The null check applies on every chip in the table,
// also on the word chip that writes no output.
TEST_P(GetQuomModeTest, ReloadsFromTheImageForTheRegisterChips) {
  const GetQuomCase& c = GetParam();
  nchipID = c.chip;
  SetMainWord(998, static_cast<uint16_t>(~kBit14));
  uint32_t out = 77;
  EXPECT_EQ(GetQuomMode(&out), LP_OK);
  EXPECT_EQ(out, c.out);
  EXPECT_EQ(m_nQuomMode, c.stored);
  EXPECT_EQ(GetQuomMode(nullptr), LP_OUT_OF_RANGE);
}

// Chips 4, 12 and 20 refresh m_nQuomMode from the image. Chips 24 and 36 answer 0 but leave the
// field at 1, and the word chip leaves the sentinel 77 in place.
INSTANTIATE_TEST_SUITE_P(
    Chips, GetQuomModeTest,
    ::testing::Values(GetQuomCase{"Chip4", 4, 0, 0}, GetQuomCase{"Chip12", 12, 0, 0},
                      GetQuomCase{"Chip20", 20, 0, 0}, GetQuomCase{"Chip24", 24, 0, 1},
                      GetQuomCase{"Chip36", 36, 0, 1}, GetQuomCase{"WordChip", 2, 77, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- New16to16

struct New16Case {
  const char* name;
  uint32_t chip, version, flag;
  uint32_t status, stored;  // m_nQuomModePalu afterwards (set to 1 before the call)
  int32_t inverse;          // word 11 bit 12 afterwards, -1: left as it was (0)
};

class New16to16Test : public ::testing::TestWithParam<New16Case> {};

// The flag and its mirror, bit 15 of word 998, both start at 1. An expected 1 therefore means no
// change, and bUnchangedSinceLoad has to stay set in those cases.
TEST_P(New16to16Test, StoresTheFlagAndItsMirrors) {
  const New16Case& c = GetParam();
  nchipID = c.chip;
  m_nVersionID = c.version;
  bLoad = 1;
  m_nQuomModePalu = 1;
  SetMainWord(998, 0x80FF);
  SetMainWord(11, 0);
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetNew16to16(c.flag), c.status);
  EXPECT_EQ(m_nQuomModePalu, c.stored);
  EXPECT_EQ(test::Bits(998, 15, 15), c.stored);
  EXPECT_EQ(MainWord(998) & 0x7FFF, 0x00FF);
  EXPECT_EQ(test::Bits(11, 12, 12), c.inverse < 0 ? 0u : static_cast<uint32_t>(c.inverse));
  EXPECT_EQ(bUnchangedSinceLoad, c.stored == 1 ? 1u : 0u);
  uint32_t out = 77;
  EXPECT_EQ(GetNew16to16(&out), LP_OK);
  EXPECT_EQ(out, c.stored);
}

// Chip 12 takes 2 as 1, while chip 6 refuses it with status 6. Bit 12 of word 11 holds the
// opposite of the flag: chip 6, and chip 4 at version 8, set it for flag 0. Chip 10 at version 4,
// chip 4 at version 2 and chip 8 leave word 11 alone.
INSTANTIATE_TEST_SUITE_P(Chips, New16to16Test,
                         ::testing::Values(New16Case{"Chip20StoresOne", 20, 0, 0, 0, 1, -1},
                                           New16Case{"Chip12TakesTwoAsOne", 12, 0, 2, 0, 1, -1},
                                           New16Case{"Chip6ZeroSetsTheInverse", 6, 0, 0, 0, 0, 1},
                                           New16Case{"Chip6One", 6, 0, 1, 0, 1, 0},
                                           New16Case{"Chip4Version8", 4, 8, 0, 0, 0, 1},
                                           New16Case{"Chip10Version4KeepsWord11", 10, 4, 0, 0, 0,
                                                     -1},
                                           New16Case{"Chip4Version2KeepsWord11", 4, 2, 0, 0, 0, -1},
                                           New16Case{"Chip8Zero", 8, 0, 0, 0, 0, -1},
                                           New16Case{"Chip6TwoRefused", 6, 0, 2, 6, 1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a configuration neither call may touch the field or the output, hence the check that 77
// survives. A null pointer is tested after bLoad is set, so that the load check does not answer
// first.
TEST(New16to16FlagTest, NeedsAConfigurationAndAPointer) {
  nchipID = 6;
  m_nQuomModePalu = 1;
  uint32_t out = 77;
  EXPECT_EQ(SetNew16to16(0), LP_NOT_LOADED);
  EXPECT_EQ(GetNew16to16(&out), LP_NOT_LOADED);
  EXPECT_EQ(m_nQuomModePalu, 1u);
  EXPECT_EQ(out, 77u);
  bLoad = 1;
  EXPECT_EQ(GetNew16to16(nullptr), LP_OUT_OF_RANGE);
}

TEST(New16to16FlagTest, ReselectsTheStartRefreshRatesCandidate) {
  ASSERT_EQ(iniDLL6619(6), LP_OK);
  ASSERT_EQ(test::Load(test::OlderImage(6, 0)), LP_OK);
  ASSERT_GT(m_nRefreshRateNum, 0u);
  // A stale index that names no candidate: the call selects one of the start rate again.
  m_nDefaultIndex = m_nRefreshRateNum;
  // Cleared so that the 1 expected below can come from the call itself.
  m_nStartRefreshSet = 0;
  EXPECT_EQ(SetNew16to16(0), LP_OK);
  EXPECT_EQ(m_nStartRefreshSet, 1u);
  // The index is checked first because the next line uses it to read m_RefreshRateList.
  ASSERT_LT(m_nDefaultIndex, m_nRefreshRateNum);
  EXPECT_EQ(m_RefreshRateList[m_nDefaultIndex].nRefreshRateLo, m_DefaultPara.nRefreshRateLo);
}

// ---- Default deltaK

struct DeltaKCase {
  const char* name;
  uint32_t chip, rowType, fieldFrequency;
  uint8_t loaded;
  uint32_t status;
  double out;  // -1: not written
};

class DefaultDeltaKTest : public ::testing::TestWithParam<DeltaKCase> {};

// The field and word 1013 start at the matching pair 0.5 and 5000, so a case that writes nothing
// must leave both. Where a default applies, the word holds it whole and the field a ten-thousandth
// of it: 9930 gives 0.993.
TEST_P(DefaultDeltaKTest, FieldMapChipsTakeTheirFixedDefault) {
  const DeltaKCase& c = GetParam();
  nchipID = c.chip;
  m_n9739Mode = c.rowType;
  m_nFieldFrequence = c.fieldFrequency;
  bLoad = c.loaded;
  m_dDeltaK = 0.5;
  SetMainWord(1013, 5000);
  bUnchangedSinceLoad = 1;
  double out = -1.0;
  EXPECT_EQ(GetDefaultDeltaK9929(&out), c.status);
  EXPECT_EQ(out, c.out);
  if (c.out >= 0) {
    EXPECT_EQ(MainWord(1013), static_cast<uint16_t>(c.out));
    EXPECT_EQ(m_dDeltaK, c.out / 10000.0);
  } else {
    EXPECT_EQ(MainWord(1013), 5000u);
    EXPECT_EQ(m_dDeltaK, 0.5);
  }
  // The flag is cleared when a default was written, and also on a loaded chip that wrote none,
  // such as word chip 3; chip 22 is the exception. Chip 7 unloaded writes nothing and keeps the
  // flag.
  EXPECT_EQ(bUnchangedSinceLoad, c.out >= 0 || (c.loaded != 0 && c.chip != 22) ? 0u : 1u);
}

// Chip 24 gives 9930 for row type 19 at 120 Hz; changing either the type or the frequency to 59 Hz
// gives 9990. Chips 28 and 36 store their default even when they answer status 5 for an unloaded
// state.
INSTANTIATE_TEST_SUITE_P(
    Chips, DefaultDeltaKTest,
    ::testing::Values(DeltaKCase{"Chip24Type19At120Hz", 24, 19, 120, 1, 0, 9930.0},
                      DeltaKCase{"Chip24Type19At59Hz", 24, 19, 59, 1, 0, 9990.0},
                      DeltaKCase{"Chip24Type6At120Hz", 24, 6, 120, 1, 0, 9990.0},
                      DeltaKCase{"Chip28Unloaded", 28, 0, 60, 0, 5, 9920.0},
                      DeltaKCase{"Chip31", 31, 0, 60, 1, 0, 9920.0},
                      DeltaKCase{"Chip33", 33, 0, 60, 1, 0, 10000.0},
                      DeltaKCase{"Chip36Unloaded", 36, 0, 60, 0, 5, 10000.0},
                      DeltaKCase{"Chip22WritesNothing", 22, 0, 60, 1, 0, -1.0},
                      DeltaKCase{"WordChipOnlyClearsTheFlag", 3, 0, 60, 1, 0, -1.0},
                      DeltaKCase{"Chip7Unloaded", 7, 0, 60, 0, 5, -1.0}),
    [](const auto& info) { return std::string(info.param.name); });

// The solver needs the loaded configuration, and the seed 0.5 shows that the field was replaced.
// The output is the solved value times 10000 with the fraction cut off, so m_dDeltaK can be finer
// than the output and word 1013.
TEST(DefaultDeltaKSolvedTest, TheRegisterChipsStoreTheSolvedValue) {
  ASSERT_EQ(iniDLL6619(4), LP_OK);
  ASSERT_EQ(test::Load(test::OlderImage(4, 0)), LP_OK);
  m_dDeltaK = 0.5;
  double out = -1.0;
  EXPECT_EQ(GetDefaultDeltaK9929(&out), LP_OK);
  EXPECT_NE(m_dDeltaK, 0.5);
  EXPECT_EQ(out, static_cast<double>(static_cast<int32_t>(m_dDeltaK * 10000.0)));
  EXPECT_EQ(MainWord(1013), static_cast<uint16_t>(out));
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(GetDefaultDeltaK9929(nullptr), LP_OUT_OF_RANGE);
}

// ---- 65535 alignment

struct AlignCase {
  const char* name;
  uint32_t version;
  int32_t flag;
  uint32_t status, stored;  // m_n65535Align afterwards (0 before)
};

class Align65535Test : public ::testing::TestWithParam<AlignCase> {};

// Loading sets m_n65535Align from the image, so the starting values have to be written after it.
// Bit 6 of word 1003 must follow the field in each case, and bUnchangedSinceLoad is cleared just
// where a 1 was stored.
TEST_P(Align65535Test, KeptOnlyUnderVersion3) {
  const AlignCase& c = GetParam();
  ASSERT_EQ(iniDLL6619(12), LP_OK);
  ASSERT_EQ(test::Load(test::OlderImage(12, 0)), LP_OK);
  m_n16to16Version = c.version;
  m_n65535Align = 0;
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(Set65535Align(c.flag), c.status);
  EXPECT_EQ(m_n65535Align, c.stored);
  EXPECT_EQ(test::Bits(1003, 6, 6), c.stored);
  EXPECT_EQ(bUnchangedSinceLoad, c.stored == 1 ? 0u : 1u);
}

// At version 2 a 1 is ignored with status 0, whereas 2 and -1 are refused with status 6 even at
// version 3.
INSTANTIATE_TEST_SUITE_P(Flags, Align65535Test,
                         ::testing::Values(AlignCase{"OneAtVersion3", 3, 1, 0, 1},
                                           AlignCase{"OneAtVersion2Ignored", 2, 1, 0, 0},
                                           AlignCase{"ZeroUnchanged", 3, 0, 0, 0},
                                           AlignCase{"TwoRefused", 3, 2, 6, 0},
                                           AlignCase{"NegativeRefused", 3, -1, 6, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Word 1003 is the source here: loading an image with bit 6 set gives 1, and after the word is
// cleared behind the field's back the getter returns 0 and corrects the field. The calls before
// the load must leave the output at 77.
TEST(Align65535FlagTest, TheGetterAndTheLoadReloadWord1003Bit6) {
  nchipID = 12;
  uint32_t out = 77;
  EXPECT_EQ(Set65535Align(1), LP_NOT_LOADED);
  EXPECT_EQ(Get65535Align(&out), LP_NOT_LOADED);
  EXPECT_EQ(out, 77u);
  ASSERT_EQ(iniDLL6619(12), LP_OK);
  ASSERT_EQ(test::Load(test::OlderImage(12, 0).Field(1003, 6, 6, 1)), LP_OK);
  EXPECT_EQ(m_n65535Align, 1u);
  SetMainWord(1003, 0);
  EXPECT_EQ(Get65535Align(&out), LP_OK);
  EXPECT_EQ(out, 0u);
  EXPECT_EQ(m_n65535Align, 0u);
  EXPECT_EQ(Get65535Align(nullptr), LP_OUT_OF_RANGE);
}

}  // namespace
}  // namespace lp
