// Reversal of the three-word groups of the driver block between the stored and the in-memory
// order, and its hand-back twin.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/image.h"
#include "readback/col_reverse.h"

namespace lp {
namespace {

constexpr int32_t kStart = 385;
constexpr int32_t kGroups = 160;
constexpr int32_t kEnd = kStart + 3 * kGroups;  // first word after the block

uint16_t Pattern(uint32_t w) { return static_cast<uint16_t>(w * 7 + 3); }

TEST(ColReverseTest, LoadTakesTheStoredGroupsInReverseOrder) {
  for (uint32_t w = 0; w < kMainWords; ++w) {
    SetBakWord(w, Pattern(w));
    SetMainWord(w, 0xEEEE);
  }
  ZQ9937ColReverse(kStart, kGroups, 0);
  EXPECT_EQ(MainWord(385), BakWord(862));
  EXPECT_EQ(MainWord(864), BakWord(387));
  for (int32_t i = 0; i < kGroups; ++i) {
    for (int32_t j = 0; j < 3; ++j) {
      ASSERT_EQ(MainWord(kStart + 3 * i + j), BakWord(kStart + 3 * (kGroups - 1 - i) + j));
    }
  }
  EXPECT_EQ(MainWord(kStart - 1), 0xEEEE);
  EXPECT_EQ(MainWord(kEnd), 0xEEEE);
}

TEST(ColReverseTest, HandBackFormRestoresTheStoredOrder) {
  for (uint32_t w = 0; w < kMainWords; ++w) SetBakWord(w, Pattern(w));
  ZQ9937ColReverse(kStart, kGroups, 0);
  // The in-memory image differs from the stored one outside the block too.
  SetMainWord(10, 0x1234);
  ZQ9937ColReverse(kStart, kGroups, 1);
  for (int32_t w = kStart; w < kEnd; ++w) ASSERT_EQ(BakWord(w), Pattern(w)) << w;
  EXPECT_EQ(BakWord(10), 0x1234);
  EXPECT_EQ(BakWord(kEnd), MainWord(kEnd));
  EXPECT_EQ(BakWord(kMainWords - 1), MainWord(kMainWords - 1));
}

TEST(ColReverseTest, BlocksReachingPastTheImageStayInsideAndEnd) {
  for (uint32_t w = 0; w < kMainWords; ++w) SetBakWord(w, 1);
  ZQ9937ColReverse(static_cast<int32_t>(kMainWords) - 4, 10, 0);
  ZQ9937ColReverse(-7, 5, 0);
  ZQ9937ColReverse(0, std::numeric_limits<int32_t>::max(), 0);
  ZQ9937ColReverse(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 1);
  ZQ9937ColReverse(kStart, -3, 0);
  // Groups whose source lies outside the image read 0.
  EXPECT_EQ(MainWord(0), 0);
}

}  // namespace
}  // namespace lp
