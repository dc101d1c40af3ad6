// Normalising and loading grey curves: the entry-255 mark, the first and last lit window step,
// the window loads by mode and fix-value band, and the fill from bit luminance.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "subframe/map16t16/grey_curve.h"
#include "subframe/map16t16/grey_step_tables.h"
#include "subframe/state.h"

namespace lp {
namespace {

using Curve = std::array<double, 256>;

const Map16t16Params& Record(int i) { return m_Map16t16Params[i]; }

// A curve lit in three window steps of record 0 (first 10 at step 3, last 50 at step 100), so
// that a normalisation scales by 65535 / 60.
Curve LitCurve(double mark) {
  Curve c{};
  for (int j = 0; j < 41; ++j) c[j] = j;
  c[41 + 3] = 10;
  c[41 + 50] = 20;
  c[41 + 100] = 50;
  c[200] = 7;
  c[255] = mark;
  return c;
}

double Scaled(double v) { return v * 65535 / 60; }

TEST(NormaliseGreyCurve, ScalesEveryEntryByTheFirstAndLastLitStep) {
  Curve c = LitCurve(30);
  NormaliseGreyCurve(&Record(0), c.data());
  EXPECT_EQ(c[41 + 3] + c[41 + 100], 65535.0);
  EXPECT_EQ(c[20], Scaled(20));
  EXPECT_EQ(c[41 + 50], Scaled(20));
  EXPECT_EQ(c[200], Scaled(7));   // outside the window too
  EXPECT_EQ(c[255], Scaled(30));  // scaled, not set
}

TEST(NormaliseGreyCurve, LeavesMarkedDarkAndNullCurvesAlone) {
  for (double mark : {65535.0, 70000.0}) {
    Curve c = LitCurve(mark);
    const Curve before = c;
    NormaliseGreyCurve(&Record(0), c.data());
    EXPECT_EQ(c, before) << "mark " << mark;
  }
  Curve dark{};
  dark[10] = 5;
  NormaliseGreyCurve(&Record(0), dark.data());
  EXPECT_EQ(dark[10], 5.0);
  Curve c = LitCurve(0);
  NormaliseGreyCurve(nullptr, c.data());
  NormaliseGreyCurve(&Record(0), nullptr);
  EXPECT_EQ(c, LitCurve(0));
}

PwmModeRecord TableRecord(uint32_t modeId) {
  PwmModeRecord r{};
  r.nModeId = modeId;
  r.pStepsA = GreySteps5.data();
  r.pStepsC = GreySteps8.data();
  r.pStepsD = GreyTargets4.data();
  r.pStepsE = GreyTargets12.data();
  return r;
}

TEST(LoadGreyStepCurve, ScalesUnlessMarkedExactlyThenLoadsTheWindowAndMarks) {
  const PwmModeRecord r = TableRecord(171);
  // A mark above full scale still scales (only exactly 65535 counts as normalised).
  Curve c = LitCurve(70000);
  LoadGreyStepCurve(&r, &Record(0), c.data(), 256, kWindowNone);
  EXPECT_EQ(c[20], Scaled(20));
  EXPECT_EQ(c[255], 65535.0);

  c = LitCurve(65535);
  LoadGreyStepCurve(&r, &Record(0), c.data(), 256, kWindowNone);
  EXPECT_EQ(c, LitCurve(65535));
}

TEST(LoadGreyStepCurve, ScalesOnlyTheFirstCountEntries) {
  const PwmModeRecord r = TableRecord(171);
  struct Case {
    int32_t count;
    int scaledUpTo;  // entries below are scaled
  };
  for (const Case& k : {Case{30, 30}, Case{0, 0}, Case{-5, 0}, Case{100000, 255}}) {
    Curve c = LitCurve(1);
    LoadGreyStepCurve(&r, &Record(0), c.data(), k.count, kWindowNone);
    const Curve raw = LitCurve(1);
    for (int j = 0; j < 255; ++j) {
      EXPECT_EQ(c[j], j < k.scaledUpTo ? Scaled(raw[j]) : raw[j])
          << "count " << k.count << " entry " << j;
    }
  }
}

TEST(LoadGreyStepCurve, LoadsTheWindowOfEachMode) {
  struct Case {
    int32_t mode;
    const Map16t16Params* params;
    uint32_t steps;       // window entries loaded
    const uint32_t* src;  // entry k of the window comes from src[k]
  };
  const Case cases[] = {
      {kWindowStepsA, &Record(3), 16, GreySteps5.data() + 41},
      {kWindowTargetsD, &Record(4), 8, GreyTargets4.data()},
      {kWindowStepsC, &Record(0), 128, GreySteps8.data() + 41},
      {kWindowTargetsE, &Record(0), 128, GreyTargets12.data()},
  };
  const PwmModeRecord r = TableRecord(171);
  for (const Case& k : cases) {
    Curve c = LitCurve(65535);
    LoadGreyStepCurve(&r, k.params, c.data(), 256, k.mode);
    for (uint32_t i = 0; i < k.steps; ++i) {
      ASSERT_EQ(c[41 + i], double(k.src[i])) << "mode " << k.mode << " step " << i;
    }
    EXPECT_EQ(c[41 + k.steps], LitCurve(65535)[41 + k.steps]) << "mode " << k.mode;
  }
  // A missing table loads nothing, but the curve is still marked.
  PwmModeRecord none{};
  Curve c = LitCurve(65535);
  c[255] = 65535;
  for (int32_t mode : {1, 2, 3, 4}) LoadGreyStepCurve(&none, &Record(0), c.data(), 256, mode);
  EXPECT_EQ(c, LitCurve(65535));
}

// Quom loads by fix value: mode 209 near 1.90 counts as 1.01 (codes of the Quom table, and no
// fill since 209 takes no bit luminance), and exactly 1.89 or 1.91 only normalises.
TEST(LoadGreyStepCurveByGamma, Mode209Near190LoadsAsLowGamma) {
  double weights[16] = {};
  for (double& w : weights) w = 1000;
  PwmModeRecord r = TableRecord(209);
  r.pBitWeights = weights;
  struct Case {
    double fix;
    bool windowLoaded;
  };
  for (const Case& k : {Case{1.90, true}, Case{1.89, false}, Case{1.91, false}}) {
    Curve c = LitCurve(1);
    LoadGreyStepCurveByGamma(&r, &Record(0), c.data(), 256, k.fix);
    EXPECT_EQ(c[41 + 5], k.windowLoaded ? 5.0 * 512 : 0.0) << k.fix;
    EXPECT_EQ(c[20], Scaled(20)) << k.fix;  // no bit-luminance fill
    EXPECT_EQ(c[255], 65535.0);
  }
}

TEST(LoadGreyStepCurveByGamma, FillsFromBitLuminanceForTheShapedModesThenLoadsTargets) {
  double weights[16] = {};
  for (int b = 0; b < 16; ++b) weights[b] = b + 1;
  PwmModeRecord r = TableRecord(83);
  r.pBitWeights = weights;
  Curve c = LitCurve(1);
  LoadGreyStepCurveByGamma(&r, &Record(0), c.data(), 256, 1.5);
  EXPECT_EQ(c[4 + 3], 4.0);                        // bit 3 alone, unscaled
  EXPECT_EQ(c[41 + 7], double(GreyTargets12[7]));  // targets of pStepsE
  EXPECT_EQ(c[255], 65535.0);
}

// Mode 172 at 1.5: with bit luminance the curve is the fill alone; without, the targets of
// pStepsD go into the window of the 4-high-bit record.
TEST(LoadGreyStepCurveNormal, Mode172At15FillsOrLoadsTargets) {
  double weights[16] = {};
  for (int b = 0; b < 16; ++b) weights[b] = 0.5 * (b + 1);
  PwmModeRecord r = TableRecord(172);
  r.pStepsD = GreyTargets4.data();

  r.pBitWeights = weights;
  Curve c = LitCurve(1);
  LoadGreyStepCurveNormal(&r, &Record(4), c.data(), 256, 1.5);
  // Entry 41 + 1 of GreySteps8 is 512 = bit 9.
  EXPECT_EQ(c[41 + 1], weights[9]);
  EXPECT_EQ(c[27], weights[14]);  // base 16384
  EXPECT_EQ(c[0], 0.0);
  EXPECT_EQ(c[255], 65535.0);

  r.pBitWeights = nullptr;
  c = LitCurve(1);
  LoadGreyStepCurveNormal(&r, &Record(4), c.data(), 256, 1.5);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(c[41 + k], double(GreyTargets4[k])) << k;
  EXPECT_EQ(c[255], 65535.0);
}

TEST(LoadGreyStepCurveNormal, LowGammaLoadsTheNormalCodesAndHighGammaOnlyNormalises) {
  PwmModeRecord r = TableRecord(93);
  Curve c = LitCurve(1);
  LoadGreyStepCurveNormal(&r, &Record(3), c.data(), 256, 1.0);
  EXPECT_EQ(c[41 + 15], 61440.0);  // GreySteps5 window
  c = LitCurve(1);
  LoadGreyStepCurveNormal(&r, &Record(0), c.data(), 256, 2.5);
  EXPECT_EQ(c[41 + 3], Scaled(10));
  EXPECT_EQ(c[255], 65535.0);
}

TEST(FillCurveFromBitLuminance, WithoutWeightsOnlyMarksTheCurve) {
  PwmModeRecord r = TableRecord(171);
  Curve c = LitCurve(1);
  FillCurveFromBitLuminance(&r, c.data());
  Curve expected = LitCurve(1);
  expected[255] = 65535;
  EXPECT_EQ(c, expected);
  c = LitCurve(1);
  FillCurveFromBitLuminance(nullptr, c.data());
  EXPECT_EQ(c, expected);
}

}  // namespace
}  // namespace lp
