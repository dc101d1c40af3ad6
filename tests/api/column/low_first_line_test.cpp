// The low first line of chips 8, 12 and 17: word 46 and its copies, in every colour order.
#include <gtest/gtest.h>

#include "api/column/column_setting_support.h"
#include "ledparam.h"

namespace lp {
namespace {

using test::SelectChip;
using test::Triple;

// Calls the setter with one value per colour and compares word 46, the m_nLowFirstLine copies and
// the getter's answer. SelectChip prepares the chip, and the setter must look at the word as well
// as the copies to decide whether bUnchangedSinceLoad falls to 0. A refused value leaves the word
// and the flag as they were.
TEST(SetLowFirstLine, WritesWord46AndTheCopies) {
  SelectChip(12);
  EXPECT_EQ(SetLowFirstLine(1, 2, 3), LP_OK);
  // Four bits per colour give 1 << 8 | 2 << 4 | 3 = 0x123, with bits 12..14 set on top; all-zero
  // values leave those clear too.
  EXPECT_EQ(MainWord(46), 0x7123);
  EXPECT_EQ(m_nLowFirstLine[2], 3u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(SetLowFirstLine(0, 0, 0), LP_OK);
  EXPECT_EQ(MainWord(46), 0);
}

TEST(SetLowFirstLine, ReadsBackInEveryColourOrder) {
  SelectChip(8, 9);
  for (uint32_t order = 0; order < 6; ++order) {
    m_nRGBSeq = order;
    ASSERT_EQ(SetLowFirstLine(4, 9, 15), LP_OK);
    // With the copies zeroed, the right answer can come only from word 46, and the getter has to
    // refill them.
    m_nLowFirstLine[0] = m_nLowFirstLine[1] = m_nLowFirstLine[2] = 0;
    Triple t;
    EXPECT_EQ(GetLowFirstLine(&t.r, &t.g, &t.b), LP_OK);
    EXPECT_EQ(t, (Triple{4, 9, 15})) << "order " << order;
    EXPECT_EQ(m_nLowFirstLine[1], 9u);
  }
}

TEST(SetLowFirstLine, AStaleWordIsAChangeEvenWithEqualCopies) {
  SelectChip(17);
  SetMainWord(46, 0x0005);
  EXPECT_EQ(SetLowFirstLine(0, 0, 0), LP_OK);
  EXPECT_EQ(MainWord(46), 0);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetLowFirstLine(0, 0, 0), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST(SetLowFirstLine, RefusesValuesAndOtherChips) {
  SelectChip(12);
  EXPECT_EQ(SetLowFirstLine(16, 0, 0), LP_CANNOT_COMPUTE);
  EXPECT_EQ(SetLowFirstLine(0, -1, 0), LP_CANNOT_COMPUTE);
  EXPECT_EQ(MainWord(46), 0);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  Triple t;
  EXPECT_EQ(GetLowFirstLine(&t.r, nullptr, &t.b), LP_OUT_OF_RANGE);
  SelectChip(22);
  // Chip 22 answers LP_OK without touching word 46, while its getter refuses.
  EXPECT_EQ(SetLowFirstLine(1, 1, 1), LP_OK);
  EXPECT_EQ(MainWord(46), 0);
  EXPECT_EQ(GetLowFirstLine(&t.r, &t.g, &t.b), LP_NOT_FOR_CHIP);
  SelectChip(6);
  EXPECT_EQ(SetLowFirstLine(1, 1, 1), LP_NOT_FOR_CHIP);
  EXPECT_EQ(GetLowFirstLine(&t.r, &t.g, &t.b), LP_NOT_FOR_CHIP);
  EXPECT_EQ(t, Triple{});
  bLoad = 0;
  EXPECT_EQ(SetLowFirstLine(1, 1, 1), LP_NOT_LOADED);
  EXPECT_EQ(GetLowFirstLine(&t.r, &t.g, &t.b), LP_NOT_LOADED);
}

}  // namespace
}  // namespace lp
