// The indexed VC and VR fields: which variables each chip's index names, the doubling, the
// colour rotations and limits of the stores, and the getters that undo them.
#include <gtest/gtest.h>

#include <string>

#include "core/image.h"
#include "core/state.h"
#include "ledparam.h"
#include "params/column.h"
#include "regfields/reg_field_table.h"
#include "regfields/reg_fields_9832.h"
#include "regfields/reg_fields_9937.h"
#include "regfields/reg_fields_9950.h"
#include "regfields/reg_fields_9953.h"
#include "regfields/reg_fields_9958.h"

namespace lp {
namespace {

void ExpectTriple(const RegFieldTriple& t, uint32_t a, uint32_t b, uint32_t c) {
  EXPECT_EQ(t.v[0], a);
  EXPECT_EQ(t.v[1], b);
  EXPECT_EQ(t.v[2], c);
}

class VcVrTest : public ::testing::Test {
 protected:
  // No image is loaded: bLoad alone makes the exports accept calls. m_nHubBoardFlag is not reset
  // here, so a test whose rotation depends on it assigns it itself.
  void SetUp() override {
    bLoad = 1;
    bUnchangedSinceLoad = 1;
    m_nRGBSeq = 0;
    SetMainWord(1003, 0);  // M2 = 0
  }
  // M2 is bit 2 of word 1003; the other bits of the word become 0.
  static void SetM2() { SetMainWord(1003, 1u << 2); }
  static void ExpectGet(uint32_t index, uint32_t a, uint32_t b, uint32_t c) {
    uint32_t x = 0, y = 0, z = 0;
    EXPECT_EQ(Get9832VC(index, &x, &y, &z), LP_OK);
    EXPECT_EQ(x, a);
    EXPECT_EQ(y, b);
    EXPECT_EQ(z, c);
  }
};

TEST_F(VcVrTest, Chip22NamesVc4ToVc9WithoutVc7) {
  nchipID = 22;
  // The names run VC4, VC5, VC6, VC8, VC9, so index 3 is VC8 and index 5 is the first without a
  // variable.
  EXPECT_EQ(Set9832VC(3, 1, 2, 3), LP_OK);
  EXPECT_EQ(reg9832::VC8_R, 1u);
  EXPECT_EQ(reg9832::VC8_G, 2u);
  EXPECT_EQ(reg9832::VC8_B, 3u);
  EXPECT_EQ(reg9832::VC6_R, 0u);
  ExpectGet(3, 1, 2, 3);
  EXPECT_EQ(Set9832VC(5, 9, 9, 9), LP_OK);
  EXPECT_EQ(reg9832::VC9_R, 0u);
  // Neither call clears the flag, not even the one at index 3 that stored its values.
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST_F(VcVrTest, Chip24AliasDoublesAndTheGetterHalves) {
  nchipID = 24;
  m_nAlias29 = 1;
  // With M2 at 0 the doubled values go unrotated into the R, G and B triples alike.
  EXPECT_EQ(Set9832VC(0, 5, 6, 7), LP_OK);
  ExpectTriple(VC2_R, 10, 12, 14);
  ExpectTriple(VC2_G, 10, 12, 14);
  ExpectTriple(VC2_B, 10, 12, 14);
  ExpectGet(0, 5, 6, 7);
  // Index 3 is VC1; the single triples follow from index 4 on, not doubled.
  EXPECT_EQ(Set9832VC(3, 1, 1, 1), LP_OK);
  ExpectTriple(VC1_B, 2, 2, 2);
  EXPECT_EQ(Set9832VC(14, 4, 5, 6), LP_OK);
  ExpectTriple(MV_QW, 4, 5, 6);
  ExpectGet(14, 4, 5, 6);
}

TEST_F(VcVrTest, Chip24AliasWithM2RotatesByTheBoardFlag) {
  nchipID = 24;
  m_nAlias25 = 1;
  SetM2();
  // The doubled triple is 2, 4, 6. rot1 moves the last value to the front (6, 2, 4), rot2 the
  // first to the end (4, 6, 2); the flag decides which of G and B gets which.
  for (uint32_t flag : {0u, 1u}) {
    m_nHubBoardFlag = flag;
    EXPECT_EQ(Set9832VC(1, 1, 2, 3), LP_OK);
    ExpectTriple(VC3_R, 2, 4, 6);
    if (flag != 0) {
      ExpectTriple(VC3_G, 6, 2, 4);  // rot1
      ExpectTriple(VC3_B, 4, 6, 2);  // rot2
    } else {
      ExpectTriple(VC3_G, 4, 6, 2);
      ExpectTriple(VC3_B, 6, 2, 4);
    }
    // The R triple is unrotated under both flags, and the caller's values must come back the same
    // either way.
    ExpectGet(1, 1, 2, 3);
  }
}

TEST_F(VcVrTest, Chip24WithoutAliasHasOnlyFourIndices) {
  nchipID = 24;
  EXPECT_EQ(Set9832VC(2, 5, 6, 7), LP_OK);
  ExpectTriple(VC4_G, 5, 6, 7);
  ExpectGet(2, 5, 6, 7);
  // Preset to 1 so that a stray write of 5, 6, 7 would show.
  IOP_AMP = {{1, 1, 1}};
  EXPECT_EQ(Set9832VC(4, 5, 6, 7), LP_OK);
  ExpectTriple(IOP_AMP, 1, 1, 1);
  uint32_t x = 77, y = 77, z = 77;
  EXPECT_EQ(Get9832VC(4, &x, &y, &z), LP_OK);
  // 3 × 77 = 231: an index without a variable returns LP_OK but leaves the outputs alone, so the
  // status does not tell the caller that nothing was read.
  EXPECT_EQ(x + y + z, 231u);
}

TEST_F(VcVrTest, Chips28To31WriteTheGroupAndV1) {
  nchipID = 30;
  EXPECT_EQ(Set9832VC(0, 1, 2, 3), LP_OK);
  ExpectTriple(V20, 1, 2, 3);
  ExpectTriple(V22, 1, 2, 3);
  SetM2();
  m_nHubBoardFlag = 0;
  EXPECT_EQ(Set9832VC(2, 1, 2, 3), LP_OK);
  // The plain triple is the middle one of the group, V41, with the rotated ones on either side.
  ExpectTriple(V41, 1, 2, 3);
  ExpectTriple(V40, 3, 1, 2);  // rot1
  ExpectTriple(V42, 2, 3, 1);  // rot2
  ExpectGet(2, 1, 2, 3);
  EXPECT_EQ(Set9832VC(3, 7, 8, 9), LP_OK);
  // M2 is still set, yet V1 takes the values unrotated.
  ExpectTriple(V1, 7, 8, 9);
  ExpectGet(3, 7, 8, 9);
}

TEST_F(VcVrTest, Chip33CurrentsLoweredTo511WithM2) {
  nchipID = 33;
  SetM2();
  EXPECT_EQ(Set9832VC(5, 600, 20, 30), LP_OK);
  // With M2 set, a register repeats one value three times, in reverse order: register 0 takes the
  // third, register 2 the first. The limit is silent, so the getter reports 511 for the 600 passed
  // in.
  ExpectTriple(CURR0_0, 30, 30, 30);
  ExpectTriple(CURR0_1, 20, 20, 20);
  ExpectTriple(CURR0_2, 511, 511, 511);
  ExpectGet(5, 511, 20, 30);
  EXPECT_EQ(Set9832VC(0, 1, 2, 3), LP_OK);
  ExpectTriple(V2_0_9953, 3, 3, 3);
  ExpectTriple(V2_2_9953, 1, 1, 1);
  ExpectGet(0, 1, 2, 3);
}

TEST_F(VcVrTest, Chip33QwFieldsSplitIntoOnTimeAndEdge) {
  nchipID = 33;
  EXPECT_EQ(Set9832VC(7, 5, 6, 7), LP_OK);
  // The value is split as 2 × on-time + edge: 5 gives 2 and 1, 6 gives 3 and 0, 7 gives 3 and 1.
  ExpectTriple(QW_ON00_9953, 2, 3, 3);
  ExpectTriple(QW_EDG_9953, 1, 0, 1);
  ExpectGet(7, 5, 6, 7);
  EXPECT_EQ(Set9832VC(6, 2, 9, 3), LP_OK);
  // Index 6 is not split; its 9 is lowered to 3.
  ExpectTriple(QW_FN00_9953, 2, 3, 3);
  EXPECT_EQ(Set9832VC(5, 600, 1, 2), LP_OK);  // M2 0: the same values in each register
  ExpectTriple(CURR0_1, 511, 1, 2);
  ExpectGet(5, 511, 1, 2);
}

TEST_F(VcVrTest, The9950PacksIndex5) {
  nchipID = 36;
  m_n9950 = 1;
  EXPECT_EQ(Set9832VC(5, 9, 9, 9), LP_OK);
  // One value is spread over three fields, 9 becoming 1, 0, 0, and the getter has to join them
  // again.
  ExpectTriple(ZQ9950_QW_ONN2, 1, 1, 1);
  ExpectTriple(ZQ9950_QW_ONN1, 0, 0, 0);
  ExpectTriple(ZQ9950_QW_EDG, 0, 0, 0);
  ExpectGet(5, 9, 9, 9);
  // Preset to 4, so the zeros below prove that index 4 clears this triple as well as writing
  // ZQ9950_V5.
  ZQ9950_MV_QW = {{4, 4, 4}};
  EXPECT_EQ(Set9832VC(4, 1, 2, 3), LP_OK);
  ExpectTriple(ZQ9950_V5, 1, 2, 3);
  ExpectTriple(ZQ9950_MV_QW, 0, 0, 0);
  ExpectGet(4, 1, 2, 3);
}

TEST_F(VcVrTest, VrIndicesAndTheirLimits) {
  nchipID = 6;  // any chip
  EXPECT_EQ(Set9832VR(3, 4, 5, 6), LP_OK);
  EXPECT_EQ(reg9832::VR7_R, 4u);
  EXPECT_EQ(reg9832::VR7_B, 6u);
  uint32_t a = 0, b = 0, c = 0;
  EXPECT_EQ(Get9832VR(3, &a, &b, &c), LP_OK);
  EXPECT_EQ(c, 6u);
  EXPECT_EQ(Set9832VR(7, 1, 1, 1), LP_OK);
  // The index is signed, so both ends need a check; outside the range the call returns LP_OK and
  // stores nothing.
  EXPECT_EQ(Set9832VR(-1, 1, 1, 1), LP_OK);
  EXPECT_EQ(reg9832::VR12_R, 0u);
  EXPECT_EQ(reg9832::VR1_R, 0u);
}

TEST_F(VcVrTest, StatusOrder) {
  uint32_t a = 5;
  nchipID = 22;
  // The null is in the middle here and in front below: any position must be refused before the
  // first write.
  EXPECT_EQ(Get9832VC(0, &a, nullptr, &a), LP_OUT_OF_RANGE);
  EXPECT_EQ(Get9832VR(0, nullptr, &a, &a), LP_OUT_OF_RANGE);
  bLoad = 0;
  EXPECT_EQ(Set9832VC(0, 1, 1, 1), LP_NOT_LOADED);
  EXPECT_EQ(Get9832VC(0, &a, &a, &a), LP_NOT_LOADED);
  EXPECT_EQ(Set9832VR(0, 1, 1, 1), LP_NOT_LOADED);
  EXPECT_EQ(Get9832VR(0, &a, &a, &a), LP_NOT_LOADED);
  EXPECT_EQ(reg9832::VC4_R, 0u);
  // Still 5, although it was passed beside the null pointers and to the getters without a load.
  EXPECT_EQ(a, 5u);
  nchipID = 14;  // handed over to the 990X twin
  EXPECT_EQ(Set9832VC(0, 1, 1, 1), LP_NOT_LOADED);
}

}  // namespace
}  // namespace lp
