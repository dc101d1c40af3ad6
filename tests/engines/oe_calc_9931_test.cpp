// The 9931 engine pipeline: the luminance of the test codes, the grey-step search with its
// caps and its dark cases, the gamma steps, the level outputs and the dm images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/level_code.h"
#include "core/mode_record_9931.h"
#include "engines/oe_calc_9931.h"
#include "engines/pulses_9931.h"
#include "engines/state.h"
#include "engines/test_codes_9931.h"

namespace lp {
namespace {

constexpr LevelMix9931 kPlainMix = {{0, 0, 0}, {0, 0, 0}, {1.0, 1.0, 1.0}};

const ModeRecord9931& Row(uint32_t id) {
  for (const ModeRecord9931& r : kModeTable9931) {
    if (r.nModeId == id) return r;
  }
  ADD_FAILURE() << "no mode id " << id;
  return kModeTable9931[0];
}

OeCtx9931 Ctx(const ModeRecord9931* row) {
  OeCtx9931 c{};
  c.record = row;
  c.frmlen = 4000;
  c.minPulse = 2;
  c.oeHiLevel = 5;
  c.fixValue = 1.0;
  c.subFramesF = row->nSubFrames;
  c.gamma = 2.2;
  c.fullScale = 65535.0;
  c.pWidthOut = m_nOeWidth9931;
  return c;
}

// A small hand-laid row: 2 sub-frames of 3 slots (or the given count), H = 2; sub-frame 0 shows bit 13 (the half
// bit), sub-frame 1 bit 0. Slot widths are set by the test.
struct SmallRow {
  ModeRecord9931 row{};
  SmallRow(uint32_t mode, std::initializer_list<int32_t> widths, int32_t slots = 3) {
    row = Row(0);
    row.nMode = mode;
    row.nSubFrames = 2;
    row.nHalfSubFrames = 1;
    row.nSlots = slots;
    row.nHighBits = 2;
    row.pTestCodes = kTestCodes9931H2.data();
    row.pCodeList = nullptr;
    row.nCodeListLen = 0;
    std::memset(&m_OeWork9931, 0, sizeof m_OeWork9931);
    m_OeWork9931.subFrameBit[0] = 13;
    m_OeWork9931.subFrameBit[1] = 0;
    m_OeWork9931.bitSubFrames[0] = 1;
    m_OeWork9931.bitSubFrames[13] = 1;
    m_OeWork9931.gammaExp = 2.2;
    std::copy(widths.begin(), widths.end(), m_OeWork9931.slotWidth);
  }
};

// Widths a code lights, counted independently of the engine.
double LitSum(const ModeRecord9931& row, uint32_t code) {
  const OeWork9931& w = m_OeWork9931;
  const uint32_t hi = code >> (16 - row.nHighBits);
  double sum = 0;
  for (int32_t r = 0; r < row.nSubFrames; ++r) {
    const int32_t b = w.subFrameBit[r];
    const bool bit = b >= 0 && b < 32 && ((code >> b) & 1u);
    for (int32_t s = 0; s < row.nSlots; ++s) {
      const uint32_t us = static_cast<uint32_t>(s);
      const bool lit = row.nMode == 1 ? (us < hi || (us == hi && bit)) : (s == 0 ? bit : us <= hi);
      if (lit) sum += w.slotWidth[r * row.nSlots + s];
    }
  }
  return sum;
}

class Pipeline9931 : public ::testing::TestWithParam<uint32_t> {};

// A table row run end to end: the luminance of the full code, the level codes and the dm images.
TEST_P(Pipeline9931, RunsEndToEnd) {
  const ModeRecord9931& row = Row(GetParam());
  OeCtx9931 ctx = Ctx(&row);
  OeCtx9931* r = row.pfnBuildPulses(&ctx);
  ASSERT_EQ(r, &ctx);
  ASSERT_EQ(CalcLevelLuminance9931(r, &kPlainMix), &ctx);
  const OeWork9931& w = m_OeWork9931;
  const double full = LitSum(row, 0xFFFF);
  EXPECT_GT(full, 0);
  for (int x = 0; x < 3; ++x) EXPECT_DOUBLE_EQ(w.levelLum[x][1], full) << "colour " << x;

  ASSERT_EQ(CalcGammaSteps9931(r), &ctx);
  const uint32_t units = 1u << row.nHighBits;
  for (uint32_t g : w.graycode) ASSERT_LT(g >> (16 - row.nHighBits), units);
  EXPECT_EQ(w.levelCode[0], w.graycode[0]);
  for (int l = 1; l < 256; ++l) {
    const int32_t sum = std::clamp(w.stepSum[l], 0, 65535);
    EXPECT_EQ(w.levelCode[l], w.graycode[CompressGray(sum)]) << l;
  }
  ASSERT_EQ(BuildCodeMap9931(r), &ctx);
  EXPECT_DOUBLE_EQ(w.levelOut[255], LitSum(row, w.levelCode[255]));
  ASSERT_EQ(BuildFieldTable9931(r), &ctx);
  for (int i = 0; i < 3072; ++i) ASSERT_EQ(w.floatDm[i], w.graycode[i]);
  EXPECT_EQ(w.dmImage[0][0], w.floatDm[0]);
  EXPECT_EQ(w.dmImage[0][1], w.floatDm[512]);
  EXPECT_EQ(w.dmImage[0][1023], w.floatDm[1023]);
  EXPECT_EQ(w.dmImage[1][5], w.floatDm[1029]);
  EXPECT_EQ(w.dmImage[2][1023], w.floatDm[3071]);
}

INSTANTIATE_TEST_SUITE_P(Rows, Pipeline9931, ::testing::Values(0u, 3u, 4u, 5u, 57u, 66u),
                         [](const auto& info) { return "Id" + std::to_string(info.param); });

TEST(Stages9931, NullAndUnknownModeStopTheChain) {
  EXPECT_EQ(CalcLevelLuminance9931(nullptr, &kPlainMix), nullptr);
  EXPECT_EQ(CalcGammaSteps9931(nullptr), nullptr);
  EXPECT_EQ(BuildCodeMap9931(nullptr), nullptr);
  EXPECT_EQ(BuildFieldTable9931(nullptr), nullptr);
  SmallRow s(2, {10, 10, 10, 10, 10, 10});
  OeCtx9931 ctx = Ctx(&s.row);
  EXPECT_EQ(CalcLevelLuminance9931(&ctx, nullptr), nullptr);
  EXPECT_EQ(CalcLevelLuminance9931(&ctx, &kPlainMix), nullptr);
}

// No low bit shows (both first slots 0): the level start and step keep 2 and 1, then scale by
// full / L1.
TEST(Stages9931, NoVisibleBitKeepsDefaultStartAndStep) {
  SmallRow s(0, {0, 10, 20, 0, 10, 20});
  OeCtx9931 ctx = Ctx(&s.row);
  ASSERT_EQ(CalcLevelLuminance9931(&ctx, &kPlainMix), &ctx);
  const double l1 = 60.0;
  EXPECT_DOUBLE_EQ(m_OeWork9931.levelLum[0][1], l1);
  EXPECT_DOUBLE_EQ(m_OeWork9931.levelStart, 2.0 * (65535.0 / l1));
  EXPECT_DOUBLE_EQ(m_OeWork9931.levelStep, 1.0 * (65535.0 / l1));
  // q0 = 0: every quotient is capped, the codes stay defined.
  ASSERT_EQ(CalcGammaSteps9931(&ctx), &ctx);
  for (uint32_t g : m_OeWork9931.graycode) EXPECT_EQ(g & 0x3FFF, 0u);
}

// The first visible single bit sets the start, the next bit the step; mode 0 with offsets and
// gains applies the gain to the first slot only when other slots light.
TEST(Stages9931, StartStepAndMix) {
  SmallRow s(0, {100, 10, 10, 5, 10, 10});
  OeCtx9931 ctx = Ctx(&s.row);
  const LevelMix9931 mix = {{1, 2, 3}, {0.5, 0.5, 0.5}, {2.0, 3.0, 4.0}};
  ASSERT_EQ(CalcLevelLuminance9931(&ctx, &mix), &ctx);
  const OeWork9931& w = m_OeWork9931;
  EXPECT_DOUBLE_EQ(w.levelLum[0][4], 5.0 + 1.0);              // bit 0 alone: no other slot
  EXPECT_DOUBLE_EQ(w.levelLum[1][17], 100.0 + 2.0);           // bit 13 alone
  EXPECT_DOUBLE_EQ(w.levelLum[2][40], 20.0 + 1.0);            // one unit: slot 1 twice
  EXPECT_DOUBLE_EQ(w.levelLum[2][41], 21.0 + (5 + 3) * 4.0);  // unit and bit 0
  const double l1 = w.levelLum[0][1];
  EXPECT_DOUBLE_EQ(l1, 40.0 + 2.0 + (105.0 + 2.0) * 2.0);
  EXPECT_DOUBLE_EQ(w.levelStart, 6.0 * (65535.0 / l1));
  EXPECT_DOUBLE_EQ(w.levelStep, (0.0 - 6.0) * (65535.0 / l1));
}

// A dark full code: the worker returns null, the gamma steps run on the old graycode, and
// stages 3 and 4 write nothing.
TEST(Stages9931, DarkFullCodeEndsAfterGammaSteps) {
  SmallRow s(1, {0, 0, 0, 0, 0, 0});
  OeCtx9931 ctx = Ctx(&s.row);
  OeWork9931& w = m_OeWork9931;
  for (int g = 0; g < 3072; ++g) w.graycode[g] = static_cast<uint32_t>(g) * 3u;
  std::fill(std::begin(w.floatDm), std::end(w.floatDm), 0xABCDu);
  std::fill(std::begin(w.lowCodeByLum), std::end(w.lowCodeByLum), 7);
  ASSERT_EQ(CalcLevelLuminance9931(&ctx, &kPlainMix), &ctx);
  OeCtx9931* r = CalcGammaSteps9931(&ctx);
  EXPECT_EQ(r, nullptr);
  EXPECT_EQ(w.lowCodeByLum[100], 7);
  EXPECT_EQ(w.levelCode[0], 0u);
  EXPECT_EQ(w.levelCode[255], w.graycode[CompressGray(std::min(w.stepSum[255], 65535))]);
  EXPECT_GT(w.levelCode[255], 0u);
  EXPECT_EQ(BuildCodeMap9931(r), nullptr);
  EXPECT_EQ(BuildFieldTable9931(r), nullptr);
  EXPECT_EQ(w.floatDm[5], 0xABCDu);
  EXPECT_EQ(w.dmImage[0][0], 0u);
}

// Mode 0: above the top unit the low code comes from the capped index 3799.
TEST(Stages9931, Mode0CapsTheLowIndex) {
  SmallRow s(0, {10, 10, 10, 5, 10, 10});
  OeCtx9931 ctx = Ctx(&s.row);
  ASSERT_EQ(CalcLevelLuminance9931(&ctx, &kPlainMix), &ctx);
  ASSERT_EQ(CalcGammaSteps9931(&ctx), &ctx);
  const OeWork9931& w = m_OeWork9931;
  // The full level lies one whole low range above the top unit: index 3800 before the cap.
  EXPECT_EQ(w.graycode[3071], (3u << 14) + static_cast<uint32_t>(w.lowCodeByLum[3799]));
  EXPECT_EQ(w.graycode[0], 0u);
}

// Mode 1: levels above the top unit use j = 3 with the step (65535 - hiLum[3]) / S, and the
// low bits count lit sub-frames, capped at S - 1.
TEST(Stages9931, Mode1TopUnitAndRowCount) {
  SmallRow s(1, {10, 10, 10, 10, 5, 10, 10, 10}, 4);
  OeCtx9931 ctx = Ctx(&s.row);
  ASSERT_EQ(CalcLevelLuminance9931(&ctx, &kPlainMix), &ctx);
  ASSERT_EQ(CalcGammaSteps9931(&ctx), &ctx);
  const OeWork9931& w = m_OeWork9931;
  EXPECT_EQ(w.rowCountCode[0], 0);
  // The first candidate, 0x3FFF, lights two sub-frames: held at S - 1 = 1, it wins entry 1.
  EXPECT_EQ(w.rowCountCode[1], 0x3FFF);
  ASSERT_LT(w.hiLum[3], 65535.0 - 100.0);
  const double q = (65535.0 - w.hiLum[3]) / 2.0;
  const double r = (65535.0 - 100.0) - w.hiLum[3];
  ASSERT_GE(r / q, 1.0);
  EXPECT_EQ(w.graycode[3071], (3u << 14) + static_cast<uint32_t>(w.rowCountCode[1]));
  EXPECT_EQ(w.hiLumQ[1], static_cast<int32_t>(w.hiLum[1] / 128.0) * 128);
}

// 65535-align mode stretches a grey step's level by levelStep + 1 and holds it at full scale.
TEST(Stages9931, AlignmentStretchesAndHolds) {
  SmallRow s(0, {10, 10, 10, 5, 10, 10});
  OeCtx9931 ctx = Ctx(&s.row);
  ASSERT_EQ(CalcLevelLuminance9931(&ctx, &kPlainMix), &ctx);
  ASSERT_EQ(CalcGammaSteps9931(&ctx), &ctx);
  uint32_t plain[3072];
  std::copy(std::begin(m_OeWork9931.graycode), std::end(m_OeWork9931.graycode), plain);
  m_OeWork9931.align65535 = 1;
  m_OeWork9931.levelStep = 1.0;  // stretch by 2
  ASSERT_EQ(CalcGammaSteps9931(&ctx), &ctx);
  // Level 2 x g is the plain level of step 2g below 512; past full both hold the full code.
  EXPECT_EQ(m_OeWork9931.graycode[100], plain[200]);
  EXPECT_EQ(m_OeWork9931.graycode[3071], plain[3071]);
  EXPECT_EQ(m_OeWork9931.graycode[2500], plain[3071]);
}

// A huge level step pushes stepSum past 65535: those levels take the code of 65535.
TEST(Stages9931, StepSumAboveFullScaleClamps) {
  SmallRow s(0, {10, 10, 10, 5, 10, 10});
  OeCtx9931 ctx = Ctx(&s.row);
  ASSERT_EQ(CalcLevelLuminance9931(&ctx, &kPlainMix), &ctx);
  m_OeWork9931.levelStep = 1000.0;
  ASSERT_EQ(CalcGammaSteps9931(&ctx), &ctx);
  const OeWork9931& w = m_OeWork9931;
  EXPECT_GT(w.stepSum[255], 65535);
  EXPECT_EQ(w.levelCode[255], w.graycode[CompressGray(65535)]);
  EXPECT_EQ(w.levelCode[0], w.graycode[0]);
  EXPECT_EQ(w.stepWidth[1], static_cast<int32_t>(w.levelStart) + 1);
  EXPECT_EQ(w.stepWidth[2], 1000);
}

}  // namespace
}  // namespace lp
