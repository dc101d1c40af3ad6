// The eight chip-12 weight builders.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engines/gamma_weights_9936.h"
#include "engines/gamma_weights_id12.h"
#include "engines/state.h"

namespace lp {
namespace {

using Builder = void (*)(OeCalcState*, OeGammaTables*, int32_t, int32_t, int32_t);

// A parameter area: n sub-frames of oelen units, start width P, step D, entry limit 16.
OeCalcState& Params(uint32_t nsub, uint32_t oelen, uint32_t p, double d, double gamma = 2.2) {
  // The returned reference is the global record, so a second call in the same test clears what the
  // first build left, even when the caller binds it to another name. Fields not set here, such as
  // latchnum and align65535, start at zero.
  std::memset(&m_OeCalcState, 0, sizeof m_OeCalcState);
  std::memset(&m_OeGammaTables, 0, sizeof m_OeGammaTables);
  OeCalcState& s = m_OeCalcState;
  s.nsub = nsub;
  s.oelen = oelen;
  s.startWidth = p;
  s.stepFloor = d;
  s.gammapara = gamma;
  s.segunit = 6;
  s.minwidth = 3;
  s.ntmax = 16;
  s.lolevel = 3;
  return s;
}

TEST(GammaWeightsId12, GreyStepsOnTheDividedScale) {
  OeCalcState& s = Params(10, 100, 4, 1.0);  // T = n x L = 1000
  // With a step of 1, dividing by the step changes nothing, so start width 4 appears unchanged as
  // step 1 and the small steps after it sit at the minimum of 1.
  CalcGammaWeightsId12Fix1Mode0(&s, &m_OeGammaTables, 0, 0, 3);
  EXPECT_NEAR(s.gammaCurve[0], 0.0, 0.0);
  EXPECT_EQ(s.stepWidth[1], 4);
  for (int32_t i = 2; i < 8; ++i) EXPECT_EQ(s.stepWidth[i], 1) << i;
  EXPECT_EQ(s.stepSum[255], 898);
  EXPECT_EQ(s.shiftBits, 5);
  EXPECT_NEAR(s.gammaTarget[1], 3.486, 0.001);
  // The achieved curve replaces the target: its top is the code maximum 2047.
  EXPECT_DOUBLE_EQ(s.gammaCurve[255], 2047.0);
  EXPECT_EQ(m_OeGammaTables.gammalevel[255], 65535u);
  EXPECT_EQ(m_OeGammaTables.gammamax, 65535u);
  EXPECT_EQ(m_OeGammaTables.start, 4u);
  EXPECT_EQ(m_OeGammaTables.step, 1u);
  EXPECT_EQ(m_OeGammaTables.r0unit, 1u);
  EXPECT_EQ(m_OeGammaTables.nsub, 10u);
  // The split ran with fixed count 3 on r0 = segunit.
  EXPECT_EQ(s.fixvalue, 3);
  EXPECT_EQ(s.r0[9], 6);
  EXPECT_EQ(s.segwidth[0], 6);
}

TEST(GammaWeightsId12, CurveFromTheFileKeepsItsEntries) {
  OeCalcState& s = Params(10, 100, 4, 1.0);
  // Entry 0 holds 5.0 but counts as 0, so the first delta is the whole 5.0 + 3.5 = 8.5. Later
  // deltas are 3.5 and truncate to a width of 3.
  for (int32_t i = 0; i < 256; ++i) s.gammaCurve[i] = 5.0 + 3.5 * i;  // entry 0 is ignored
  CalcGammaWeightsId12Fix1Mode0(&s, &m_OeGammaTables, 1, 0, 3);
  EXPECT_DOUBLE_EQ(s.gammaTarget[2], 12.0);
  EXPECT_DOUBLE_EQ(s.gammaDelta[1], 8.5);
  EXPECT_EQ(s.stepWidth[1], 4);  // P still sets step 1
  EXPECT_EQ(s.stepWidth[2], 3);
  // Step 1 gives 4 and the 254 steps from 2 to 255 give 3 each, 766 in all; step 0 adds nothing.
  EXPECT_EQ(s.stepSum[255], 4 + 254 * 3);
}

TEST(GammaWeightsId12, CodeMaximumFollowsTheCurveSpan) {
  struct Span {
    uint32_t nsub, oelen;
    int32_t shiftBits;
  };
  // The middle pair sits on either side of a boundary: 64 x 256 = 16384 still takes shift 1, while
  // 64 x 257 = 16448 needs the full 16 bits. A length of 0 is accepted and gives the same shift as
  // a span of 1.
  const Span spans[] = {{1, 1, 15}, {64, 256, 1}, {64, 257, 0}, {2, 0, 15}};
  for (const Span& c : spans) {
    OeCalcState& s = Params(c.nsub, c.oelen, 4, 1.0);
    CalcGammaWeightsId12Fix1Mode0(&s, &m_OeGammaTables, 0, 0, 3);
    EXPECT_EQ(s.shiftBits, c.shiftBits) << c.nsub << " x " << c.oelen;
  }
}

TEST(GammaWeightsId12, WholeScaleFloorsStepsAtTheUnit) {
  OeCalcState& s = Params(10, 100, 4, 3.0);
  CalcGammaWeightsId12Fix1Mode1(&s, &m_OeGammaTables, 0, 0, 4);
  EXPECT_EQ(s.stepWidth[1], 4);  // P, not P / K
  for (int32_t i = 2; i < 256; ++i) ASSERT_GE(s.stepWidth[i], 3) << i;
  // This is the same record as s, cleared again, so the checks of the whole-scale build have to
  // come before this line.
  OeCalcState& d = Params(10, 100, 4, 3.0);
  CalcGammaWeightsId12Fix1Mode0(&d, &m_OeGammaTables, 0, 0, 4);
  EXPECT_EQ(d.stepWidth[1], 2);  // 4 / 3 rounded up
  EXPECT_EQ(d.stepWidth[2], 1);
}

// The window bounds are zero-based entry indexes and both are included. For fix 5 the Fix1 and
// Fix2 members latch entries 3 and 4, and the Fix0 member latches 4 and 5.
struct LatchCase {
  const char* name;
  Builder build;
  int32_t fix;
  int32_t first, last;  // latched entries of the sub-frames from 1 on
  bool firstRowMark;    // entry F - 1 of sub-frame 0 marked
};

class GammaWeightsId12Latch : public testing::TestWithParam<LatchCase> {};

TEST_P(GammaWeightsId12Latch, MarksTheWindowAndLeavesItOutOfTheColumns) {
  const LatchCase& c = GetParam();
  OeCalcState& s = Params(4, 400, 4, 2.0);
  s.ntmax = 32;
  s.minwidth = 2;
  s.latchnum = 64;
  for (int32_t& v : s.latchtbl) v = 2;
  c.build(&s, &m_OeGammaTables, 0, 0, c.fix);
  const int32_t m = static_cast<int32_t>(s.nt);
  // The window must lie inside the row, or the indexing below would run into the next sub-frame.
  ASSERT_GT(m, c.last);
  for (int32_t sf = 0; sf < 4; ++sf) {
    for (int32_t e = 0; e < m; ++e) {
      // Sub-frames are stored one after another with m entries each. A mark of 0.0 means latched
      // and 1.0 means free.
      const double mark = s.segLatch[sf * m + e];
      bool latched = sf > 0 && e >= c.first && e <= c.last;
      // Sub-frame 0 ignores the window; at most its entry F - 1 is marked, and only by some
      // members.
      if (sf == 0) latched = c.firstRowMark && e == c.fix - 1;
      EXPECT_EQ(mark, latched ? 0.0 : 1.0) << sf << "/" << e;
    }
  }
  // Column F - 1: sub-frame 0 counts (marked or not); the latched sub-frames do not.
  const int32_t e = c.first;
  // Sub-frames 1 to 3 are latched in this column, so the weight of sub-frame 0 is all that
  // remains.
  EXPECT_DOUBLE_EQ(s.colWeight[e], s.segWeight[e]);
  const int32_t free = c.last + 1;
  // The first column past the window is free in all four sub-frames, so it adds up all four
  // weights.
  EXPECT_DOUBLE_EQ(s.colWeight[free], s.segWeight[free] + s.segWeight[m + free] +
                                          s.segWeight[2 * m + free] + s.segWeight[3 * m + free]);
}

// The name field becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GammaWeightsId12Latch,
    testing::Values(LatchCase{"fix1", CalcGammaWeightsId12Fix1Mode0, 5, 3, 4, false},
                    LatchCase{"fix0", CalcGammaWeightsId12Fix0, 5, 4, 5, false},
                    LatchCase{"fix1_delta", CalcGammaWeightsId12Fix1Mode1, 5, 3, 4, true},
                    LatchCase{"fix2_delta", CalcGammaWeightsId12Fix2Mode2, 5, 3, 4, true}),
    [](const testing::TestParamInfo<LatchCase>& info) { return std::string(info.param.name); });

TEST(GammaWeightsId12, NoLatchTableLatchesNothing) {
  OeCalcState& s = Params(4, 400, 4, 2.0);
  // The entries are filled as in the latch cases, so only the count of 0 keeps the marks at 1.0.
  for (int32_t& v : s.latchtbl) v = 2;  // latchnum 0
  CalcGammaWeightsId12Fix1Mode0(&s, &m_OeGammaTables, 0, 0, 5);
  for (uint32_t i = 0; i < 4 * s.nt; ++i) ASSERT_EQ(s.segLatch[i], 1.0) << i;
}

TEST(GammaWeightsId12, FirstRowDoublesEntryOneByMember) {
  struct Doubling {
    Builder build;
    int32_t fix;
    bool doubled;
  };
  const Doubling cases[] = {{CalcGammaWeightsId12Fix1Mode0, 3, true},
                            {CalcGammaWeightsId12Fix2Mode0, 3, true},
                            {CalcGammaWeightsId12Fix2Mode0, 2, false},
                            {CalcGammaWeightsId12Fix0, 3, false}};
  for (const Doubling& c : cases) {
    OeCalcState& s = Params(4, 400, 4, 2.0);
    s.ntmax = 62;
    c.build(&s, &m_OeGammaTables, 0, 0, c.fix);
    const uint32_t m = s.nt;
    // Index 1 is entry 1 of sub-frame 0 and m + 1 is the same entry of sub-frame 1. The doubling
    // depends on the member and on the fix value: Fix2Mode0 doubles at 3 but not at 2.
    EXPECT_EQ(m_OeGammaTables.oetable[1], (c.doubled ? 2 : 1) * m_OeGammaTables.oetable[m + 1])
        << c.fix;
  }
}

TEST(GammaWeightsId12, FieldUnitsAddUpTo512) {
  OeCalcState& s = Params(16, 300, 4, 2.0);
  CalcGammaWeightsId12Fix1Mode0(&s, &m_OeGammaTables, 0, 0, 4);
  int32_t sum = 0;
  for (uint32_t e = 0; e < s.nt; ++e) {
    // Rounding a tiny share to 0 would leave a column without units, so each column keeps at least
    // one even after the correction to 512.
    EXPECT_GE(s.colUnits[e], 1);
    sum += s.colUnits[e];
  }
  EXPECT_EQ(sum, 512);
}

// The correction to 512 runs from the last column down and skips columns 0 and 1.
TEST(GammaWeightsId12, UnitCorrectionFromTheLastColumnDown) {
  int32_t over[5] = {100, 100, 104, 105, 105};  // 514
  // The last argument is the signed difference to 512. Here -2 takes one unit from column 4 and
  // one from column 3.
  CorrectLevelUnits9936(over, 5, 512 - 514);
  EXPECT_EQ(std::vector<int32_t>(over, over + 5), (std::vector<int32_t>{100, 100, 104, 104, 104}));
  int32_t under[5] = {100, 100, 103, 103, 103};  // 509
  // The difference of +3 gives one unit each to columns 4, 3 and 2.
  CorrectLevelUnits9936(under, 5, 512 - 509);
  EXPECT_EQ(std::vector<int32_t>(under, under + 5),
            (std::vector<int32_t>{100, 100, 104, 104, 104}));
}

// The expected values are r1[0], r0[1] and r1[1] in that order. r0[0] is not listed because it is
// the start width 3 in all plans.
struct PlanCase {
  const char* name;
  Builder build;
  int32_t r1First, r0Second, r1Second;
};

class GammaWeightsId12Plans : public testing::TestWithParam<PlanCase> {};

// P 3, R 6 (segunit), K 4, F 4, low level 2.
TEST_P(GammaWeightsId12Plans, FirstEntriesOfSubFramesZeroAndOne) {
  const PlanCase& c = GetParam();
  OeCalcState& s = Params(8, 300, 3, 4.0);
  s.lolevel = 2;
  c.build(&s, &m_OeGammaTables, 0, 0, 4);
  EXPECT_EQ(s.r0[0], 3);
  EXPECT_EQ(s.r1[0], c.r1First);
  EXPECT_EQ(s.r0[1], c.r0Second);
  EXPECT_EQ(s.r1[1], c.r1Second);
  EXPECT_EQ(s.r0[2], 3);                        // every walked sub-frame starts with P
  // Index nt + 1 is entry 1 of sub-frame 1; entry 0 of a row comes from r0 instead.
  EXPECT_EQ(s.segwidth[s.nt + 1], c.r1Second);  // the two-column split takes r1
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GammaWeightsId12Plans,
    testing::Values(PlanCase{"plan1", CalcGammaWeightsId12Fix1Mode1, 8, 3, 3},
                    PlanCase{"plan2", CalcGammaWeightsId12Fix1Mode2, 8, 3, 5},
                    PlanCase{"plan3", CalcGammaWeightsId12Fix1Mode3, 8, 5, 1},
                    PlanCase{"plan4", CalcGammaWeightsId12Fix2Mode1, 16, 3, 3},
                    // G: 3 + 2 is not a multiple of 4, so G = 2 x 4 - 3.
                    PlanCase{"plan5", CalcGammaWeightsId12Fix2Mode2, 16, 3, 5}),
    [](const testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

// Plan 5's short width grows by K every second sub-frame from G.
TEST(GammaWeightsId12, Plan5ShortWidthGrowsEveryOtherSubFrame) {
  OeCalcState& s = Params(8, 3000, 3, 4.0);
  s.lolevel = 2;
  // The raised segunit keeps long grey steps out of the walk, so the widths below follow the
  // formula alone.
  s.segunit = 200;  // every grey step is short
  CalcGammaWeightsId12Fix2Mode2(&s, &m_OeGammaTables, 0, 0, 4);
  EXPECT_EQ(s.r1[2], 5);
  EXPECT_EQ(s.r1[3], 5);  // (j - 2) / 2 = 0
  // The integer division holds each width for two sub-frames: 2 and 3 both give 0 x 4 + 5, and 4
  // is the first to give 1 x 4 + 5 = 9.
  EXPECT_EQ(s.r1[4], 9);  // 1 x K + G
}

TEST(GammaWeightsId12, R0FileLeavesBothTablesAlone) {
  OeCalcState& s = Params(8, 300, 3, 4.0);
  for (int32_t i = 0; i < 64; ++i) {
    // The two tables get different values so that a mix-up would show. Without the file flag this
    // member would set both r0[1] and r1[1] to 3.
    s.r0[i] = 11;
    s.r1[i] = 13;
  }
  CalcGammaWeightsId12Fix1Mode1(&s, &m_OeGammaTables, 0, 1, 4);
  EXPECT_EQ(s.r0[1], 11);
  EXPECT_EQ(s.r1[1], 13);
  EXPECT_EQ(s.segwidth[s.nt], 11);
}

TEST(GammaWeightsId12, AlignmentScalesTheHead) {
  OeCalcState& s = Params(10, 100, 4, 2.0);
  // The flag follows Params, which clears the record. Start and step are then divided by the step
  // of 2 instead of being scaled by the frame time.
  s.align65535 = 1;
  CalcGammaWeightsId12Fix1Mode0(&s, &m_OeGammaTables, 0, 0, 3);
  EXPECT_EQ(m_OeGammaTables.minstart, 3u);  // trunc(4 / 2 + 0.9999) + 1
  EXPECT_EQ(m_OeGammaTables.minstep, 1u);
  EXPECT_EQ(m_OeGammaTables.gammamax, static_cast<uint32_t>(65535.0 / s.unitWeight));
}

// Fix values, lengths and null records that a stored image or a zeroed plan can give.
TEST(GammaWeightsId12, OutOfRangeInputsStayInsideTheRecords) {
  const Builder all[] = {CalcGammaWeightsId12Fix0,      CalcGammaWeightsId12Fix1Mode0,
                         CalcGammaWeightsId12Fix1Mode1, CalcGammaWeightsId12Fix1Mode2,
                         CalcGammaWeightsId12Fix1Mode3, CalcGammaWeightsId12Fix2Mode0,
                         CalcGammaWeightsId12Fix2Mode1, CalcGammaWeightsId12Fix2Mode2};
  for (Builder b : all) {
    for (int32_t fix : {0, 1, 63, 200, 65535}) {
      // The product 64 x 0xFFFFFFF0 does not fit in 32 bits, and the zero start width, step and
      // minimum width would be zero divisors if used as they are.
      OeCalcState& s = Params(64, 0xFFFFFFF0u, 0, 0.0);
      s.minwidth = 0;
      s.latchnum = 64;
      b(&s, &m_OeGammaTables, 0, 0, fix);
      EXPECT_LE(s.nt, 62u);
    }
    // A null record must simply make the call return, so there is no result to check.
    b(nullptr, &m_OeGammaTables, 0, 0, 3);
    b(&m_OeCalcState, nullptr, 0, 0, 3);
  }
}

}  // namespace
}  // namespace lp
