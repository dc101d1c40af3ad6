// Chip-20 runs through the OE dispatcher on a loaded image: the gamma start and step with and
// without 65535 alignment, the full scale by gamma bits, alignment steps that cannot divide,
// and chip id 13 running as the 9931.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

#include "core/image.h"
#include "core/mode_record_9931.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "engines/state.h"
#include "oe/calc_oe_table.h"
#include "oe/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

class Chip20Run : public test::SandboxTest {
 protected:
  void SetUp() override {
    iniDLL6619(20);
    ASSERT_EQ(test::Load(test::FamilyImage(20)), LP_OK);
    ASSERT_LT(m_nDefaultIndex, m_nRefreshRateNum);
  }
  void Run() { CalcOeTable6619(-1, nullptr, &slotCount_, nullptr, nullptr, nullptr); }
  // Without a pulse callback the stages do nothing and the calculator works on the work area
  // as it stands: the gamma start and step come from the levels set here.
  void HoldWorkArea(double levelStart, double levelStep) {
    m_RefreshRateList[m_nDefaultIndex].Mode9931.pfnBuildPulses = nullptr;
    m_OeWork9931.levelStart = levelStart;
    m_OeWork9931.levelStep = levelStep;
  }
  uint32_t slotCount_ = 0;
};

// 65535 alignment: gammastart = trunc(trunc(levelStart + 1) / s + 0.99) with s = levelStep + 1,
// step 1, and the full scale divided by s; without it the truncated start and step.
TEST_F(Chip20Run, GammaStartAndStepOfTheWorkedFigure) {
  const struct {
    uint32_t align;
    uint32_t gammaBits;
    uint32_t start, step;
    int32_t fullOut;  // -7: not written
  } cases[] = {
      {1, 0, 7, 1, 21845},    // 65535 / 3
      {1, 1, 7, 1, 43690},    // 131071 / 3
      {1, 8, 7, 1, 5592405},  // 16777215 / 3
      {1, 9, 7, 1, 21845},   {0, 1, 21, 3, -7},
  };
  for (const auto& c : cases) {
    HoldWorkArea(20.0, 2.0);
    m_OeWork9931.fullScaleOut = -7;
    m_OeWork9931.gammaStartOut = -7;
    m_n65535Align = c.align;
    m_nGammaBits = c.gammaBits;
    Run();
    EXPECT_EQ(gammastart, c.start) << c.align << "/" << c.gammaBits;
    EXPECT_EQ(gammastep, c.step) << c.align << "/" << c.gammaBits;
    EXPECT_EQ(m_OeWork9931.fullScaleOut, c.fullOut) << c.align << "/" << c.gammaBits;
    EXPECT_EQ(m_OeWork9931.gammaStartOut, c.align != 0 ? 7 : -7) << c.align << "/" << c.gammaBits;
  }
}

// An alignment step of 0 or less (or not a number) cannot divide the scale: the start, the
// step and the three work-area outputs keep their values.
TEST_F(Chip20Run, AlignmentStepOfZeroOrLessChangesNothing) {
  m_n65535Align = 1;
  for (double levelStep : {-1.0, -3.0, -1.5, std::numeric_limits<double>::quiet_NaN()}) {
    HoldWorkArea(20.0, levelStep);
    gammastart = 123;
    gammastep = 45;
    m_OeWork9931.gammaStartOut = 1;
    m_OeWork9931.gammaStepOut = 2;
    m_OeWork9931.fullScaleOut = 3;
    Run();
    EXPECT_EQ(gammastart, 123u) << levelStep;
    EXPECT_EQ(gammastep, 45u) << levelStep;
    EXPECT_EQ(m_OeWork9931.gammaStartOut, 1) << levelStep;
    EXPECT_EQ(m_OeWork9931.gammaStepOut, 2) << levelStep;
    EXPECT_EQ(m_OeWork9931.fullScaleOut, 3) << levelStep;
  }
}

// Without alignment the full scale of the gamma bits scales the levels the engine measures,
// so the gamma start and step of the plan follow it; the full-scale output is not written.
TEST_F(Chip20Run, FullScaleScalesTheLevelsWithoutAlignment) {
  m_n65535Align = 0;
  m_nGammaBits = 0;
  Run();
  const double start0 = m_OeWork9931.levelStart;
  const double step0 = m_OeWork9931.levelStep;
  ASSERT_GT(start0, 0.0);
  const struct {
    uint32_t bits;
    double full;
  } cases[] = {{9, 65535.0}, {1, 131071.0}, {8, 16777215.0}, {0, 65535.0}};
  for (const auto& c : cases) {
    m_OeWork9931.fullScaleOut = -7;
    m_nGammaBits = c.bits;
    Run();
    const OeWork9931& w = m_OeWork9931;
    EXPECT_NEAR(w.levelStart / start0, c.full / 65535.0, 1e-9 * c.full / 65535.0) << c.bits;
    EXPECT_NEAR(w.levelStep / step0, c.full / 65535.0, 1e-9 * c.full / 65535.0) << c.bits;
    EXPECT_EQ(gammastart, static_cast<uint32_t>(std::trunc(w.levelStart + 1.0))) << c.bits;
    EXPECT_EQ(gammastep, static_cast<uint32_t>(std::trunc(w.levelStep + 1.0))) << c.bits;
    EXPECT_EQ(w.fullScaleOut, -7) << c.bits;
  }
}

// Chip id 13 runs as the 9931 on the rows of its own mode table, through the same calculator.
TEST(Chip13Run, RunsTheChip20CalculatorOnItsTable) {
  test::Sandbox sandbox;
  iniDLL6619(13);
  ASSERT_EQ(test::Load(test::FamilyImage(13)), LP_OK);
  ASSERT_EQ(nchipID, 20u);
  ASSERT_EQ(m_nAlias13, 1u);
  ASSERT_LT(m_nDefaultIndex, m_nRefreshRateNum);
  const ModeRecord9931& row = m_RefreshRateList[m_nDefaultIndex].Mode9931;
  bool inAliasTable = false;
  for (size_t i = 0; i < kModeTable9931Alias13Len; ++i) {
    inAliasTable = inAliasTable || (kModeTable9931Alias13[i].nModeId == row.nModeId &&
                                    kModeTable9931Alias13[i].nSubFrames == row.nSubFrames &&
                                    kModeTable9931Alias13[i].nSlots == row.nSlots);
  }
  EXPECT_TRUE(inAliasTable) << row.nModeId;
  SetMainWord(1027, 0);
  uint32_t slots = 0;
  CalcOeTable6619(static_cast<int32_t>(m_nDefaultIndex), nullptr, &slots, nullptr, nullptr,
                  nullptr);
  const uint32_t code = row.nMode * 100u + static_cast<uint32_t>(row.nSlots) + row.nVariant;
  EXPECT_EQ(MainWord(1005), ((static_cast<uint32_t>(row.nSubFrames) << 8) | code) & 0xFFFFu);
  EXPECT_NE(MainWord(1027) >> 3, 0u);
  std::istringstream dgm(sandbox.ReadFile("dgm.txt"));
  int32_t lines = 0;
  for (std::string l; std::getline(dgm, l);) ++lines;
  EXPECT_EQ(lines, 512);
}

}  // namespace
}  // namespace lp
