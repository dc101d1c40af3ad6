// Dry-joint detection of the 9001B, the 9025 and chip 32.
#include <gtest/gtest.h>

#include "family990x/state.h"
#include "ledparam/family990x.h"
#include "support/image990x.h"

namespace lp {
namespace {

using test::Bits0x;
using test::SelectAndLoad990X;

TEST(DryJoint900x, NeedsALoadAndADetectingChip) {
  uint32_t on = 9, level = 9;
  // Chip 32 can detect dry joints, so LP_NOT_LOADED below comes from the missing load alone.
  iniDLL990X(32);
  EXPECT_EQ(SetDryJoint900x(1, 0), LP_NOT_LOADED);
  EXPECT_EQ(GetDryJoint900x(&on, &level), LP_NOT_LOADED);
  EXPECT_EQ(SetDryJointNum900x(1), LP_NOT_LOADED);
  EXPECT_EQ(GetDryJointNum900x(&on), LP_NOT_LOADED);
  for (uint32_t chip : {14u, 16u, 26u}) {
    ASSERT_EQ(SelectAndLoad990X(chip), LP_OK);
    EXPECT_EQ(GetDryJoint900x(&on, &level), LP_NOT_FOR_CHIP) << chip;
    EXPECT_EQ(SetDryJoint900x(1, 0), LP_NOT_FOR_CHIP) << chip;
    EXPECT_EQ(GetDryJointNum900x(&on), LP_NOT_FOR_CHIP) << chip;
    EXPECT_EQ(SetDryJointNum900x(3), LP_NOT_FOR_CHIP) << chip;
    // A refused setter must leave the level word 5 and the count word 13 untouched.
    EXPECT_EQ(usMain0x[5], 0);
    EXPECT_EQ(usMain0x[13], 0);
  }
  EXPECT_EQ(on, 9u);
}

TEST(DryJoint900x, Chip32LevelInTwoBitsAndAnOffFlag) {
  ASSERT_EQ(SelectAndLoad990X(32), LP_OK);
  // Bits 14 and 15 are set beforehand to show that the setter changes only bits 12 and 13 of this
  // word.
  usMain0x[5] = 0xC000;
  ASSERT_EQ(SetDryJoint900x(1, 2), LP_OK);
  // Level 2 is held as 3 because 0 in this field means off; that is why the getter returns 2
  // again.
  EXPECT_EQ(Bits0x(5, 12, 13), 3u);
  EXPECT_EQ(Bits0x(5, 14, 15), 3u);
  EXPECT_EQ(Bits0x(69, 0, 0), 0u);
  uint32_t on = 9, level = 9;
  ASSERT_EQ(GetDryJoint900x(&on, &level), LP_OK);
  EXPECT_EQ(on, 1u);
  EXPECT_EQ(level, 2u);
  ASSERT_EQ(SetDryJoint900x(0, 2), LP_OK);
  EXPECT_EQ(Bits0x(5, 12, 13), 0u);
  // Bit 0 of word 69 works the other way round: 1 is off, 0 is on.
  EXPECT_EQ(Bits0x(69, 0, 0), 1u);
  ASSERT_EQ(GetDryJoint900x(&on, &level), LP_OK);
  EXPECT_EQ(on, 0u);
  EXPECT_EQ(level, 0u);
  // Level 3 would read back as off.
  EXPECT_EQ(SetDryJoint900x(1, 3), LP_OUT_OF_RANGE);
  // The rejected level 3 came with on = 1, yet the off flag still stands, so the range is checked
  // before anything is written.
  EXPECT_EQ(Bits0x(69, 0, 0), 1u);
  EXPECT_EQ(SetDryJoint900x(0, 99), LP_OK) << "off takes no level";
  EXPECT_EQ(GetDryJoint900x(nullptr, &level), LP_OUT_OF_RANGE);
}

TEST(DryJoint900x, The9001BAnd9025UseThreeBits) {
  for (uint32_t chip : {34u, 35u}) {
    ASSERT_EQ(SelectAndLoad990X(chip), LP_OK);
    // Only bits 12 to 14 are clear, so level 6, held as 7, fills the word to 0xFFFF.
    usMain0x[5] = 0x8FFF;
    ASSERT_EQ(SetDryJoint900x(1, 6), LP_OK) << chip;
    EXPECT_EQ(usMain0x[5], 0xFFFF);
    uint32_t on = 0, level = 0;
    ASSERT_EQ(GetDryJoint900x(&on, &level), LP_OK);
    EXPECT_EQ(on, 1u);
    EXPECT_EQ(level, 6u);
    EXPECT_EQ(SetDryJoint900x(1, 7), LP_OUT_OF_RANGE);
    // Adding 1 to this value wraps to 0, so the limit has to hold for the level as passed in.
    EXPECT_EQ(SetDryJoint900x(1, 0xFFFFFFFFu), LP_OUT_OF_RANGE);
    EXPECT_EQ(usMain0x[5], 0xFFFF);
    ASSERT_EQ(SetDryJoint900x(0, 0), LP_OK);
    EXPECT_EQ(usMain0x[5], 0x8FFF);
    EXPECT_EQ(usMain0x[69], 0) << "no off flag on chip 14";
  }
}

// The count is stored as it is, without the added 1 of the level, so all 16 bits are usable and
// 65536 is the first value refused.
TEST(DryJointNum900x, WholeWord13) {
  ASSERT_EQ(SelectAndLoad990X(35), LP_OK);
  ASSERT_EQ(SetDryJointNum900x(65535), LP_OK);
  uint32_t count = 0;
  ASSERT_EQ(GetDryJointNum900x(&count), LP_OK);
  EXPECT_EQ(count, 65535u);
  EXPECT_EQ(SetDryJointNum900x(65536), LP_OUT_OF_RANGE);
  EXPECT_EQ(usMain0x[13], 0xFFFF);
  EXPECT_EQ(GetDryJointNum900x(nullptr), LP_OUT_OF_RANGE);
}

}  // namespace
}  // namespace lp
