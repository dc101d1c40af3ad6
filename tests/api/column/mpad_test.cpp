// The MPad reader: the three 2-bit values of word 1003 and nothing of its other bits.
#include <gtest/gtest.h>

#include "core/image.h"
#include "core/state.h"
#include "ledparam.h"

namespace lp {
namespace {

struct MPad {
  uint32_t r = 9, g = 9, b = 9;
  bool operator==(const MPad&) const = default;
};

TEST(MPadTest, ReadsBitsZeroToFiveOnly) {
  nchipID = 20;
  bLoad = 1;
  MPad m;
  SetMainWord(1003, 0x002D);
  EXPECT_EQ(GetMPad(&m.r, &m.g, &m.b), LP_OK);
  EXPECT_EQ(m, (MPad{1, 3, 2}));
  SetMainWord(1003, 0xFFC0);
  EXPECT_EQ(GetMPad(&m.r, &m.g, &m.b), LP_OK);
  EXPECT_EQ(m, (MPad{0, 0, 0}));
}

TEST(MPadTest, NeedsAnImageAndThreeOutputs) {
  nchipID = 6;
  SetMainWord(1003, 0x003F);
  MPad m;
  EXPECT_EQ(GetMPad(&m.r, &m.g, &m.b), LP_NOT_LOADED);
  EXPECT_EQ(m, MPad{});
  bLoad = 1;
  EXPECT_EQ(GetMPad(&m.r, nullptr, &m.b), LP_OUT_OF_RANGE);
  EXPECT_EQ(m, MPad{});
}

}  // namespace
}  // namespace lp
