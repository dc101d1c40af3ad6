// Colour order, hub order and columns per chip: the hub tables, what each card type stores and
// re-applies, the hub positions that follow the order, and the column count's registers.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "api/column/column_setting_support.h"
#include "api/column/hub_order.h"
#include "core/colour_order.h"
#include "family990x/state.h"
#include "ledparam.h"
#include "regfields/reg_fields_9953.h"
#include "regfields/reg_fields_9958.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::RawBits;
using test::SelectChip;
using test::Triple;

// Copies the whole of usMain, so that comparing two copies catches a write to a word that no check
// names.
std::vector<uint16_t> ImageCopy() {
  return std::vector<uint16_t>(std::begin(usMain), std::end(usMain));
}

// SelectChip comes first and the two settings after it. SetRGBSeq9929 refuses to run while bIniDLL
// is 0, and on chip 7 the card decides whether the order is stored at all.
void Initialised(uint32_t chip, uint32_t card) {
  SelectChip(chip);
  bIniDLL = 1;
  m_nControlCardID = card;
}

Triple Hub() { return {rgbHubRGBSeq[0], rgbHubRGBSeq[1], rgbHubRGBSeq[2]}; }

struct PairCase {
  const char* name;
  uint32_t red, green, blue, order, flag;
};

class MapHubRgbSeqTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(MapHubRgbSeqTest, PairSelectsBlueOrderAndFlag) {
  const PairCase& c = GetParam();
  uint32_t blue = 9, order = 9, flag = 9;
  ASSERT_EQ(MapHubRgbSeq(c.red, c.green, &blue, &order, &flag), 0u);
  EXPECT_EQ(blue, c.blue);
  EXPECT_EQ(order, c.order);
  EXPECT_EQ(flag, c.flag);
  // The forward table under that board flag gives the same three positions.
  m_nHubBoardFlag = c.flag;
  Triple t;
  CalcHubRGBSeq9929(c.order, &t.r, &t.g, &t.b);
  EXPECT_EQ(t, (Triple{c.red, c.green, c.blue}));
}

// Six orders times two flags. The three positions come from one group, either 0, 4, 5 or 1, 2, 3,
// so red and green together fix blue, and the flag exchanges green and blue within an order.
INSTANTIATE_TEST_SUITE_P(
    AllPairs, MapHubRgbSeqTest,
    ::testing::Values(PairCase{"R0G5", 0, 5, 4, 2, 0}, PairCase{"R0G4", 0, 4, 5, 2, 1},
                      PairCase{"R1G2", 1, 2, 3, 5, 0}, PairCase{"R1G3", 1, 3, 2, 5, 1},
                      PairCase{"R2G3", 2, 3, 1, 0, 0}, PairCase{"R2G1", 2, 1, 3, 0, 1},
                      PairCase{"R3G1", 3, 1, 2, 4, 0}, PairCase{"R3G2", 3, 2, 1, 4, 1},
                      PairCase{"R4G0", 4, 0, 5, 3, 0}, PairCase{"R4G5", 4, 5, 0, 3, 1},
                      PairCase{"R5G4", 5, 4, 0, 1, 0}, PairCase{"R5G0", 5, 0, 4, 1, 1}),
    [](const ::testing::TestParamInfo<PairCase>& i) { return std::string(i.param.name); });

// Pairs fail by mixing the groups (3 and 4), by repeating a position (2 and 2) or by going past 5.
// The sum 27 is the three seeds of 9, left unwritten.
TEST(MapHubRgbSeq, ImpossiblePairsWriteNothing) {
  for (const auto& [r, g] : std::vector<std::pair<uint32_t, uint32_t>>{
           {3, 4}, {2, 2}, {0, 1}, {6, 0}, {0, 6}, {0xFFFFFFFFu, 5}}) {
    SCOPED_TRACE(std::to_string(r) + "," + std::to_string(g));
    uint32_t blue = 9, order = 9, flag = 9;
    EXPECT_EQ(MapHubRgbSeq(r, g, &blue, &order, &flag), 1u);
    EXPECT_EQ(blue + order + flag, 27u);
  }
}

TEST(CalcHubRGBSeq9929, OrderPastFiveLeavesTheOutputs) {
  Triple t;
  CalcHubRGBSeq9929(6, &t.r, &t.g, &t.b);
  EXPECT_EQ(t, Triple{});
}

TEST(SetHubSeqRG, PairSetsOrderPositionsAndWord936) {
  Initialised(28, 0);
  const std::vector<uint16_t> before = ImageCopy();
  EXPECT_EQ(SetHubSeqRG(3, 4), 1u);
  EXPECT_EQ(SetHubSeqRG(2, 2), 1u);
  EXPECT_EQ(ImageCopy(), before);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);

  EXPECT_EQ(SetHubSeqRG(3, 1), LP_OK);
  Triple t;
  ASSERT_EQ(GetHubSeq(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{3, 1, 2}));
  EXPECT_EQ(m_nRGBSeq, 4u);
  EXPECT_EQ(RawBits(1020, 0, 2), 4u);
  EXPECT_EQ(m_nHubBoardFlag, 0u);
  EXPECT_EQ(RawBits(936, 9, 9), 0u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

TEST(SetHubSeqRG, Chip24OnCard2InvertsTheBoardFlag) {
  for (const auto& [card, flag] : std::vector<std::pair<uint32_t, uint32_t>>{{2, 1}, {1, 0}}) {
    SCOPED_TRACE(card);
    Initialised(24, card);
    SetMainWord(936, 0);
    EXPECT_EQ(SetHubSeqRG(0, 5), LP_OK);
    EXPECT_EQ(RawBits(936, 9, 9), flag);
    EXPECT_EQ(m_nHubBoardFlag, flag);
    // The positions 0, 5, 4 take three bits each and give 296, the same on both cards. The table's
    // flag for this pair is 0; card 2 turns it into 1 in bit 9 and in the global.
    EXPECT_EQ(RawBits(936, 0, 8), 0u | 5u << 3 | 4u << 6);
  }
}

TEST(SetHubSeqRG, OtherChipsAnswer1AndChangeNothing) {
  for (const uint32_t chip : {7u, 20u, 22u}) {
    SCOPED_TRACE(chip);
    Initialised(chip, 1);
    const std::vector<uint16_t> before = ImageCopy();
    // 3 and 1 is a valid pair that chip 28 accepts, so the 1 here is about the chip. A caller
    // cannot tell it from the answer to an impossible pair.
    EXPECT_EQ(SetHubSeqRG(3, 1), 1u);
    EXPECT_EQ(ImageCopy(), before);
    EXPECT_EQ(m_nRGBSeq, 0u);
  }
}

TEST(SetRGBSeq9929, CheckedAfterTheHandOverOf990X) {
  SelectChip(7);
  bIniDLL = 0;
  EXPECT_EQ(SetRGBSeq9929(1), LP_NOT_INITIALISED);
  bIniDLL = 1;
  EXPECT_EQ(SetRGBSeq9929(6), LP_OUT_OF_RANGE);
  EXPECT_EQ(m_nRGBSeq, 0u);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);

  SelectChip(14);
  // Both flags are off, which shows the order of the checks: chip 14 is handed over before bIniDLL
  // is looked at, so the answer is LP_NOT_LOADED and not LP_NOT_INITIALISED. In the getter the
  // load state is also reported ahead of the null pointer.
  bIniDLL = 0;
  bLoad0x = 0;
  EXPECT_EQ(SetRGBSeq9929(1), LP_NOT_LOADED);  // the twin's answer
  EXPECT_EQ(GetRGBSeq9929(nullptr), LP_NOT_LOADED);
}

TEST(SetRGBSeq9929, Card0StoresNothingOnOlderChips) {
  Initialised(7, 0);
  const std::vector<uint16_t> before = ImageCopy();
  // The call reports success although the order is dropped; the flag staying at 1 is the sign that
  // nothing was stored.
  EXPECT_EQ(SetRGBSeq9929(4), LP_OK);
  EXPECT_EQ(ImageCopy(), before);
  EXPECT_EQ(m_nRGBSeq, 0u);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST(SetRGBSeq9929, OtherCardsStoreTheOrder) {
  Initialised(7, 1);
  EXPECT_EQ(SetRGBSeq9929(4), LP_OK);
  EXPECT_EQ(m_nRGBSeq, 4u);
  EXPECT_EQ(RawBits(1020, 0, 2), 4u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  uint32_t order = 9;
  EXPECT_EQ(GetRGBSeq9929(&order), LP_OK);
  EXPECT_EQ(order, 4u);
}

// The generic chips place MCup by the colour order: with a card the three values keep their
// colours and move to the channels of the new order; without a card nothing moves.
TEST(SetRGBSeq9929, ReappliedSettingsFollowTheNewOrder) {
  for (const uint32_t card : {0u, 1u}) {
    SCOPED_TRACE(card);
    Initialised(4, card);
    ASSERT_EQ(SetMCup(1, 2, 3), LP_OK);
    ASSERT_EQ(SetRGBSeq9929(2), LP_OK);
    Triple t;
    ASSERT_EQ(GetMCup(&t.r, &t.g, &t.b), LP_OK);
    // GetMCup undoes the colour order, so it returns 1, 2, 3 whether or not the values moved. The
    // raw driver words at offsets 16 to 18 show the actual placement.
    EXPECT_EQ(t, (Triple{1, 2, 3}));
    uint16_t o[3] = {1, 2, 3};
    if (card != 0) ReorderRgb(2, 1, 2, 3, &o[0], &o[1], &o[2]);
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(test::DriverBits(16 + k, 0, 2), o[k]) << k;
  }
}

// Row-decoder types 2, 10 and 11 start with the colour the order puts first, where the order
// is stored (any card but 0 on chip 7); an order that is not stored moves nothing.
TEST(SetRGBSeq9929, StartColourFollowsTheOrderOnRowTypes2To11) {
  for (const uint32_t card : {0u, 1u}) {
    for (const uint32_t rowType : {0u, 2u, 10u, 11u}) {
      SCOPED_TRACE(std::to_string(card) + " " + std::to_string(rowType));
      Initialised(7, card);
      m_n9739Mode = rowType;
      // Reordering 1, 2, 3 does not produce a 0, so start colours that were left alone stay
      // recognisable.
      m_nStartColor[0] = m_nStartColor[1] = m_nStartColor[2] = 0;
      ASSERT_EQ(SetRGBSeq9929(4), LP_OK);
      uint16_t o[3] = {0, 0, 0};
      if (rowType != 0 && card != 0) ReorderRgb(4, 1, 2, 3, &o[0], &o[1], &o[2]);
      EXPECT_EQ((Triple{m_nStartColor[0], m_nStartColor[1], m_nStartColor[2]}),
                (Triple{o[0], o[1], o[2]}));
    }
  }
}

TEST(SetRGBSeq9929, Chip22KeepsTheOrderInWord7) {
  Initialised(22, 0);
  // The order goes into the bits above the preset twelve: 5 turns 0x0FFF into 0x5FFF. Chip 22
  // stores it even with card 0, and m_nRGBSeq stays 0, so the global does not tell this chip's
  // order.
  SetMainWord(7, 0x0FFF);
  EXPECT_EQ(SetRGBSeq9929(5), LP_OK);
  EXPECT_EQ(MainWord(7), 0x5FFFu);
  EXPECT_EQ(m_nRGBSeq, 0u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

TEST(SetRGBSeq9929, HubPositionsFollowTheOrderWhileWord936IsEmpty) {
  Initialised(28, 0);
  SetMainWord(936, 0);
  m_nHubBoardFlag = 0;
  EXPECT_EQ(SetRGBSeq9929(3), LP_OK);
  EXPECT_EQ(m_nRGBSeq, 3u);
  // Order 3 with board flag 0 maps to 4, 0, 5. The array takes these positions while word 936
  // stays empty, so a later order change can still move them.
  EXPECT_EQ(Hub(), (Triple{4, 0, 5}));
  EXPECT_EQ(MainWord(936), 0u);  // the word keeps no hub order

  // A stored hub order stays as it is.
  SetMainWord(936, 1u | 2u << 3 | 3u << 6);
  // 7 is not a valid position, so a refresh that ignored the stored hub order would show.
  rgbHubRGBSeq[0] = rgbHubRGBSeq[1] = rgbHubRGBSeq[2] = 7;
  EXPECT_EQ(SetRGBSeq9929(0), LP_OK);
  EXPECT_EQ(Hub(), (Triple{7, 7, 7}));
}

TEST(GetRGBSeq9929, FillsTheHubPositionsOnlyWithoutAStoredHubOrder) {
  SelectChip(30);
  bLoad = 0;  // no image needed
  m_nRGBSeq = 2;
  m_nHubBoardFlag = 1;
  uint32_t order = 9;
  EXPECT_EQ(GetRGBSeq9929(&order), LP_OK);
  EXPECT_EQ(order, 2u);
  // Reading the order has a side effect: with word 936 empty, order 2 and board flag 1 fill the
  // hub array with 0, 4, 5.
  EXPECT_EQ(Hub(), (Triple{0, 4, 5}));
  SetMainWord(936, 1u << 6);
  rgbHubRGBSeq[0] = 7;
  EXPECT_EQ(GetRGBSeq9929(&order), LP_OK);
  EXPECT_EQ(rgbHubRGBSeq[0], 7u);
  EXPECT_EQ(GetRGBSeq9929(nullptr), LP_OUT_OF_RANGE);
}

TEST(SetColsPerChip, Chip28AlwaysTakes18) {
  SelectChip(28);
  // 18 is stored although 16 is asked for, and LP_OK gives no hint of it, so a caller has to read
  // the count back.
  EXPECT_EQ(SetColsPerChip(16), LP_OK);
  EXPECT_EQ(m_nColsPerChip, 18u);
  EXPECT_EQ(RawBits(4, 0, 3), 1u);
  EXPECT_EQ(NB.v[0] + NB.v[1] + NB.v[2], 3u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  uint32_t cols = 0;
  EXPECT_EQ(GetColsPerChip(&cols), LP_OK);
  EXPECT_EQ(cols, 18u);
}

TEST(SetColsPerChip, FieldMapChipsSwitchTheirColumnFlag) {
  struct Case {
    uint32_t chip;
    RegFieldTriple* flag;
  };
  for (const Case& c :
       {Case{30, &NB}, Case{31, &NB}, Case{33, &M16R18_9953}, Case{36, &M16R18_9953}}) {
    SCOPED_TRACE(c.chip);
    SelectChip(c.chip);
    ICREGADDR = 400;  // the re-applied driver fields away from word 4
    // Ones above the four-bit field expose a write that is too wide. In the field itself, 18
    // columns read as 1 and 16 columns as 15.
    SetMainWord(4, 0xFFF0);
    EXPECT_EQ(SetColsPerChip(18), LP_OK);
    EXPECT_EQ(MainWord(4), 0xFFF1u);
    EXPECT_EQ(c.flag->v[0] + c.flag->v[1] + c.flag->v[2], 3u);
    EXPECT_EQ(SetColsPerChip(16), LP_OK);
    EXPECT_EQ(MainWord(4), 0xFFFFu);
    EXPECT_EQ(c.flag->v[0] + c.flag->v[1] + c.flag->v[2], 0u);
    uint32_t cols = 0;
    EXPECT_EQ(GetColsPerChip(&cols), LP_OK);
    EXPECT_EQ(cols, 16u);
  }
}

TEST(SetColsPerChip, RefusalsAndOtherChips) {
  SelectChip(30);
  m_nColsPerChip = 16;
  EXPECT_EQ(SetColsPerChip(17), LP_OUT_OF_RANGE);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  bLoad = 0;
  EXPECT_EQ(SetColsPerChip(18), LP_NOT_LOADED);
  uint32_t cols = 0;
  EXPECT_EQ(GetColsPerChip(&cols), LP_NOT_LOADED);
  EXPECT_EQ(m_nColsPerChip, 16u);

  SelectChip(7);
  const std::vector<uint16_t> before = ImageCopy();
  EXPECT_EQ(SetColsPerChip(18), LP_OK);
  EXPECT_EQ(ImageCopy(), before);
  EXPECT_EQ(m_nColsPerChip, 16u);
  EXPECT_EQ(GetColsPerChip(&cols), LP_OK);
  EXPECT_EQ(cols, 16u);
  EXPECT_EQ(GetColsPerChip(nullptr), LP_OUT_OF_RANGE);
}

// The 9958 family keeps its first line in colour order in the IP block: a new colour order, and
// a new column count (18 columns permute the colours otherwise), write it again in the new
// arrangement.
TEST(SetRGBSeq9929, The9958FamilyKeepsItsFirstLineThroughANewArrangement) {
  test::Sandbox sandbox;
  for (const uint32_t chip : {28u, 30u, 31u}) {
    SCOPED_TRACE(chip);
    iniDLL6619(chip);
    ASSERT_EQ(test::Load(test::Image9958()), LP_OK);
    ASSERT_EQ(SetControlCardID(1), LP_OK);
    ASSERT_EQ(SetFirstLine9929(3, 5, 9), LP_OK);
    // Each order starts from the arrangement the previous one left, so an error in one rewrite
    // carries into the next check. Three different line values make a colour swap visible.
    for (const uint32_t order : {4u, 1u, 5u}) {
      ASSERT_EQ(SetRGBSeq9929(order), LP_OK);
      Triple t;
      ASSERT_EQ(GetFirstLine9929(&t.r, &t.g, &t.b), LP_OK);
      EXPECT_EQ(t, (Triple{3, 5, 9})) << "order " << order;
    }
    // Going back to 16 checks the move in both directions on chips 30 and 31; chip 28 takes 18 for
    // either request.
    for (const uint32_t columns : {18u, 16u}) {
      ASSERT_EQ(SetColsPerChip(columns), LP_OK);
      Triple t;
      ASSERT_EQ(GetFirstLine9929(&t.r, &t.g, &t.b), LP_OK);
      EXPECT_EQ(t, (Triple{3, 5, 9})) << columns << " columns";
    }
  }
}

}  // namespace
}  // namespace lp
