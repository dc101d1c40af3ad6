// The 9936 weight builders and their level-unit shares.
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "engines/gamma_weights_9936.h"
#include "engines/state.h"

namespace lp {
namespace {

using Builder = void (*)(OeCalcState*, OeGammaTables*, int32_t, int32_t, int32_t);

// Both globals are cleared before the fields are set, so each case starts with align65535,
// fixvalue and the result arrays at zero. The builders are handed these same globals, so results
// must be checked before the next call here wipes them.
void PrepareState(uint32_t nsub, uint32_t oelen, uint32_t start, double stepFloor,
                  double gamma = 2.2) {
  std::memset(&m_OeCalcState, 0, sizeof m_OeCalcState);
  std::memset(&m_OeGammaTables, 0, sizeof m_OeGammaTables);
  OeCalcState& s = m_OeCalcState;
  s.ntmax = 32;
  s.nsub = nsub;
  s.oelen = oelen;
  s.hilevel = 6;
  s.lolevel = 4;
  s.startWidth = start;
  s.stepFloor = stepFloor;
  s.gammapara = gamma;
}

// Only the first realnt units are summed; the tests expect 512 from it after a share with
// corrections.
int32_t UnitSum(int32_t realnt) {
  return std::accumulate(m_OeCalcState.colUnits, m_OeCalcState.colUnits + realnt, 0);
}

TEST(CalcGammaWeights9936, FullScaleFollowsTheFrameTime) {
  const struct {
    uint32_t nsub, oelen;
    int32_t shiftBits;
    double full;
  } cases[] = {{10, 100, 5, 2047.0}, {40, 500, 0, 65535.0}, {1, 1, 15, 1.0}};
  // The shift drops low bits from the 16-bit maximum. A frame of 10 x 100 = 1000 expects shift 5
  // and 65535 >> 5 = 2047, 40 x 500 expects no shift, and 1 x 1 expects shift 15 and a maximum of
  // 1. The levels still run from 0 to 65535 in each case.
  for (const auto& c : cases) {
    PrepareState(c.nsub, c.oelen, 1, 1.0);
    CalcGammaWeights9936Fix2Mode0(&m_OeCalcState, &m_OeGammaTables, 0, 0, 0);
    EXPECT_EQ(m_OeCalcState.shiftBits, c.shiftBits) << c.nsub * c.oelen;
    EXPECT_DOUBLE_EQ(m_OeCalcState.gammaCurve[255], c.full) << c.nsub * c.oelen;
    EXPECT_EQ(m_OeGammaTables.gammalevel[0], 0u);
    EXPECT_EQ(m_OeGammaTables.gammalevel[255], 65535u);
  }
  // Delta mode 2 always works on the full 16-bit scale.
  PrepareState(10, 100, 4, 1.0);
  // The same 10 x 100 frame needed shift 5 in delta mode 0, so a shift of 0 here shows that the
  // frame time plays no part.
  CalcGammaWeights9936Fix1Mode2(&m_OeCalcState, &m_OeGammaTables, 0, 0, 0);
  EXPECT_EQ(m_OeCalcState.shiftBits, 0);
  EXPECT_DOUBLE_EQ(m_OeCalcState.gammaCurve[255], 65535.0);
}

TEST(CalcGammaWeights9936, StartWidthRoundsUpToTheStepInDeltaMode0) {
  const struct {
    Builder build;
    int32_t r0Rest;
  } cases[] = {{CalcGammaWeights9936Fix2Mode0, 16},
               {CalcGammaWeights9936Fix1Mode0, 8},
               {CalcGammaWeights9936Fix0, 4}};
  for (const auto& c : cases) {
    // Start width 10 is not a multiple of step 4: it rounds up to 12, and a' is one less, 11.
    // Gamma 1.0 makes the power curve linear, so with b = 3 the target of level 1 is simply (1 +
    // 3) / (255 + 3) of 1000.
    PrepareState(10, 100, 10, 4.0, 1.0);
    c.build(&m_OeCalcState, &m_OeGammaTables, 0, 0, 0);
    const OeCalcState& s = m_OeCalcState;
    EXPECT_EQ(s.stepWidth[1], 16);  // a' 11 + p 4 + 1
    EXPECT_EQ(s.r0[0], 10);
    // The three builders differ here only in the R0 width after sub-frame 0: four, two or one
    // times the step of 4. Sub-frame 0 keeps the plain start width, not the rounded one.
    EXPECT_EQ(s.r0[1], c.r0Rest);
    EXPECT_EQ(s.r0[9], c.r0Rest);
    EXPECT_EQ(m_OeGammaTables.start, 10u);
    EXPECT_EQ(m_OeGammaTables.step, 4u);
    EXPECT_EQ(m_OeGammaTables.r0unit, 4u);
    // The pow base is (a' + p) / N = 15 / 1000: b = trunc(3.825) = 3.
    EXPECT_DOUBLE_EQ(s.gammaTarget[1], 1000.0 * (4.0 / 258.0));
    for (int32_t i = 2; i < 256; ++i) ASSERT_GE(s.stepWidth[i], 4) << i;
    EXPECT_EQ(s.stepSum[255], std::accumulate(s.stepWidth, s.stepWidth + 256, 0));
    EXPECT_EQ(UnitSum(static_cast<int32_t>(s.realnt)), 512);
    EXPECT_EQ(m_SegSplitParams9936.stepUnit, 4);
    // The product uses the rounded start: a' 11 x step 4 = 44, not 10 x 4.
    EXPECT_EQ(m_SegSplitParams9936.startProduct, 44);
    EXPECT_EQ(m_OeGammaTables.oetable[1], static_cast<uint32_t>(s.segwidth[1]));
  }
}

TEST(CalcGammaWeights9936, AlignmentFlagChangesTheHead) {
  PrepareState(10, 100, 10, 4.0);
  CalcGammaWeights9936Fix0(&m_OeCalcState, &m_OeGammaTables, 0, 0, 0);
  EXPECT_EQ(m_OeGammaTables.gammamax, 65535u);
  // Without the flag the head is scaled by the frame time 10 x 100: 655360 / 1000 truncates to
  // 655, plus 1 gives 656.
  EXPECT_EQ(m_OeGammaTables.minstart, 10u * 65536u / 1000u + 1u);
  EXPECT_EQ(m_OeGammaTables.minstep, 4u * 65536u / 1000u + 1u);
  PrepareState(10, 100, 10, 4.0);
  // The flag has to be set after PrepareState, which would clear it. With it, start and step are
  // divided by the step 4 instead of being scaled to 65536.
  m_OeCalcState.align65535 = 1;
  CalcGammaWeights9936Fix0(&m_OeCalcState, &m_OeGammaTables, 0, 0, 0);
  EXPECT_EQ(m_OeGammaTables.minstart, 5u);  // trunc(2.5 + 0.9999) + 2
  EXPECT_EQ(m_OeGammaTables.minstep, 1u);
  const int32_t total = m_SegSplitParams9936.total;
  EXPECT_NEAR(m_OeGammaTables.gammamax, total / 4.0, 1.0);
}

TEST(CalcGammaWeights9936, FileValuesAreKept) {
  PrepareState(4, 200, 5, 2.0);
  // The curve rises by 3 per level, above the step floor of 2, so the floor cannot hide a lost
  // file value. The R0 widths 70 + r differ per row, so a shifted row would show.
  for (int32_t i = 0; i < 256; ++i) m_OeCalcState.gammaCurve[i] = 3.0 * i;
  for (int32_t r = 0; r < 64; ++r) m_OeCalcState.r0[r] = 70 + r;
  CalcGammaWeights9936Fix2Mode0(&m_OeCalcState, &m_OeGammaTables, 1, 1, 0);
  EXPECT_DOUBLE_EQ(m_OeCalcState.gammaTarget[100], 300.0);
  EXPECT_EQ(m_OeCalcState.stepWidth[100], 3);
  EXPECT_EQ(m_OeCalcState.r0[0], 70);
  EXPECT_EQ(m_OeCalcState.r0[3], 73);
  EXPECT_EQ(m_OeCalcState.segwidth[m_OeCalcState.nt], 71);  // head entry of sub-frame 1
}

TEST(CalcGammaWeights9936, NullOrEmptyPlansWriteNothing) {
  PrepareState(10, 100, 10, 4.0);
  CalcGammaWeights9936Fix2Mode0(nullptr, &m_OeGammaTables, 0, 0, 0);
  CalcGammaWeights9936Fix2Mode0(&m_OeCalcState, nullptr, 0, 0, 0);
  m_OeCalcState.nsub = 65;
  CalcGammaWeights9936Fix2Mode0(&m_OeCalcState, &m_OeGammaTables, 0, 0, 0);
  // The sub-frame count is made valid again so that the zero length alone has to stop the next
  // call.
  m_OeCalcState.nsub = 10;
  m_OeCalcState.oelen = 0;
  CalcGammaWeights9936Fix2Mode0(&m_OeCalcState, &m_OeGammaTables, 0, 0, 0);
  // PrepareState left both results at zero, so a value other than zero would mean that one of the
  // four calls went on to build.
  EXPECT_EQ(m_OeCalcState.stepSum[255], 0);
  EXPECT_EQ(m_OeGammaTables.gammamax, 0u);
}

TEST(CalcGammaWeights9936, DeltaMode2HeadPlans) {
  // nsub 2: rows 0 and 1 are preset, the walk fills row 2 and stops.
  PrepareState(2, 2000, 6, 2.5);
  // The marker -1 tells rows the walk wrote from rows it left alone, which zeroed memory could not
  // do.
  for (int32_t r = 0; r < 64; ++r) m_OeCalcState.r2[r] = -1;
  CalcGammaWeights9936Fix1Mode2(&m_OeCalcState, &m_OeGammaTables, 0, 0, 0);
  // This refers to the global itself, so the checks in the loop below read the state of the latest
  // build.
  const OeCalcState& s = m_OeCalcState;
  EXPECT_EQ(std::vector<int32_t>({s.r0[0], s.r1[0], s.r2[0]}), std::vector<int32_t>({6, 5, 10}));
  EXPECT_EQ(std::vector<int32_t>({s.r0[1], s.r1[1], s.r2[1]}), std::vector<int32_t>({5, 5, 10}));
  EXPECT_NE(s.r2[2], -1);
  EXPECT_EQ(s.r2[3], -1);
  EXPECT_EQ(s.stepWidth[1], 8);  // a + p

  // Fix mode 2 picks its plan by fixvalue; 3 builds none.
  const struct {
    int32_t fixvalue;
    std::vector<int32_t> row0;
  } cases[] = {
      {0, {6, 10, -1, -1}}, {1, {6, 10, 20, -1}}, {2, {6, 10, 20, 20}}, {3, {-1, -1, -1, -1}}};
  for (const auto& c : cases) {
    PrepareState(8, 2000, 6, 2.5);
    for (int32_t r = 0; r < 64; ++r) {
      m_OeCalcState.r0[r] = m_OeCalcState.r1[r] = m_OeCalcState.r2[r] = m_OeCalcState.r3[r] = -1;
    }
    CalcGammaWeights9936Fix2Mode2(&m_OeCalcState, &m_OeGammaTables, 0, 0, c.fixvalue);
    EXPECT_EQ(std::vector<int32_t>({s.r0[0], s.r1[0], s.r2[0], s.r3[0]}), c.row0) << c.fixvalue;
    // The value is stored even for 3, where no plan is built, which shows that the call did run.
    EXPECT_EQ(s.fixvalue, c.fixvalue);
  }
}

TEST(ShareLevelUnits9936, RoundsAndCorrectsFromTheLastEntry) {
  std::memset(&m_OeCalcState, 0, sizeof m_OeCalcState);
  // Shares of 50.5 round up: 514 units, so entries 9 and 8 lose one.
  const double weights[10] = {50.5, 50.5, 50.5, 50.5, 51, 51, 52, 52, 52, 52};
  // These weights add up to 512 already, so each share equals its weight and only the rounding has
  // to be corrected.
  std::copy(weights, weights + 10, m_OeCalcState.colWeight);
  ShareLevelUnits9936(m_OeCalcState, 10, true);
  EXPECT_EQ(std::vector<int32_t>(m_OeCalcState.colUnits, m_OeCalcState.colUnits + 10),
            std::vector<int32_t>({51, 51, 51, 51, 51, 51, 52, 52, 51, 51}));
  // A zero weight keeps one unit only with the minimum.
  std::memset(&m_OeCalcState, 0, sizeof m_OeCalcState);
  m_OeCalcState.colWeight[0] = 0.0;
  m_OeCalcState.colWeight[1] = 100.0;
  m_OeCalcState.colWeight[2] = 100.0;
  ShareLevelUnits9936(m_OeCalcState, 3, false);
  EXPECT_EQ(m_OeCalcState.colUnits[0], 0);
  // The shares are 0, 256 and 256. Raising entry 0 to one unit makes 513, and the surplus comes
  // off entry 2, so the sum is 512 again.
  ShareLevelUnits9936(m_OeCalcState, 3, true);
  EXPECT_EQ(m_OeCalcState.colUnits[0], 1);
  EXPECT_EQ(UnitSum(3), 512);
}

TEST(ShareLevelUnits9936, CorrectionsCycleDownToEntry2) {
  int32_t units[4] = {100, 100, 150, 150};  // 500: twelve corrections on entries 3, 2, 3, 2, ...
  CorrectLevelUnits9936(units, 4, 12);
  // Twelve corrections over two entries give six each, 150 + 6 = 156, while entries 0 and 1 stay
  // as they were.
  EXPECT_EQ(std::vector<int32_t>(units, units + 4), std::vector<int32_t>({100, 100, 156, 156}));
  int32_t two[2] = {300, 215};  // realnt 2: every correction goes to entry 1
  CorrectLevelUnits9936(two, 2, -3);
  EXPECT_EQ(std::vector<int32_t>(two, two + 2), std::vector<int32_t>({300, 212}));
}

}  // namespace
}  // namespace lp
