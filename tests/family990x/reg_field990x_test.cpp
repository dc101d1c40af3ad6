// Chip selection of the 990X family, its image accessors and the panel colour order.
#include "family990x/reg_field990x.h"

#include <gtest/gtest.h>

#include "family990x/state.h"
#include "ledparam/family990x.h"
#include "support/sandbox.h"

namespace lp {
namespace {

// Two selections made one after the other, and the chip number and variant flags expected after
// the second.
struct AliasCase {
  const char* name;
  uint32_t first;
  uint32_t second;
  uint32_t chip;
  uint32_t f9025, f9001b, f9026;
};

class Select990X : public ::testing::TestWithParam<AliasCase> {};

// The first selection is there to leave a flag behind. The second must clear it, since a stale
// flag would make a plain chip pass for a variant.
TEST_P(Select990X, FoldsTheAliasAndKeepsExactlyItsFlag) {
  const AliasCase& c = GetParam();
  EXPECT_EQ(iniDLL990X(c.first), LP_OK);
  EXPECT_EQ(iniDLL990X(c.second), LP_OK);
  EXPECT_EQ(nchipID0x, c.chip);
  EXPECT_EQ(m_n9025_0x, c.f9025);
  EXPECT_EQ(m_n9001b_0x, c.f9001b);
  EXPECT_EQ(m_n9026_0x, c.f9026);
}

// Ids 34 and 35 fold to chip 14, and 38 to chip 32. An id with no alias, such as 99, is stored
// unchanged but still clears the flags.
INSTANTIATE_TEST_SUITE_P(Aliases, Select990X,
                         ::testing::Values(AliasCase{"Then9001B", 34, 35, 14, 0, 1, 0},
                                           AliasCase{"PlainAfter9025", 34, 14, 14, 0, 0, 0},
                                           AliasCase{"The9026", 14, 38, 32, 0, 0, 1},
                                           AliasCase{"The9025After9026", 38, 34, 14, 1, 0, 0},
                                           AliasCase{"UnknownIdStoredAsGiven", 34, 99, 99, 0, 0,
                                                     0}),
                         [](const auto& info) { return std::string(info.param.name); });

class Init990X : public test::SandboxTest {};

TEST_F(Init990X, ZeroesTheImageTakesTheFolderAndUniniKeepsTheRest) {
  // Leaves a word, a loaded mark and a wrong folder behind, so that the second selection shows
  // which of them it resets: the word and the folder, but not the mark.
  iniDLL990X(14);
  usMain0x[5] = 7;
  bLoad0x = 1;
  TempFilePath0x = "elsewhere/";
  iniDLL990X(16);
  EXPECT_EQ(bInit0x, 1);
  EXPECT_EQ(usMain0x[5], 0);
  EXPECT_EQ(bLoad0x, 1) << "a loaded image stays marked loaded";
  EXPECT_EQ(TempFilePath0x, sandbox_.Dir().string() + "/");
  usMain0x[5] = 9;
  // Closing clears only the init mark. The image, its loaded mark and the chip number remain
  // readable afterwards.
  EXPECT_EQ(uniniDLL990X(16), LP_OK);
  EXPECT_EQ(bInit0x, 0);
  EXPECT_EQ(bLoad0x, 1);
  EXPECT_EQ(usMain0x[5], 9);
  EXPECT_EQ(nchipID0x, 16u);
}

// One field read: bits lo to hi of a word, both ends included, and the expected result.
struct ReadCase {
  const char* name;
  int32_t word, lo, hi;
  uint16_t expected;
};

class GetRegField990XTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(GetRegField990XTest, ReadsTheClampedField) {
  // Bits 4 to 11 of 0xA5C3 are the two middle hex digits, 0x5C. The last word of the image has its
  // top bit set, so reading bit 15 there gives 1.
  usMain0x[10] = 0xA5C3;
  usMain0x[kImageWords0x - 1] = 0x8001;
  const ReadCase& c = GetParam();
  // Starts non-zero because an empty field or a word outside the image must still write 0 to the
  // output.
  uint16_t out = 0x5555;
  GetRegField990X(c.word, c.lo, c.hi, &out);
  EXPECT_EQ(out, c.expected);
}

// Bounds outside 0 to 15 are clamped, so -3 to 20 reads the whole word. The two rows with a bad
// word index sit just before and just after the image.
INSTANTIATE_TEST_SUITE_P(Fields, GetRegField990XTest,
                         ::testing::Values(ReadCase{"HighBelowLowIsEmpty", 10, 12, 8, 0},
                                           ReadCase{"ClampedToTheWholeWord", 10, -3, 20, 0xA5C3},
                                           ReadCase{"MiddleBits", 10, 4, 11, 0x5C},
                                           ReadCase{"LastWord", kImageWords0x - 1, 15, 15, 1},
                                           ReadCase{"PastTheImage", kImageWords0x, 0, 15, 0},
                                           ReadCase{"NegativeWord", -1, 0, 15, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetRegField990X, KeepsOnlyTheFieldsBitsOfTheValue) {
  usMain0x[3] = 0x0180;  // bits 7 and 8 set
  // Three bits hold at most 7, so 0x1F is cut to 7 and lands as 0x70 beside the 0x0180 already
  // there.
  SetRegField990X(3, 4, 6, 0x1F);
  EXPECT_EQ(usMain0x[3], 0x01F0) << "7 into bits 4..6, bits 7 and 8 unchanged";
  usMain0x[4] = 0x00FF;
  // 0x1FF has nine bits for an eight-bit field. The ninth is dropped, and the low byte of the word
  // stays.
  SetRegField990X(4, 8, 15, 0x1FF);
  EXPECT_EQ(usMain0x[4], 0xFFFF);
  SetRegField990X(5, -2, 30, 0xBEEF);
  EXPECT_EQ(usMain0x[5], 0xBEEF) << "a clamped 0..15 field takes the whole word";
  usMain0x[6] = 0x1234;
  SetRegField990X(6, 9, 3, 0xFFFF);
  EXPECT_EQ(usMain0x[6], 0x1234) << "hi below lo writes nothing";
}

// The whole image is checked afterwards, because a write with a bad index could land in any word.
TEST(SetRegField990X, DropsWritesOutsideTheImage) {
  SetRegField990X(kImageWords0x, 0, 15, 0xFFFF);
  SetRegField990X(-1, 0, 15, 0xFFFF);
  SetRegField990X(0x7FFFFFFF, 0, 15, 0xFFFF);
  for (uint16_t w : usMain0x) ASSERT_EQ(w, 0);
}

// What each function makes of (1, 2, 3) under one order. The two results differ only where the
// permutation is not its own inverse.
struct OrderCase {
  uint32_t order;
  uint16_t reordered[3];  // of (1, 2, 3)
  uint16_t restored[3];
};

class ColourOrder990X : public ::testing::TestWithParam<OrderCase> {};

// Both directions are first checked on the same input, which tells them apart for orders 4 and 5.
// Then the reordered words are restored and must give (1, 2, 3) again.
TEST_P(ColourOrder990X, PermutesAndRestores) {
  const OrderCase& c = GetParam();
  m_nRGBSeq0x = c.order;
  uint16_t o[3], back[3];
  ReorderRgbWords990X(1, 2, 3, &o[0], &o[1], &o[2]);
  EXPECT_EQ(o[0], c.reordered[0]);
  EXPECT_EQ(o[1], c.reordered[1]);
  EXPECT_EQ(o[2], c.reordered[2]);
  RestoreRgbWords990X(1, 2, 3, &back[0], &back[1], &back[2]);
  EXPECT_EQ(back[0], c.restored[0]);
  EXPECT_EQ(back[1], c.restored[1]);
  EXPECT_EQ(back[2], c.restored[2]);
  RestoreRgbWords990X(o[0], o[1], o[2], &back[0], &back[1], &back[2]);
  EXPECT_EQ(back[0], 1);
  EXPECT_EQ(back[1], 2);
  EXPECT_EQ(back[2], 3);
}

// Orders 0 to 3 leave the words alone or swap two, so they undo themselves. Orders 4 and 5 rotate
// all three and undo each other: 4 turns (1, 2, 3) into (2, 3, 1), and restoring gives back (1, 2,
// 3). Order 6 is past the last permutation and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Orders, ColourOrder990X,
    ::testing::Values(OrderCase{0, {1, 2, 3}, {1, 2, 3}}, OrderCase{1, {3, 2, 1}, {3, 2, 1}},
                      OrderCase{2, {1, 3, 2}, {1, 3, 2}}, OrderCase{3, {2, 1, 3}, {2, 1, 3}},
                      OrderCase{4, {2, 3, 1}, {3, 1, 2}}, OrderCase{5, {3, 1, 2}, {2, 3, 1}},
                      OrderCase{6, {1, 2, 3}, {1, 2, 3}}),
    [](const auto& info) { return "Order" + std::to_string(info.param.order); });

}  // namespace
}  // namespace lp
