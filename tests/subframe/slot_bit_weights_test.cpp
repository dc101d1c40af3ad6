// The two bit-weight sets of the slot-mode path.
#include <gtest/gtest.h>

#include "subframe/slot/slot_bit_weights.h"

namespace lp {
namespace {

// Checks how two sets of sixteen bit weights rise from bit 0 to bit 15: set B strictly, set A with
// equal neighbours allowed.
TEST(SlotBitWeights, NoBitWeighsLessThanTheBitBelowIt) {
  for (int i = 1; i < 16; ++i) {
    EXPECT_GE(SlotBitWeightsA[i], SlotBitWeightsA[i - 1]) << "bit " << i;
    EXPECT_GT(SlotBitWeightsB[i], SlotBitWeightsB[i - 1]) << "bit " << i;
  }
}

TEST(SlotBitWeights, SetAGivesBits4And5AndBits8And9OneWeightEach) {
  EXPECT_EQ(SlotBitWeightsA[4], 64u);
  EXPECT_EQ(SlotBitWeightsA[5], 64u);
  EXPECT_EQ(SlotBitWeightsA[8], 512u);
  EXPECT_EQ(SlotBitWeightsA[9], 512u);
  // Exactly two ties, so the pairs checked above are the only ones.
  int equalSteps = 0;
  for (int i = 1; i < 16; ++i) equalSteps += SlotBitWeightsA[i] == SlotBitWeightsA[i - 1] ? 1 : 0;
  EXPECT_EQ(equalSteps, 2);
}

}  // namespace
}  // namespace lp
