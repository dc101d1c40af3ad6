// The alternative Quom slot callbacks of modes 181, 180 and 171/177: worked widths of the
// halving and fixed-ratio high bits and the low-bit multipliers, the error width and its
// full-scale gain, the low-level floor, the blank width and the bit weights.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "core/image.h"
#include "core/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/pwm/pwm_prepare.h"
#include "subframe/pwm/pwm_slot_callbacks.h"

namespace lp {
namespace {

using Widths = std::array<uint32_t, 16>;  // width of bit 0 .. bit 15

// Sixteen slots in rows of two, slot s showing bit 15 - s: one slot per bit.
class SlotCallbacksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bLoad = 1;
    nchipID = 4;
    m_nVersionID = 4;
    m_n9739Mode = 0;
    m_nRGBSeq = 0;
    m_nOEHiLevel = 5;
    m_nOELoLevel = 5;
    m_dErrorR[0] = 1.2;  // ra = 1
    SetGain(20);
    for (uint32_t s = 0; s < 16; ++s) map_[s] = 15 - s;
    record_.nModeId = 171;
    record_.nPulsesPerRow = 2;
    record_.nSlotRows = 8;
    record_.pSlotMap = map_.data();
    record_.pBitWeights = weights_.data();
  }
  static void SetGain(uint32_t gain) {
    SetMainWord(int64_t{IPREGADDR} + 1, static_cast<uint16_t>(gain << 4));
  }
  // Runs a callback with frame length 10000, minimum pulse 10, addition 3 and fix value 2.0.
  std::vector<uint32_t> Run(PwmPulseCallback cb, int32_t total = 10000, int32_t minPulse = 10) {
    std::vector<uint32_t> out(3 * 16 + 4, 0xA5A5A5A5u);
    EXPECT_EQ(cb(total, minPulse, 3, 2.0, out.data(), &record_, nullptr), 0);
    for (size_t i = 48; i < out.size(); ++i) EXPECT_EQ(out[i], 0xA5A5A5A5u);
    return out;
  }
  // The width of each bit, checked alike in all three colours.
  Widths BitWidths(const std::vector<uint32_t>& out) const {
    Widths w{};
    for (uint32_t s = 0; s < 16; ++s) {
      w[15 - s] = out[s];
      for (uint32_t c = 1; c < 3; ++c) EXPECT_EQ(out[c * 16 + s], out[s]) << "colour " << c;
    }
    return w;
  }
  std::array<uint32_t, 16> map_{};
  std::array<double, 16> weights_{};
  PwmModeRecord record_{};
};

// T = 10000 + 2 x 1. Halving: w15 = 5001, then half the bit above plus 3. Ratios: T / 64
// times 32 .. 1, plus 3. Low bits from bit 10's light x 2.0 over D, each rounded less 1.
TEST_F(SlotCallbacksTest, WidthsFollowTheHighBitRuleMultipliersAndDivisor) {
  struct Case {
    const char* name;
    PwmPulseCallback cb;
    Widths widths;
  };
  const Case cases[] = {
      {"181",
       CalcSlotPulsesMode181,
       {5, 11, 17, 17, 17, 35, 35, 35, 35, 35, 161, 317, 629, 1254, 2503, 5000}},
      {"180",
       CalcSlotPulsesMode180,
       {5, 9, 14, 14, 14, 28, 28, 28, 28, 28, 161, 317, 629, 1254, 2503, 5000}},
      {"171",
       CalcSlotPulsesMode171,
       {5, 6, 5, 8, 13, 13, 13, 13, 13, 20, 158, 315, 627, 1252, 2503, 5003}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BitWidths(Run(c.cb)), c.widths);
  }
}

TEST_F(SlotCallbacksTest, FullScaleGainKeepsTheRoundedWidths) {
  SetGain(63);
  EXPECT_EQ(BitWidths(Run(CalcSlotPulsesMode171)),
            (Widths{5, 7, 5, 9, 14, 14, 14, 14, 14, 21, 159, 316, 628, 1253, 2504, 5004}));
}

TEST_F(SlotCallbacksTest, EveryWidthIsAtLeastTheLowLevelAlsoBit15) {
  m_nOELoLevel = 9;
  for (PwmPulseCallback cb : {CalcSlotPulsesMode181, CalcSlotPulsesMode171}) {
    Widths all9;
    all9.fill(9);
    EXPECT_EQ(BitWidths(Run(cb, 0)), all9);  // T = 2: every width rounds below 9
  }
}

// m = minimum pulse - high level + low level, at least the low level.
TEST_F(SlotCallbacksTest, SlotsWithoutACodeBitTakeTheBlankWidthInEveryColour) {
  m_nOEHiLevel = 6;
  m_nOELoLevel = 4;
  map_[3] = 16;
  map_[9] = 0xFFFFFFFFu;
  struct Case {
    int32_t minPulse;
    uint32_t blank;
  };
  for (const Case& c : {Case{20, 18}, Case{3, 4}, Case{6, 4}}) {
    SCOPED_TRACE(c.minPulse);
    const auto out = Run(CalcSlotPulsesMode180, 10000, c.minPulse);
    for (uint32_t colour = 0; colour < 3; ++colour) {
      EXPECT_EQ(out[colour * 16 + 3], c.blank);
      EXPECT_EQ(out[colour * 16 + 9], c.blank);
    }
  }
}

TEST_F(SlotCallbacksTest, BitWeightsPutHalfTheScaleOnBit15) {
  for (PwmPulseCallback cb : {CalcSlotPulsesMode181, CalcSlotPulsesMode171}) {
    weights_.fill(-1.0);
    Run(cb);
    EXPECT_EQ(weights_[15], 32767.5);
  }
  // Halving: bit 14's light is half of bit 15's plus the addition.
  Run(CalcSlotPulsesMode181);
  EXPECT_DOUBLE_EQ(weights_[14], 2503.5 * 65535.0 / 10002.0);
  // Bit 15 without slots: the weights are the lights themselves (bit 14: 0 share plus 3).
  map_[0] = 16;
  Run(CalcSlotPulsesMode171);
  EXPECT_EQ(weights_[15], 0.0);
  EXPECT_EQ(weights_[14], 3.0);
  record_.pBitWeights = nullptr;
  weights_.fill(-1.0);
  Run(CalcSlotPulsesMode171);
  EXPECT_EQ(weights_[0], -1.0);
}

// A high bit without slots has no time to spread: width 0, floored to the low level; the
// bits below go on from there.
TEST_F(SlotCallbacksTest, AHighBitWithoutSlotsGetsTheLowLevel) {
  map_[3] = 11;  // bit 12 gone, bit 11 twice
  const Widths w = BitWidths(Run(CalcSlotPulsesMode181));
  EXPECT_EQ(w[12], 5u);
  EXPECT_EQ(w[11], 5u);  // 0 x 0 / 2 + 3 rounds to 3, less 1, floored
  EXPECT_EQ(w[13], 1254u);
  for (uint32_t k : w) EXPECT_GE(k, 5u);
}

TEST_F(SlotCallbacksTest, NothingIsWrittenWithoutAMapOrOutput) {
  record_.pSlotMap = nullptr;
  const auto out = std::vector<uint32_t>(48, 7u);
  auto copy = out;
  EXPECT_EQ(CalcSlotPulsesMode171(10000, 10, 3, 2.0, copy.data(), &record_, nullptr), 0);
  EXPECT_EQ(copy, out);
  EXPECT_EQ(CalcSlotPulsesMode181(10000, 10, 3, 2.0, nullptr, &record_, nullptr), 0);
  EXPECT_EQ(CalcSlotPulsesMode180(10000, 10, 3, 2.0, copy.data(), nullptr, nullptr), 0);
}

}  // namespace
}  // namespace lp
