// The column blanking flags per chip family and the add-bright mode with its register patterns.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "api/column/column_setting_support.h"
#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "params/column.h"
#include "regfields/reg_fields_9832.h"
#include "regfields/reg_fields_9937.h"
#include "regfields/reg_fields_9953.h"
#include "support/generation_images.h"

namespace lp {
namespace {

using test::RawBits;
using test::SelectChip;
using test::Triple;

// Triple starts with 99 in each colour, so a 99 in the result means that the getter succeeded
// without writing.
Triple Flags() {
  Triple t;
  EXPECT_EQ(GetColBlankingStatusNew(&t.r, &t.g, &t.b), LP_OK);
  return t;
}

// ---- Column blanking flags

TEST(ColBlankingFlags, Chip20KeepsOneBitPerColourInWord959) {
  SelectChip(20);
  // Red is bit 9, green bit 10 and blue bit 11. The flags 1, 0, 1 add 0x200 and 0x800, which turns
  // 0xF1FF into 0xFBFF.
  SetMainWord(959, 0xF1FF);  // bits 9..11 clear, the neighbours set
  EXPECT_EQ(SetColBlankingStatusNew(1, 0, 1), LP_OK);
  EXPECT_EQ(MainWord(959), 0xF1FF | 1u << 9 | 1u << 11);
  EXPECT_EQ(Flags(), (Triple{1, 0, 1}));
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  // The same flags again change nothing.
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetColBlankingStatusNew(1, 0, 1), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  // A value of 2 would spill into the neighbouring bits.
  EXPECT_EQ(SetColBlankingStatusNew(2, 0, 1), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetColBlankingStatusNew(1, 0, 7), LP_OUT_OF_RANGE);
  EXPECT_EQ(MainWord(959), 0xF1FF | 1u << 9 | 1u << 11);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

// The pointers name the register variables in which the chip keeps red, green and blue, so one
// test body serves chips with different field sets.
struct StoredCase {
  const char* name;
  uint32_t chip;
  uint32_t* r;
  uint32_t* g;
  uint32_t* b;
};

class StoredFlags : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredFlags, RegisterFieldChipsStoreAnyValue) {
  const StoredCase& c = GetParam();
  SelectChip(c.chip);
  // Values above 1 are accepted here, unlike on chip 20, because each colour has a variable of its
  // own and cannot spill into a neighbour.
  EXPECT_EQ(SetColBlankingStatusNew(3, 0, 9), LP_OK);
  EXPECT_EQ((Triple{*c.r, *c.g, *c.b}), (Triple{3, 0, 9}));
  EXPECT_EQ(Flags(), (Triple{3, 0, 9}));
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetColBlankingStatusNew(3, 0, 9), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Chips, StoredFlags,
    ::testing::Values(StoredCase{"Chip22", 22, &reg9832::M_CUP_R, &reg9832::M_CUP_G,
                                 &reg9832::M_CUP_B},
                      StoredCase{"Chip24", 24, &M_CUP.v[0], &M_CUP.v[1], &M_CUP.v[2]},
                      StoredCase{"Chip33", 33, &MP_9953.v[0], &MP_9953.v[1], &MP_9953.v[2]},
                      StoredCase{"Chip36", 36, &MP_9953.v[0], &MP_9953.v[1], &MP_9953.v[2]}),
    [](const auto& info) { return std::string(info.param.name); });

struct NoFlagsCase {
  const char* name;
  uint32_t chip;
  // Zeros mean that the getter writes 0, and 99 means that it returns LP_OK without touching the
  // outputs.
  Triple reported;  // the outputs start at 99
};

class ChipsWithoutFlags : public ::testing::TestWithParam<NoFlagsCase> {};

TEST_P(ChipsWithoutFlags, SetChangesNothingAndGetReportsOrLeaves) {
  const NoFlagsCase& c = GetParam();
  SelectChip(c.chip);
  // Word 959 is where chip 20 keeps its flags. It starts at 0 so that a stray write by another
  // chip would show.
  SetMainWord(959, 0);
  EXPECT_EQ(SetColBlankingStatusNew(1, 1, 1), LP_OK);
  EXPECT_EQ(MainWord(959), 0u);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(Flags(), c.reported);
}

INSTANTIATE_TEST_SUITE_P(Chips, ChipsWithoutFlags,
                         ::testing::Values(NoFlagsCase{"Chip28", 28, {0, 0, 0}},
                                           NoFlagsCase{"Chip30", 30, {0, 0, 0}},
                                           NoFlagsCase{"Chip31", 31, {0, 0, 0}},
                                           NoFlagsCase{"Chip4", 4, {99, 99, 99}},
                                           NoFlagsCase{"WordChip", 1, {99, 99, 99}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColBlankingFlags, NeedAConfigurationAndPointers) {
  nchipID = 20;
  uint32_t r = 9, g = 9, b = 9;
  EXPECT_EQ(SetColBlankingStatusNew(1, 1, 1), LP_NOT_LOADED);
  EXPECT_EQ(GetColBlankingStatusNew(&r, &g, &b), LP_NOT_LOADED);
  EXPECT_EQ(MainWord(959), 0u);
  bLoad = 1;
  EXPECT_EQ(GetColBlankingStatusNew(&r, nullptr, &b), LP_OUT_OF_RANGE);
  // The pointers are all checked before the first write, so red keeps its 9 although its own
  // pointer is valid.
  EXPECT_EQ(r, 9u);
}

TEST(ColBlankingFlags, The9931LoadReloadsTheFlags) {
  ASSERT_EQ(iniDLL6619(20), LP_OK);
  // The field value 6 is binary 110 with red lowest, so red is 0 and green and blue are 1. The
  // chip has to be chosen before the image is loaded.
  ASSERT_EQ(test::Load(test::OlderImage(20, 0).Field(959, 9, 11, 6)), LP_OK);
  EXPECT_EQ(Flags(), (Triple{0, 1, 1}));
}

// ---- Add-bright mode

constexpr uint32_t kBlack = 300;
// The two areas are placed apart from each other and from the fixed words. The tests use at most
// 300..379 and 700..715, while the fixed pattern words start at 568 and 1024.
constexpr uint32_t kFlex = 700;

// Gives the pattern writers their base addresses and sub-frame count. The tests call SelectChip
// after this setup, so they rely on it keeping these three values.
class AddBrightMode : public ::testing::Test {
 protected:
  void SetUp() override {
    BLACKADDR = kBlack;
    FLEXOEADDR = kFlex;
    // The flexible OE pattern takes four words per sub-frame, so 3 makes it end after 12 words.
    m_DefaultPara.nSubFrames = 3;
  }
  static void Fill(int64_t first, int64_t count, uint16_t value) {
    for (int64_t w = first; w < first + count; ++w) SetMainWord(w, value);
  }
  // The starting 99 is no valid mode, so a getter that wrote nothing could not pass for one that
  // did.
  static uint32_t Mode() {
    uint32_t m = 99;
    EXPECT_EQ(Get9931AddBrightMode(&m), LP_OK);
    return m;
  }
};

struct RefusedCase {
  const char* name;
  uint32_t rowType, mode, status;
};

// Uses WithParamInterface rather than TestWithParam, because the fixture already derives from
// ::testing::Test and a second such base would be ambiguous.
class AddBrightRefused : public AddBrightMode, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(AddBrightRefused, LeavesTheImageAlone) {
  const RefusedCase& c = GetParam();
  SelectChip(20, 0, c.rowType);
  // The mode field, bits 7..10, starts at 0 and the other bits hold a mark, so both a stored mode
  // and a damaged neighbour would show.
  SetMainWord(1003, 0x0005);
  Fill(kBlack, 40, 0);
  EXPECT_EQ(Set9931AddBrightMode(c.mode), c.status);
  EXPECT_EQ(MainWord(1003), 0x0005u);
  for (uint32_t k = 0; k < 40; ++k) EXPECT_EQ(MainWord(kBlack + k), 0u) << k;
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

// The first three rows are refused for their row type with a valid mode. The last has a row type
// that takes modes, but 16 does not fit the four-bit field.
INSTANTIATE_TEST_SUITE_P(Cases, AddBrightRefused,
                         ::testing::Values(RefusedCase{"Type24", 24, 3, LP_NOT_FOR_CHIP},
                                           RefusedCase{"Type25", 25, 3, LP_NOT_FOR_CHIP},
                                           RefusedCase{"Type0", 0, 3, LP_NOT_FOR_CHIP},
                                           RefusedCase{"Mode16", 6, 16, LP_OUT_OF_RANGE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AddBrightMode, NeedsAConfiguration) {
  nchipID = 20;
  m_n9739Mode = 6;
  uint32_t m = 99;
  EXPECT_EQ(Set9931AddBrightMode(3), LP_NOT_LOADED);
  EXPECT_EQ(Get9931AddBrightMode(&m), LP_NOT_LOADED);
  EXPECT_EQ(m, 99u);
  bLoad = 1;
  EXPECT_EQ(Get9931AddBrightMode(nullptr), LP_OUT_OF_RANGE);
}

TEST_F(AddBrightMode, Chip20Class1Pattern) {
  SelectChip(20, 0, 7);
  // Only bits 1..2 are clear in 0xFFF9. The pattern may set those two and must leave the ones
  // around them, which the masked check below confirms.
  Fill(kBlack, 25, 0xFFF9);
  Fill(568, 11, 0);
  Fill(1024, 1024, 0);
  EXPECT_EQ(Set9931AddBrightMode(9), LP_OK);
  EXPECT_EQ(RawBits(1003, 7, 10), 9u);
  EXPECT_EQ(m_n9931AddBrightMode, 9u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  // One two-bit code per black-time word, as it must read in bits 1..2.
  constexpr uint32_t kBlackBits[25] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 1, 3,
                                       2, 2, 2, 3, 0, 3, 3, 2, 0, 0, 1, 0};
  for (uint32_t k = 0; k < 25; ++k) {
    EXPECT_EQ(RawBits(kBlack + k, 1, 2), kBlackBits[k]) << k;
    EXPECT_EQ(MainWord(kBlack + k) & 0xFFF9u, 0xFFF9u) << k;
  }
  for (uint32_t w = 568; w <= 578; ++w) EXPECT_EQ(MainWord(w), 2u) << w;
  // The codes repeat every eight words and sit in bits 1..2. Word 1027 has index 3, so its value
  // is 3 << 1 = 6.
  constexpr uint32_t kGroup[8] = {1, 2, 1, 3, 1, 1, 1, 1};
  for (uint32_t w = 1024; w < 2048; ++w) EXPECT_EQ(MainWord(w), kGroup[w % 8] << 1) << w;
  EXPECT_EQ(Mode(), 9u);
}

TEST_F(AddBrightMode, Chip20Class2PatternAndTheStoredModeKeepsTheFlag) {
  SelectChip(20, 0, 22);
  // The mode to be set is already stored. The flag follows the mode field alone: it stays 1
  // although the call still rewrites the pattern words.
  SetMainWord(1003, 4u << 7);
  Fill(568, 11, 0xFFFF);
  Fill(1024, 1024, 0);
  EXPECT_EQ(Set9931AddBrightMode(4), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  constexpr uint32_t kBlackBits[25] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 1,
                                       2, 2, 2, 3, 2, 3, 3, 3, 3, 3, 3, 2};
  for (uint32_t k = 0; k < 25; ++k) EXPECT_EQ(RawBits(kBlack + k, 1, 2), kBlackBits[k]) << k;
  // This class clears bit 1 in words 568..578, where class 1 sets it. Starting from all ones shows
  // that the other bits are kept.
  for (uint32_t w = 568; w <= 578; ++w) EXPECT_EQ(MainWord(w), 0xFFFDu) << w;
  constexpr uint32_t kGroup[8] = {3, 1, 1, 1, 1, 1, 1, 1};
  for (uint32_t w = 1024; w < 2048; ++w) EXPECT_EQ(MainWord(w), kGroup[w % 8] << 1) << w;
}

struct Pattern9935Case {
  const char* name;
  uint32_t chip, rowType, ipCam;
  uint32_t bit2[38];  // bit 2 of black-time words 0..37
  uint32_t low33[4];  // bits 0..1 of words 33..36 (set to 1 before)
  uint32_t oddBit2;
};

class AddBright9935 : public AddBrightMode,
                      public ::testing::WithParamInterface<Pattern9935Case> {};

TEST_P(AddBright9935, BlackTimeAndOddWords) {
  const Pattern9935Case& c = GetParam();
  SelectChip(c.chip, 0, c.rowType);
  m_n9935Bipcam = c.ipCam;
  // Bits 0..1 start set and bit 2 clear, so each 1 in the bit 2 table must come from the call, and
  // so must each change in the low bits of words 33..36.
  Fill(kBlack, 38, 0x0003);
  Fill(1920, 128, 0x0004);
  EXPECT_EQ(Set9931AddBrightMode(2), LP_OK);
  for (uint32_t k = 0; k < 38; ++k) EXPECT_EQ(RawBits(kBlack + k, 2, 2), c.bit2[k]) << k;
  for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(RawBits(kBlack + 33 + k, 0, 1), c.low33[k]) << k;
  for (uint32_t w = 1921; w <= 2047; w += 2) EXPECT_EQ(RawBits(w, 2, 2), c.oddBit2) << w;
  // Only the odd words belong to the pattern. The even ones in between must keep the 4 they were
  // filled with.
  for (uint32_t w = 1920; w <= 2046; w += 2) EXPECT_EQ(MainWord(w), 4u) << w;
}

// The table's two parts combine in words 33..36: code 6 is bit 2 set with 2 in the low bits. With
// the IP camera setting all four codes are 0, so words 34..36 lose bit 2 as well. The other
// black-time words match the class 1 row without it.
INSTANTIATE_TEST_SUITE_P(
    Chips, AddBright9935,
    ::testing::Values(
        // Class 1: words 33..36 then take the codes 0, 6, 6, 6 (bits 0..2).
        Pattern9935Case{"Chip12Class1",
                        12,
                        6,
                        0,
                        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                         0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 1, 1, 1, 0},
                        {0, 2, 2, 2},
                        1},
        Pattern9935Case{"Chip17Class1WithIpCamera",
                        17,
                        8,
                        1,
                        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                         0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
                        {0, 0, 0, 0},
                        1},
        // Class 2 keeps bits 0..1 of words 33..36.
        Pattern9935Case{"Chip8Class2",
                        8,
                        21,
                        0,
                        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0,
                         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                        {3, 3, 3, 3},
                        0}),
    [](const auto& info) { return std::string(info.param.name); });

struct Pattern9929Case {
  const char* name;
  uint32_t chip, version, rowType;
  // False when the chip or its version has no pattern: the mode is still stored in word 1003, but
  // the other words stay as filled.
  bool written;
  uint32_t bit;  // bit 2 of the pattern's words when written
};

class AddBright9929 : public AddBrightMode,
                      public ::testing::WithParamInterface<Pattern9929Case> {};

TEST_P(AddBright9929, BlackTimeAndFlexibleOeWords) {
  const Pattern9929Case& c = GetParam();
  SelectChip(c.chip, c.version, c.rowType);
  // The words start with the opposite of the bit the row names, so a write is always visible: 0
  // before a 1, and 4, which is bit 2 set, before a 0.
  const uint16_t before = c.bit == 1 ? 0 : 4;
  Fill(kBlack, 80, before);
  Fill(kFlex, 16, before);
  EXPECT_EQ(Set9931AddBrightMode(5), LP_OK);
  EXPECT_EQ(RawBits(1003, 7, 10), 5u);
  // The black-time pattern has gaps: words 0..10, 19..35, 68 and 72. The loop runs over 80 words
  // so that the gaps and the words after 72 are also checked for being left alone.
  auto inPattern = [](uint32_t k) { return k <= 10 || (k >= 19 && k <= 35) || k == 68 || k == 72; };
  const uint32_t after = c.written ? c.bit : (before >> 2);
  for (uint32_t k = 0; k < 80; ++k) {
    EXPECT_EQ(RawBits(kBlack + k, 2, 2), inPattern(k) ? after : before >> 2) << k;
  }
  // Four words per sub-frame (3).
  for (uint32_t k = 0; k < 16; ++k) {
    // With 3 sub-frames the words 0..11 follow the pattern, and the last four of the 16 must keep
    // their filling.
    EXPECT_EQ(RawBits(kFlex + k, 2, 2), k < 12 ? after : before >> 2) << k;
  }
}

// Chip 6 appears with versions 5 and 4 to mark the lowest version that writes the pattern. The row
// types choose the class: 6 and 8 set bit 2, and 21 clears it.
INSTANTIATE_TEST_SUITE_P(
    Chips, AddBright9929,
    ::testing::Values(Pattern9929Case{"Chip6Version5Class1", 6, 5, 6, true, 1},
                      Pattern9929Case{"Chip4Version8Class2", 4, 8, 21, true, 0},
                      Pattern9929Case{"Chip10Version8Class1", 10, 8, 8, true, 1},
                      Pattern9929Case{"Chip6Version4NoPattern", 6, 4, 6, false, 1},
                      Pattern9929Case{"Chip5StoresTheModeOnly", 5, 0, 6, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lp
