// The grey-step selectors and the high-fix-value step table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subframe/map16t16/grey_step_select.h"
#include "subframe/map16t16/grey_step_tables.h"
#include "subframe/state.h"

namespace lp {
namespace {

// Tables a record holds before a selection, so that "unchanged" can be told from "none".
const uint32_t kOldA[256] = {1};
// Only the addresses of these arrays matter to the selector tests, which compare pointers. The
// differing first entries are not read there.
const uint32_t kOldC[256] = {2};
const uint32_t kOldB1[4] = {3};
const uint32_t kOldB2[4] = {4};
const uint32_t kOldD[128] = {5};
const uint32_t kOldE[128] = {6};

// Every table pointer starts non-null, so a selector that clears a field and one that skips it
// leave different results.
PwmModeRecord OldRecord(uint32_t modeId) {
  PwmModeRecord r{};
  r.nModeId = modeId;
  // Seven lies inside the range of 4 to 7 pulses for which the high table gets a pattern of its
  // own. Tests that need another count overwrite it after this call.
  r.nPulsesPerRow = 7;
  r.pStepsA = kOldA;
  r.pStepsC = kOldC;
  r.pStepsB1 = kOldB1;
  r.nStepsB1 = 4;
  r.pStepsB2 = kOldB2;
  r.nStepsB2 = 4;
  r.pStepsD = kOldD;
  r.pStepsE = kOldE;
  return r;
}

enum class Selector { Quom, New, Normal };

// One selector call and the complete table state expected after it, so a write to a field the
// selector should not touch fails too.
struct SelectCase {
  const char* name;
  Selector selector;
  uint32_t modeId;
  double fix;
  // From here on, nullptr means the selector has to clear the field, and a kOld table means it has
  // to leave the field as it was.
  const uint32_t* a;
  const uint32_t* c;
  const uint32_t* b1;
  int32_t nB1;
  const uint32_t* b2;
  int32_t nB2;
  const uint32_t* d;
  const uint32_t* e;
};

// The build rewrites this shared array in place, so its address can be stored in the case table
// before any build has run.
const uint32_t* High() { return m_nHighGammaGreySteps.data(); }

// clang-format off
const SelectCase kSelectCases[] = {
    // Quom: pStepsC / pStepsE by band; the band limits belong to the band above.
    {"Quom171Below12", Selector::Quom, 171, 1.19,
     kOldA, GreySteps8.data(), kOldB1, 4, kOldB2, 4, kOldD, nullptr},
    {"Quom171At12", Selector::Quom, 171, 1.2,
     kOldA, GreySteps8G12.data(), kOldB1, 4, kOldB2, 4, kOldD, GreyTargets12.data()},
    {"Quom171At15", Selector::Quom, 171, 1.5,
     kOldA, GreySteps8G15.data(), kOldB1, 4, kOldB2, 4, kOldD, GreyTargets15.data()},
    {"Quom171At17", Selector::Quom, 171, 1.7,
     kOldA, GreySteps8G17.data(), kOldB1, 4, kOldB2, 4, kOldD, GreyTargets17.data()},
    {"Quom171At18", Selector::Quom, 171, 1.8,
     kOldA, GreySteps8.data(), kOldB1, 4, kOldB2, 4, kOldD, nullptr},
    {"Quom84At16", Selector::Quom, 84, 1.6,
     kOldA, GreySteps8Pair.data(), kOldB1, 4, kOldB2, 4, kOldD, GreyTargetsPair.data()},
    {"QuomOtherModeUnchanged", Selector::Quom, 0, 1.5,
     kOldA, kOldC, kOldB1, 4, kOldB2, 4, kOldD, kOldE},
    // New16to16: from 4.0 the high table and nothing else.
    {"NewAt40", Selector::New, 171, 4.0, kOldA, High(), nullptr, 0, nullptr, 0, nullptr, nullptr},
    {"NewBelow40Shaped", Selector::New, 93, 3.99,
     kOldA, GreySteps7.data(), kOldB1, 4, FineCodes146.data(), 146, kOldD, nullptr},
    {"NewPairBelow18", Selector::New, 172, 1.79,
     kOldA, GreySteps7.data(), kOldB1, 4, kOldB2, 4, kOldD, GreyTargetsPair.data()},
    {"NewPairAt18", Selector::New, 84, 1.8,
     kOldA, GreySteps7.data(), kOldB1, 4, kOldB2, 4, kOldD, nullptr},
    {"New181KeepsTargets", Selector::New, 181, 2.0,
     kOldA, GreySteps7.data(), kOldB1, 4, FineCodes55.data(), 55, kOldD, kOldE},
    {"New180KeepsTargets", Selector::New, 180, 1.0,
     kOldA, GreySteps7.data(), kOldB1, 4, FineCodes67.data(), 67, kOldD, kOldE},
    {"NewOtherMode", Selector::New, 12, 2.0,
     kOldA, GreySteps7.data(), kOldB1, 4, kOldB2, 4, kOldD, nullptr},
    // Normal: pStepsA / pStepsD.
    {"Normal172Below18", Selector::Normal, 172, 1.79,
     GreySteps4Therm.data(), kOldC, kOldB1, 4, kOldB2, 4, GreyTargets4.data(), kOldE},
    {"Normal172At18", Selector::Normal, 172, 1.8,
     GreySteps4.data(), kOldC, kOldB1, 4, kOldB2, 4, nullptr, kOldE},
    {"Normal83Below18", Selector::Normal, 83, 1.0,
     GreySteps5.data(), kOldC, kOldB1, 4, kOldB2, 4, nullptr, kOldE},
    {"NormalOtherModeUnchanged", Selector::Normal, 209, 1.0,
     kOldA, kOldC, kOldB1, 4, kOldB2, 4, kOldD, kOldE},
};
// clang-format on

class SelectGreySteps : public ::testing::TestWithParam<SelectCase> {};

TEST_P(SelectGreySteps, WritesTheTablesOfItsModeAndBand) {
  const SelectCase& c = GetParam();
  PwmModeRecord r = OldRecord(c.modeId);
  switch (c.selector) {
    case Selector::Quom: SelectGreyStepsQuom(&r, c.fix); break;
    case Selector::New: SelectGreyStepsNew(&r, c.fix); break;
    case Selector::Normal: SelectGreyStepsNormal(&r, c.fix); break;
  }
  EXPECT_EQ(r.pStepsA, c.a);
  EXPECT_EQ(r.pStepsC, c.c);
  EXPECT_EQ(r.pStepsB1, c.b1);
  // A count has to change together with its pointer: NewAt40 expects null with 0, NewBelow40Shaped
  // expects FineCodes146 with 146.
  EXPECT_EQ(r.nStepsB1, c.nB1);
  EXPECT_EQ(r.pStepsB2, c.b2);
  EXPECT_EQ(r.nStepsB2, c.nB2);
  EXPECT_EQ(r.pStepsD, c.d);
  EXPECT_EQ(r.pStepsE, c.e);
}

// The case name becomes part of the test name, so it has to be unique and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SelectGreySteps, ::testing::ValuesIn(kSelectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SelectGreySteps, NullRecordIsLeftAloneAndTheHighTableIsStillRebuilt) {
  // The filler differs from GreySteps7, so the final comparison can only hold if the table was
  // written again.
  m_nHighGammaGreySteps.fill(7);
  SelectGreyStepsQuom(nullptr, 1.5);
  SelectGreyStepsNormal(nullptr, 1.5);
  // 5.0 is in the band from 4.0 up, where the high table is built. Without a record there is no
  // mode or pulse count to shape it, so a plain copy of GreySteps7 results.
  SelectGreyStepsNew(nullptr, 5.0);
  EXPECT_EQ(m_nHighGammaGreySteps, GreySteps7);
}

// The window after a build, entries 41 .. 104.
std::vector<uint32_t> HighWindow() {
  // The end is exclusive, giving 64 entries. They are copied, so a later build does not change
  // them.
  return {m_nHighGammaGreySteps.begin() + 41, m_nHighGammaGreySteps.begin() + 105};
}

TEST(BuildHighGammaGreySteps, FourPulsesGiveTheThermometerPatternAboveAPairedLowPart) {
  PwmModeRecord r = OldRecord(171);
  r.nPulsesPerRow = 4;
  BuildHighGammaGreySteps(&r, 4.0);
  std::vector<uint32_t> expected;
  // The tops are 0, 1, 3 and 7 shifted left by 13, one more bit lit each time. The low part fills
  // bits 10 to 12 and holds each value for two entries. Entry 37 is in the third group at i = 5,
  // so it is 24576 + 2 * 1024 = 26624.
  for (uint32_t top : {0u, 8192u, 24576u, 57344u}) {
    for (uint32_t i = 0; i < 16; ++i) expected.push_back(top + (i / 2) * 1024);
  }
  EXPECT_EQ(HighWindow(), expected);
  // Outside the window the table is GreySteps7.
  for (uint32_t i = 0; i < 41; ++i) EXPECT_EQ(m_nHighGammaGreySteps[i], GreySteps7[i]) << i;
  // With the loop above and the window check, this covers all 256 entries.
  for (uint32_t i = 105; i < 256; ++i) EXPECT_EQ(m_nHighGammaGreySteps[i], GreySteps7[i]) << i;
}

TEST(BuildHighGammaGreySteps, OtherPulseCountsFollowTheirOwnThermometers) {
  struct Probe {
    uint32_t pulses;
    uint32_t i;
    // The six-bit code before its shift by 10. The thermometer part has one bit fewer than there
    // are pulses, and the bits left over form the low part: with 5 pulses the last entry is 3 + 4
    // * 15 = 63, stored as 64512.
    uint32_t code;
  };
  const Probe probes[] = {
      {5, 7, 3 + 4 * 0}, {5, 8, 0 + 4 * 1},   {5, 63, 3 + 4 * 15},
      {6, 4, 1 + 2 * 0}, {6, 59, 0 + 2 * 31}, {6, 63, 1 + 2 * 31},
      {7, 8, 1},         {7, 47, 31},         {7, 63, 63},
  };
  for (const Probe& p : probes) {
    PwmModeRecord r = OldRecord(171);
    r.nPulsesPerRow = p.pulses;
    BuildHighGammaGreySteps(&r, 6.5);
    EXPECT_EQ(m_nHighGammaGreySteps[41 + p.i], p.code << 10)
        << p.pulses << " pulses, entry " << p.i;
  }
}

TEST(BuildHighGammaGreySteps, LeavesGreySteps7UnchangedWhereTheRuleDoesNotApply) {
  struct Case {
    uint32_t modeId;
    uint32_t pulses;
    double fix;
  };
  // Each case breaks one condition: the mode, the lower limit of 4.0, then a pulse count just
  // above and just below 4 to 7.
  const Case cases[] = {{209, 4, 4.0}, {171, 4, 3.99}, {171, 8, 5.0}, {171, 3, 5.0}};
  for (const Case& c : cases) {
    PwmModeRecord r = OldRecord(c.modeId);
    r.nPulsesPerRow = c.pulses;
    // Refilled for each case, so a build that returned early without copying GreySteps7 would
    // fail.
    m_nHighGammaGreySteps.fill(7);
    BuildHighGammaGreySteps(&r, c.fix);
    EXPECT_EQ(m_nHighGammaGreySteps, GreySteps7) << "mode " << c.modeId << " pulses " << c.pulses;
  }
}

TEST(SelectGreySteps, NewForMode209At40UsesThePlainCopyOfGreySteps7) {
  PwmModeRecord r = OldRecord(209);
  // Mode 171 gets the thermometer pattern with this count and fix value, so here the mode alone
  // keeps the copy plain.
  r.nPulsesPerRow = 4;
  SelectGreyStepsNew(&r, 4.0);
  // The record points at the shared array and not at GreySteps7, although the contents are equal.
  // A later build therefore changes what this record reads.
  EXPECT_EQ(r.pStepsC, m_nHighGammaGreySteps.data());
  EXPECT_EQ(m_nHighGammaGreySteps, GreySteps7);
}

}  // namespace
}  // namespace lp
