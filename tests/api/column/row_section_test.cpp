// The row-section settings: the 9936's BSVBL values in its driver block and the row-OE
// extension of the grouped row decoders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "api/column/column_setting_support.h"
#include "api/column/row_oe_para.h"
#include "core/timing_state.h"
#include "ledparam.h"

namespace lp {
namespace {

using test::DriverBits;
using test::RawBits;
using test::SelectChip;

// The low three bits hold a separate code and the count sits above them, so 20 << 3 | 5 counts as
// 20.
uint32_t Count(int64_t word) { return MainWord(word) >> 3; }

class RowSectionTest : public ::testing::Test {
 protected:
  // SelectChip does not clear the image, so the fixture does it. The two OE levels add up to 10,
  // the base of the row counts expected further down.
  void SetUp() override {
    std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
    ICREGADDR = 126;
    BLACKADDR = 262;
    ZQ9737ADDR = 198;
    m_nRGBSeq = 0;
    m_nOEHiLevel = 5;
    m_nOELoLevel = 5;
    m_nRefreshRateNum = 0;
    m_nDefaultIndex = 0;
  }
};

// ---- BSVBL

struct Bsvbl {
  // 99 is beyond the accepted values, so an output left unwritten stays visible: on a wrong chip
  // the getter writes zeros, while before a load it leaves the 99.
  uint32_t enable = 99, r = 99, g = 99, b = 99;
  bool operator==(const Bsvbl&) const = default;
};

Bsvbl ReadBsvbl(uint32_t expectedStatus = LP_OK) {
  Bsvbl v;
  EXPECT_EQ(Get9936BSVBL(&v.enable, &v.r, &v.g, &v.b), expectedStatus);
  return v;
}

TEST_F(RowSectionTest, BsvblSplitsEachValueOverTwoFieldsInEveryGroup) {
  SelectChip(17);
  ASSERT_EQ(Set9936BSVBL(1, 3, 7, 15), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  // Each four-bit value is split, with its upper two bits in 14 to 15 and its lower two in 6 to 7.
  // So 3 gives 0 and 3, 7 gives 1 and 3, and 15 gives 3 and 3, each repeated in three neighbouring
  // words.
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(DriverBits(12 + i, 14, 15), 0u) << i;
    EXPECT_EQ(DriverBits(12 + i, 6, 7), 3u) << i;
    EXPECT_EQ(DriverBits(16 + i, 14, 15), 1u) << i;
    EXPECT_EQ(DriverBits(16 + i, 6, 7), 3u) << i;
    EXPECT_EQ(DriverBits(16 + i, 4, 5), 3u) << i;
    EXPECT_EQ(DriverBits(20 + i, 14, 15), 3u) << i;
    EXPECT_EQ(DriverBits(20 + i, 6, 7), 3u) << i;
    EXPECT_EQ(DriverBits(24 + i, 6, 6), 1u) << i;
    EXPECT_EQ(DriverBits(28 + i, 14, 15), 0u) << i;
    EXPECT_EQ(DriverBits(28 + i, 6, 7), 2u) << i;
  }
  EXPECT_EQ(MainWord(ICREGADDR + 15), 0u);  // no fourth group
  EXPECT_EQ(ReadBsvbl(), (Bsvbl{1, 3, 7, 15}));

  // The same values again change nothing.
  bUnchangedSinceLoad = 1;
  // Wiping a word that the first call filled makes a rewrite visible. It stays 0, so a call with
  // equal values returns before writing.
  SetMainWord(ICREGADDR + 28, 0);
  EXPECT_EQ(Set9936BSVBL(1, 3, 7, 15), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(MainWord(ICREGADDR + 28), 0u);
}

TEST_F(RowSectionTest, BsvblOfThePairedRowTypesHasOneGroup) {
  for (uint32_t rowType : {2u, 10u, 11u}) {
    std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
    SelectChip(17, 0, rowType);
    ASSERT_EQ(Set9936BSVBL(0, 15, 15, 15), LP_OK);
    EXPECT_EQ(DriverBits(20, 6, 7), 3u) << rowType;
    EXPECT_EQ(MainWord(ICREGADDR + 21), 0u) << rowType;
    EXPECT_EQ(MainWord(ICREGADDR + 17), 0u) << rowType;
  }
}

TEST_F(RowSectionTest, BsvblReadsBackInEveryColourOrder) {
  SelectChip(17, 0, 7);
  for (uint32_t order = 0; order < 6; ++order) {
    m_nRGBSeq = order;
    ASSERT_EQ(Set9936BSVBL(order % 2, 2, 9, 12), LP_OK);
    EXPECT_EQ(ReadBsvbl(), (Bsvbl{order % 2, 2, 9, 12})) << "order " << order;
  }
  m_nRGBSeq = 2;  // green and blue change places in the channels
  ASSERT_EQ(Set9936BSVBL(0, 1, 2, 3), LP_OK);
  // The second channel now holds blue's 3 and the third green's 2; both values fit in the low two
  // bits.
  EXPECT_EQ(DriverBits(16, 6, 7), 3u);
  EXPECT_EQ(DriverBits(20, 6, 7), 2u);
}

TEST_F(RowSectionTest, BsvblRefusals) {
  SelectChip(17);
  // Each entry puts one argument past its limit, which is 1 for the enable and 15 for a colour.
  // The refusal has to leave the image all zero.
  for (const Bsvbl& v :
       {Bsvbl{2, 0, 0, 0}, Bsvbl{0, 16, 0, 0}, Bsvbl{0, 0, 16, 0}, Bsvbl{1, 0, 0, 0xFFFFFFFFu}}) {
    EXPECT_EQ(Set9936BSVBL(v.enable, v.r, v.g, v.b), LP_OUT_OF_RANGE);
  }
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_TRUE(std::all_of(std::begin(usMain), std::end(usMain), [](uint16_t w) { return w == 0; }));
  uint32_t x = 0;
  EXPECT_EQ(Get9936BSVBL(&x, &x, nullptr, &x), LP_OUT_OF_RANGE);

  SelectChip(12);
  EXPECT_EQ(Set9936BSVBL(1, 3, 7, 15), LP_NOT_FOR_CHIP);
  EXPECT_EQ(ReadBsvbl(LP_NOT_FOR_CHIP), (Bsvbl{0, 0, 0, 0}));
  bLoad = 0;
  EXPECT_EQ(Set9936BSVBL(1, 3, 7, 15), LP_NOT_LOADED);
  EXPECT_EQ(ReadBsvbl(LP_NOT_LOADED), Bsvbl{});
}

// ---- Row-OE extension

struct RowOe {
  uint32_t enable = 99, value = 99;
  bool operator==(const RowOe&) const = default;
};

RowOe ReadRowOe() {
  RowOe v;
  // The third output may be null, unlike the first, for which a null pointer is refused.
  EXPECT_EQ(GetRowOEPara(&v.enable, &v.value, nullptr), LP_OK);
  return v;
}

TEST_F(RowSectionTest, RowOeOf9931LengthensItsRowCounts) {
  SelectChip(20, 0, 7);
  SetMainWord(510, 20 << 3 | 5);  // a longer count stays, with its code bits
  SetMainWord(514, 3 << 3);
  ASSERT_EQ(SetRowOEPara(1, 4, 77), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  // 5 + 5 + 4 gives 14. The 3 in word 514 is raised to it, while word 510 keeps its longer 20.
  for (int32_t w : {508, 509, 511, 514, 515}) EXPECT_EQ(Count(w), 14u) << w;
  EXPECT_EQ(MainWord(510), 20 << 3 | 5);
  for (int32_t w = 1025; w <= 2041; w += 8) ASSERT_EQ(Count(w), 14u) << w;
  EXPECT_EQ(MainWord(1026), 0u);
  // Enable 1 and width 4 pack as 1 | 4 << 1, which is 9. Word 1003 holds the same five bits at its
  // top.
  EXPECT_EQ(RawBits(21, 1, 5), 9u);  // enable in bit 1, width above it
  EXPECT_EQ(RawBits(1003, 11, 15), 9u);
  EXPECT_EQ(ReadRowOe(), (RowOe{1, 4}));
}

TEST_F(RowSectionTest, ADisabledWidthIsStoredButNotCounted) {
  SelectChip(20, 0, 21);
  ASSERT_EQ(SetRowOEPara(0, 9, 0), LP_OK);
  // The count stays at the base of 10 without the width, yet the field stores 9 << 1, or 18, so
  // the getter can still report the 9.
  EXPECT_EQ(Count(508), 10u);
  EXPECT_EQ(Count(2041), 10u);
  EXPECT_EQ(RawBits(21, 1, 5), 18u);
  EXPECT_EQ(ReadRowOe(), (RowOe{0, 9}));
}

TEST_F(RowSectionTest, RowOeOf9935TypeChipsRewritesTheRowOeWords) {
  SelectChip(12, 0, 6);
  // The row-OE words depend on the selected refresh mode, so the list entry at index 0 has to be
  // filled before the call.
  m_nRefreshRateNum = 1;
  m_RefreshRateList[0].Mode9935.nRepeat = 2;
  m_RefreshRateList[0].Mode9935.nSubFrames = 32;
  SetMainWord(420, 30 << 3);
  SetMainWord(422, 2 << 3);
  ASSERT_EQ(SetRowOEPara(1, 3, 0), LP_OK);
  for (int32_t w : {419, 421, 423, 422, 424, 425}) EXPECT_EQ(Count(w), 13u) << w;
  EXPECT_EQ(Count(420), 30u);
  // The row-OE words take the new width and the doubled sub-frames of the selected mode.
  EXPECT_EQ(Count(471), 5u * 2 + 3 + 5);
  EXPECT_EQ(Count(481), 20u);
  EXPECT_EQ(RawBits(1003, 11, 15), 7u);
  // Nothing of the 9931's words.
  EXPECT_EQ(MainWord(508), 0u);
  EXPECT_EQ(MainWord(1025), 0u);
}

TEST_F(RowSectionTest, OtherChipsStoreOnlyTheExtension) {
  SelectChip(4, 0, 8);
  ASSERT_EQ(ApplyRowOEPara(1, 15), LP_OK);
  // The largest accepted width with the enable set, 15 << 1 | 1, fills all five bits of the field.
  EXPECT_EQ(RawBits(1003, 11, 15), 31u);
  EXPECT_EQ(MainWord(21), 0u);
  EXPECT_EQ(MainWord(419), 0u);
  EXPECT_EQ(MainWord(508), 0u);
}

TEST_F(RowSectionTest, RowOeRefusalsAndEqualValues) {
  SelectChip(20, 0, 24);
  EXPECT_EQ(SetRowOEPara(1, 4, 0), LP_NOT_FOR_CHIP);
  EXPECT_EQ(ApplyRowOEPara(1, 4), LP_NOT_FOR_CHIP);
  m_n9739Mode = 22;
  EXPECT_EQ(SetRowOEPara(2, 4, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetRowOEPara(1, 16, 0), LP_OUT_OF_RANGE);
  EXPECT_TRUE(std::all_of(std::begin(usMain), std::end(usMain), [](uint16_t w) { return w == 0; }));
  // Presetting enable 1 and width 4 in word 1003 is enough for the call to count as a repeat. It
  // then returns early, and word 508 is not brought into line with the stored width.
  SetMainWord(1003, 1u << 11 | 4u << 12);
  EXPECT_EQ(SetRowOEPara(1, 4, 0), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(MainWord(508), 0u);

  uint32_t x = 0;
  EXPECT_EQ(GetRowOEPara(nullptr, &x, &x), LP_OUT_OF_RANGE);
  bLoad = 0;
  EXPECT_EQ(SetRowOEPara(1, 5, 0), LP_NOT_LOADED);
  RowOe v;
  EXPECT_EQ(GetRowOEPara(&v.enable, &v.value, nullptr), LP_NOT_LOADED);
  EXPECT_EQ(v, RowOe{});
}

}  // namespace
}  // namespace lp
