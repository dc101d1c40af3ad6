// BlSel and Iges: the split fields of chips 5, 8 and the wide group, the tail words of chips
// 7, 9, 11 and 20, the single-value row types and the refusals.
#include <gtest/gtest.h>

#include "api/column/column_setting_support.h"
#include "ledparam.h"

namespace lp {
namespace {

using test::DriverBits;
using test::FieldOf;
using test::SelectChip;
using test::Triple;

// With the full version each value is split into an on bit and its own bits. For red 13, word 930
// gets 1 because 13 is not 0, word 931 bit 0 gets 13 & 1 = 1, and bits 11..13 get 13 >> 1 = 6.
// Blue 6 gives 0 and 3 in word 935 in the same way.
TEST(SetBlSel, Chip9AtVersion12KeepsTheWholeValue) {
  SelectChip(9, 12);
  EXPECT_EQ(SetBlSel(13, 0, 6), LP_OK);
  EXPECT_EQ(FieldOf(930, 0, 0), 1u);
  EXPECT_EQ(FieldOf(932, 0, 0), 0u);
  EXPECT_EQ(FieldOf(934, 0, 0), 1u);
  EXPECT_EQ(FieldOf(931, 0, 0), 1u);
  EXPECT_EQ(FieldOf(931, 11, 13), 6u);
  EXPECT_EQ(FieldOf(935, 0, 0), 0u);
  EXPECT_EQ(FieldOf(935, 11, 13), 3u);
  Triple t;
  EXPECT_EQ(GetBlSel(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{13, 0, 6}));
  // The version is consulted again when reading. With 3 the words still hold 13 and 6, but the
  // getter reports just the on bits.
  m_nVersionID = 3;
  EXPECT_EQ(GetBlSel(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{1, 0, 1}));
}

TEST(SetBlSel, Chip9BelowVersion12KeepsOnlyTheOnBits) {
  SelectChip(9, 3);
  EXPECT_EQ(SetBlSel(13, 0, 6), LP_OK);
  // The OR is 0 only if none of the three value words was written.
  EXPECT_EQ(MainWord(931) | MainWord(933) | MainWord(935), 0);
  Triple t;
  EXPECT_EQ(GetBlSel(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{1, 0, 1}));
}

TEST(SetBlSel, Chip20PacksTheWordAndItsCopies) {
  SelectChip(20);
  EXPECT_EQ(SetBlSel(1, 2, 3), LP_OK);
  // Four bits per colour with red lowest, so 1, 2, 3 read as 0x321.
  EXPECT_EQ(FieldOf(961, 0, 11), 0x321u);
  EXPECT_EQ(SetIges(15, 0, 15), LP_OK);
  EXPECT_EQ(FieldOf(955, 0, 11), 0xF0Fu);
  // Clearing the red copies proves that the getters refill them from the image. The sum checked
  // below is 1 + 15 = 16.
  m_nBlSelR = m_nIgesR = 0;
  Triple t;
  EXPECT_EQ(GetBlSel(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{1, 2, 3}));
  EXPECT_EQ(GetIges(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{15, 0, 15}));
  EXPECT_EQ(m_nBlSelR + m_nIgesR, 16u);
  EXPECT_EQ(SetIges(16, 0, 0), LP_OUT_OF_RANGE);
}

// Here k runs over three copies of the same fields, not over the colours. Blue is split: 13 is
// binary 1101, so its low two bits give 1 in words 64..66 and its high two bits give 3 in words
// 72..74.
TEST(SetBlSel, Chip5SpreadsTheThreeValuesOverItsFields) {
  SelectChip(5);
  EXPECT_EQ(SetBlSel(3, 7, 13), LP_OK);
  // Chip 5's driver-block fields sit four bits above the positions written.
  for (int32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(DriverBits(48 + k, 6, 9), 3u);
    EXPECT_EQ(DriverBits(64 + k, 4, 7), 7u);
    EXPECT_EQ(DriverBits(64 + k, 8, 9), 1u);
    EXPECT_EQ(DriverBits(72 + k, 8, 9), 3u);
  }
  Triple t;
  EXPECT_EQ(GetBlSel(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{3, 7, 13}));
}

TEST(SetBlSel, Chip8AtVersion9WithType10) {
  SelectChip(8, 9, 10);
  EXPECT_EQ(SetBlSel(1, 2, 3), LP_OK);
  EXPECT_EQ(DriverBits(16, 0, 3), 1u);
  EXPECT_EQ(DriverBits(20, 0, 3), 2u);
  EXPECT_EQ(DriverBits(56, 2, 5), 3u);
  // The words next to each colour's word must stay empty, because this row type stores each value
  // once.
  EXPECT_EQ(DriverBits(17, 0, 15) | DriverBits(21, 0, 15) | DriverBits(57, 0, 15), 0u);
  Triple t;
  EXPECT_EQ(GetBlSel(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{1, 2, 3}));
}

TEST(SetBlSel, WideGroupSplitsEachValueOverThreeWords) {
  SelectChip(6);
  EXPECT_EQ(SetBlSel(13, 6, 9), LP_OK);
  // Here k is the colour. Each value is stored whole twice and once more in halves: 13 gives 13 &
  // 3 = 1 and 13 >> 2 = 3.
  const uint32_t v[3] = {13, 6, 9};
  for (int32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(DriverBits(48 + k, 2, 5), v[k]);
    EXPECT_EQ(DriverBits(72 + k, 0, 3), v[k]);
    EXPECT_EQ(DriverBits(72 + k, 4, 5), v[k] & 3);
    EXPECT_EQ(DriverBits(60 + k, 0, 1), v[k] >> 2);
  }
  Triple t;
  EXPECT_EQ(GetBlSel(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{13, 6, 9}));
}

TEST(SetIges, GenericType11KeepsRedTwice) {
  SelectChip(4, 0, 11);
  EXPECT_EQ(SetIges(2, 1, 0), LP_OK);
  // Red 2 goes into both words while green 1 and blue 0 are dropped, so the getter can only answer
  // red for all three.
  EXPECT_EQ(DriverBits(120, 2, 3), 2u);
  EXPECT_EQ(DriverBits(124, 2, 3), 2u);
  EXPECT_EQ(DriverBits(121, 0, 15), 0u);
  Triple t;
  EXPECT_EQ(GetIges(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{2, 2, 2}));
}

TEST(SetIges, Chip5KeepsRedForAllColours) {
  SelectChip(5);
  EXPECT_EQ(SetIges(3, 1, 2), LP_OK);
  for (int32_t k = 72; k <= 74; ++k) EXPECT_EQ(DriverBits(k, 6, 7), 3u);
  Triple t;
  EXPECT_EQ(GetIges(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{3, 3, 3}));
}

// The setter clears the change flag when a value differs from 0, although no image word changes.
// Each pass relies on SelectChip to set the flag back to 1.
TEST(SetIges, Chips7To11CompareWithZeroAndStoreNothing) {
  for (uint32_t chip : {7u, 9u, 11u}) {
    SelectChip(chip);
    EXPECT_EQ(SetIges(0, 0, 0), LP_OK);
    EXPECT_EQ(bUnchangedSinceLoad, 1u);
    EXPECT_EQ(SetIges(1, 0, 0), LP_OK);
    EXPECT_EQ(bUnchangedSinceLoad, 0u);
    for (int32_t w = 0; w < 1024; ++w) ASSERT_EQ(MainWord(w), 0) << "word " << w;
    Triple t;
    EXPECT_EQ(GetIges(&t.r, &t.g, &t.b), LP_OK);
    EXPECT_EQ(t, (Triple{0, 0, 0}));
  }
}

TEST(SetBlSelAndIges, RefuseAndNeedAnImage) {
  SelectChip(4);
  // The limits differ by setting and chip: on this chip Iges already refuses 4, while BlSel
  // refuses from 16.
  EXPECT_EQ(SetIges(4, 0, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetBlSel(0, 16, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetBlSel(0, 0, 0xFFFFFFFFu), LP_OUT_OF_RANGE);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  Triple t;
  EXPECT_EQ(GetBlSel(&t.r, nullptr, &t.b), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetIges(nullptr, &t.g, &t.b), LP_OUT_OF_RANGE);
  bLoad = 0;
  EXPECT_EQ(SetBlSel(1, 1, 1), LP_NOT_LOADED);
  EXPECT_EQ(SetIges(1, 1, 1), LP_NOT_LOADED);
  EXPECT_EQ(GetBlSel(&t.r, &t.g, &t.b), LP_NOT_LOADED);
  EXPECT_EQ(GetIges(&t.r, &t.g, &t.b), LP_NOT_LOADED);
  // Neither the null pointer refusals nor the missing image may write an output, so the triple
  // still has its initial values.
  EXPECT_EQ(t, Triple{});
}

}  // namespace
}  // namespace lp
