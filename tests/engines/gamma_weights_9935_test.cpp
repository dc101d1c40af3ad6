// The 9935 weight builders of the weighted path and the field flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "core/numeric.h"
#include "engines/gamma_weights_9935.h"
#include "engines/state.h"
#include "params/timing.h"

namespace lp {
namespace {

using Builder = void (*)(OeCalcState*, OeGammaTables*, int32_t, int32_t);

class GammaWeights9935Test : public ::testing::Test {
 protected:
  void SetUp() override {
    s_ = {};
    t_ = {};
    s_.nsub = 32;
    s_.oelen = 2000;  // level scale 64000
    s_.ntmax = 32;
    s_.segunit = 10;
    s_.startWidth = 4;
    s_.minwidth = 5;
    s_.stepFloor = 2.0;
    s_.gammapara = 2.2;
    s_.r0Threshold = 8;
    m_n16to16Mode = 0;
  }
  OeCalcState s_;
  OeGammaTables t_;
};

TEST_F(GammaWeights9935Test, LevelScaleGivesShiftAndCodeMaximum) {
  const struct {
    uint32_t nsub, oelen;
    int32_t shiftBits;
    double codeMax;
  } cases[] = {{32, 2000, 0, 65535.0}, {20, 50, 5, 2047.0}, {64, 1, 9, 127.0}};
  for (const auto& c : cases) {
    s_.nsub = c.nsub;
    s_.oelen = c.oelen;
    CalcGammaWeights9935(&s_, &t_, 0, 0);
    EXPECT_EQ(s_.shiftBits, c.shiftBits) << c.nsub * c.oelen;
    // The achieved curve ends at the code maximum; the levels span 0..65535 whatever the scale.
    EXPECT_DOUBLE_EQ(s_.gammaCurve[255], c.codeMax) << c.nsub * c.oelen;
    EXPECT_EQ(t_.gammalevel[0], 0u);
    EXPECT_EQ(t_.gammalevel[255], 65535u);
    EXPECT_EQ(t_.gammamax, 65535u);
    EXPECT_EQ(t_.rshift, 0u);
  }
}

TEST_F(GammaWeights9935Test, R0WalkSetsTheFieldFlags) {
  InitFieldFlags9935(&s_);
  CalcGammaWeights9935(&s_, &t_, 0, 0);
  EXPECT_EQ(s_.r0[0], 4);
  EXPECT_EQ(s_.r0[1], 8);  // four minimum steps
  int32_t longSteps = 0;
  for (int32_t r = 0; r < 64; ++r) {
    for (int32_t c = 1; c < 3; ++c) ASSERT_EQ(s_.fieldflag[c][r], s_.fieldflag[0][r]) << r;
    if (r < 2) {
      EXPECT_EQ(s_.fieldflag[0][r], 0) << r;
    } else if (r < 32) {
      // A long grey step stands alone (flag 1); otherwise the entry is four minimum steps.
      EXPECT_EQ(s_.fieldflag[0][r], s_.r0[r] > 8 ? 1 : 0) << r;
      if (s_.fieldflag[0][r] == 0) {
        EXPECT_EQ(s_.r0[r], 8) << r;
      }
      longSteps += s_.fieldflag[0][r];
    } else {
      EXPECT_EQ(s_.fieldflag[0][r], 1) << r;  // untouched by the walk
    }
  }
  EXPECT_GT(longSteps, 0);
  EXPECT_LT(longSteps, 30);
  // The OE table is the split of these R0 widths.
  for (int32_t r = 0; r < 32; ++r)
    EXPECT_EQ(t_.oetable[r * s_.nt], static_cast<uint32_t>(s_.r0[r])) << r;
}

TEST_F(GammaWeights9935Test, SubFramesTheWalkDoesNotReachGetZero) {
  // Minimum steps of 1e8: the 32-bit step sums wrap and the walk ends at sub-frame 54 of 64.
  s_.nsub = 64;
  s_.oelen = 100;
  s_.stepFloor = 1e8;
  std::fill(s_.r0, s_.r0 + 64, 77);
  InitFieldFlags9935(&s_);
  CalcGammaWeights9935(&s_, &t_, 0, 0);
  EXPECT_EQ(s_.r0[53], 400000000);
  for (int32_t r = 54; r < 64; ++r) {
    EXPECT_EQ(s_.r0[r], 0) << r;
    EXPECT_EQ(s_.fieldflag[0][r], 1) << r;
  }
}

TEST_F(GammaWeights9935Test, TwentySubFramesWithout16to16TakeTheStartWidth) {
  const struct {
    const char* name;
    Builder build;
    uint32_t mode16;
    bool allStart;
  } cases[] = {{"selector 3", CalcGammaWeights9935, 0, true},
               {"selector 3 with 16-to-16", CalcGammaWeights9935, 1, false},
               {"selector 1", CalcGammaWeights9935Ip, 0, false}};
  for (const auto& c : cases) {
    s_.nsub = 20;
    m_n16to16Mode = c.mode16;
    c.build(&s_, &t_, 0, 0);
    const int32_t sw = c.build == CalcGammaWeights9935Ip ? 5 : 4;  // selector 1 floors at minwidth
    const bool all = std::all_of(s_.r0, s_.r0 + 20, [&](int32_t w) { return w == sw; });
    EXPECT_EQ(all, c.allStart) << c.name;
  }
}

TEST_F(GammaWeights9935Test, IpFormFloorsAtMinwidthAndTakesTheSteps) {
  s_.fieldflag[0][5] = 7;
  CalcGammaWeights9935Ip(&s_, &t_, 0, 0);
  EXPECT_EQ(s_.r0[0], 5);  // start width 4 raised to minwidth
  EXPECT_EQ(s_.r0[1], 5);  // step floor 2 raised to minwidth
  for (int32_t k = 2; k < 32; ++k) EXPECT_EQ(s_.r0[k], s_.stepWidth[k]) << k;
  EXPECT_EQ(s_.stepWidth[1], 5);
  EXPECT_EQ(t_.r0unit, 5u);
  EXPECT_EQ(s_.fieldflag[0][5], 7);  // flags untouched
  // The head keeps the unfloored values.
  EXPECT_EQ(t_.start, 4u);
  EXPECT_EQ(t_.step, 2u);
}

TEST_F(GammaWeights9935Test, HeadAndLevelUnits) {
  CalcGammaWeights9935(&s_, &t_, 0, 0);
  const int32_t nt = static_cast<int32_t>(s_.nt);
  const uint32_t sum = std::accumulate(t_.oetable, t_.oetable + 32 * nt, 0u);
  EXPECT_EQ(t_.minstart, 4u * 65536u / sum + 1u);
  EXPECT_EQ(t_.minstep, TruncU32(2.0 * 65536.0 / sum + 1.0));
  EXPECT_EQ(t_.start, 4u);
  EXPECT_EQ(t_.step, 2u);
  EXPECT_EQ(t_.r0unit, 2u);
  EXPECT_EQ(t_.nsub, 32u);
  // 512 units over the entries; the first two keep their rounded share.
  EXPECT_EQ(std::accumulate(s_.colUnits, s_.colUnits + nt, 0), 512);
  EXPECT_EQ(s_.colUnits[0], TruncI32(s_.colShare[0] + 0.5));
  EXPECT_EQ(s_.colUnits[1], TruncI32(s_.colShare[1] + 0.5));
  for (int32_t r = 0; r < 32; ++r) EXPECT_DOUBLE_EQ(s_.r0Weight[r], s_.segWeight[r * nt]) << r;
}

TEST_F(GammaWeights9935Test, CurveAndWidthsFromFilesAreKept) {
  for (int32_t k = 0; k < 256; ++k) s_.gammaCurve[k] = 100.0 * k;
  for (int32_t r = 0; r < 64; ++r) s_.r0[r] = 30 + r;
  CalcGammaWeights9935(&s_, &t_, 1, 1);
  EXPECT_DOUBLE_EQ(s_.gammaTarget[10], 1000.0);
  EXPECT_EQ(s_.stepWidth[2], 100);
  EXPECT_EQ(s_.r0[0], 30);
  EXPECT_EQ(s_.r0[31], 61);
}

TEST_F(GammaWeights9935Test, BadRecordsAreLeftAlone) {
  s_.nsub = 65;
  t_.gammamax = 7;
  CalcGammaWeights9935(&s_, &t_, 0, 0);
  CalcGammaWeights9935Ip(nullptr, &t_, 0, 0);
  CalcGammaWeights9935(&s_, nullptr, 0, 0);
  InitFieldFlags9935(nullptr);
  EXPECT_EQ(t_.gammamax, 7u);
}

}  // namespace
}  // namespace lp
