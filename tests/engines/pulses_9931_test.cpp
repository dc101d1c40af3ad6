// The 9931 pulse callbacks: null and unfit rows, the rotation and widths of mode id 0, the
// minimum-pulse repairs, wide mode, the single-bit rule, fixed weights and the fixed-width
// layout of mode id 66.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/mode_record_9931.h"
#include "engines/pulses_9931.h"
#include "engines/state.h"

namespace lp {
namespace {

// ADD_FAILURE marks the test as failed but does not leave the function, so row 0 is returned to
// keep the reference valid.
const ModeRecord9931& Row(uint32_t id) {
  for (const ModeRecord9931& r : kModeTable9931) {
    if (r.nModeId == id) return r;
  }
  ADD_FAILURE() << "no mode id " << id;
  return kModeTable9931[0];
}

// A row of our own: the shared fields of a table row, with the given geometry and list.
ModeRecord9931 CustomRow(uint32_t mode, int32_t subFrames, int32_t slots,
                         const std::vector<int32_t>& order) {
  // The caller's vector must outlive the row and keep its storage, since pBitOrder points into it.
  // Pass a named vector: a temporary would compile and leave the pointer dangling.
  ModeRecord9931 r = Row(0);
  r.nMode = mode;
  r.nSubFrames = subFrames;
  r.nHalfSubFrames = subFrames / 2;
  r.nRefreshFields = subFrames;
  r.nSlots = slots;
  r.nHighBits = 2;
  r.pBitOrder = order.data();
  return r;
}

// Builds a fresh context for each run. This matters because a build can write back into it: wide
// mode replaces minPulse. A null row is accepted so that the missing-record case can be set up.
OeCtx9931 Ctx(const ModeRecord9931* row, int32_t frmlen, int32_t minPulse, double fix,
              double gamma = 1.0, int32_t oeHiLevel = 5) {
  OeCtx9931 c{};
  c.record = row;
  c.frmlen = frmlen;
  c.minPulse = minPulse;
  c.oeHiLevel = oeHiLevel;
  c.fixValue = fix;
  c.subFramesF = row != nullptr ? row->nSubFrames : 0;
  c.gamma = gamma;
  c.fullScale = 65535.0;
  c.pWidthOut = m_nOeWidth9931;
  return c;
}

// Copies the widths out of the shared work area, which the next build overwrites, so take it
// before building again.
std::map<int32_t, int32_t> Widths(std::initializer_list<int32_t> bits) {
  std::map<int32_t, int32_t> m;
  for (int32_t b : bits) m[b] = m_OeWork9931.bitWidth[b];
  return m;
}

using Callback = OeCtx9931* (*)(OeCtx9931*);

// ---------------------------------------------------------------- null and unfit rows

TEST(Pulses9931, NullInputsGiveNull) {
  // These three share one signature; BuildModePulses9931Ex takes a count as well and is checked on
  // its own at the end.
  const Callback callbacks[] = {BuildModePulses9931, BuildModePulses9931Ex2, BuildModePulses9931B};
  for (Callback cb : callbacks) {
    EXPECT_EQ(cb(nullptr), nullptr);
    OeCtx9931 noRecord = Ctx(nullptr, 1000, 10, 1.0);
    EXPECT_EQ(cb(&noRecord), nullptr);

    // Works on a copy, as the table rows are const and shared by the other tests.
    ModeRecord9931 noWork = Row(0);
    noWork.pWork = nullptr;
    OeCtx9931 c1 = Ctx(&noWork, 1000, 10, 1.0);
    EXPECT_EQ(cb(&c1), nullptr);

    // Without a bit order the gamma exponent is still taken.
    ModeRecord9931 noOrder = Row(0);
    noOrder.pBitOrder = nullptr;
    // Cleared first, so that 2.6 can only come from this call. It shows the exponent is stored
    // before the missing bit order ends the build.
    m_OeWork9931.gammaExp = 0.0;
    OeCtx9931 c2 = Ctx(&noOrder, 1000, 10, 1.0, 2.6);
    EXPECT_EQ(cb(&c2), nullptr);
    EXPECT_EQ(m_OeWork9931.gammaExp, 2.6);
  }
  EXPECT_EQ(BuildModePulses9931Ex(nullptr, 3), nullptr);
}

TEST(Pulses9931, RowsThatDoNotFitTheWorkAreaGiveNull) {
  struct Unfit {
    const char* name;
    void (*spoil)(ModeRecord9931&);
  };
  // Each entry spoils one property of a row that otherwise builds. The accepted ranges are 1 to
  // 128 sub-frames and 1 to 64 slots, with at most 4096 cells in the grid.
  const Unfit cases[] = {
      {"no sub-frames", [](ModeRecord9931& r) { r.nSubFrames = 0; }},
      {"129 sub-frames", [](ModeRecord9931& r) { r.nSubFrames = 129; }},
      {"no slots", [](ModeRecord9931& r) { r.nSlots = 0; }},
      {"65 slots", [](ModeRecord9931& r) { r.nSlots = 65; }},
      {"grid above 4096",
       [](ModeRecord9931& r) {
         // 128 and 33 are each within their own limit, but 128 x 33 = 4224 cells exceed 4096, so
         // only the product check can refuse this row.
         r.nSubFrames = 128;
         r.nSlots = 33;
       }},
      {"negative high bits", [](ModeRecord9931& r) { r.nHighBits = -1; }},
      {"high bits = code bits", [](ModeRecord9931& r) { r.nHighBits = 16; }},
      {"17 code bits", [](ModeRecord9931& r) { r.nCodeBits = 17; }},
  };
  for (const Unfit& u : cases) {
    SCOPED_TRACE(u.name);
    ModeRecord9931 row = Row(0);
    u.spoil(row);
    // A mark that no build produces: the row must be refused before the first slot width is
    // written.
    std::fill(std::begin(m_OeWork9931.slotWidth), std::end(m_OeWork9931.slotWidth), -7);
    OeCtx9931 c = Ctx(&row, 1000, 10, 1.0);
    EXPECT_EQ(BuildModePulses9931(&c), nullptr);
    EXPECT_EQ(m_OeWork9931.slotWidth[0], -7);
  }
  // Mode id 66 uses another callback, so the high-bit limit is checked there as well.
  ModeRecord9931 row = Row(66);
  row.nHighBits = 16;
  OeCtx9931 c = Ctx(&row, 1000, 10, 1.0);
  EXPECT_EQ(BuildModePulses9931B(&c), nullptr);
}

// ---------------------------------------------------------------- mode id 0

TEST(Pulses9931, ModeId0RotatesTheSubFramesBySix) {
  OeCtx9931 c = Ctx(&Row(0), 1000, 10, 1.0);
  ASSERT_EQ(BuildModePulses9931(&c), &c);
  // List position r counts before the rotation: even positions carry bit 13, odd ones take these
  // in turn. Position 1 carries bit 10 and ends up in sub-frame 7; position 11 carries no bit and
  // ends up in sub-frame 5.
  const int32_t oddBits[] = {10, 11, 12, 9, 8, -1};
  for (int32_t r = 0; r < 12; ++r) {
    const int32_t expected = (r % 2 == 0) ? 13 : oddBits[r / 2];
    EXPECT_EQ(m_OeWork9931.subFrameBit[(r + 6) % 12], expected) << "sub-frame " << r;
  }
  // The two high bits count in all 12 sub-frames. The rest share one sub-frame each time: 6 for
  // bit 13 and 5 for bits 8 to 12 make 11, and the twelfth has no bit.
  const std::map<int32_t, int32_t> counts = {{15, 12}, {14, 12}, {13, 6}, {12, 1}, {11, 1},
                                             {10, 1},  {9, 1},   {8, 1},  {7, 0},  {0, 0}};
  for (const auto& [bit, n] : counts) EXPECT_EQ(m_OeWork9931.bitSubFrames[bit], n) << "bit " << bit;
}

TEST(Pulses9931, ModeId0HighSlotsAreEqualUnits) {
  struct FixCase {
    double fix;
    int32_t unit;  // trunc(F / (4 + fraction of the fix value) + 0.5), F = 1000
  };
  // Only the fraction of the fix value matters: 1.5 and 3.5 both give 1000 / 4.5 = 222.2, so 222,
  // and 7.75 gives 1000 / 4.75 + 0.5 = 211.03, so 211. The values stay below 8, where wide mode
  // starts.
  const FixCase cases[] = {{1.0, 250}, {1.5, 222}, {1.25, 235}, {3.5, 222}, {7.75, 211}};
  for (const FixCase& fc : cases) {
    SCOPED_TRACE("fix " + std::to_string(fc.fix));
    OeCtx9931 c = Ctx(&Row(0), 1000, 10, fc.fix);
    ASSERT_EQ(BuildModePulses9931(&c), &c);
    for (int32_t r = 0; r < 12; ++r) {
      // Slot 0 is skipped because it shows the sub-frame's own bit and has that bit's width.
      for (int32_t s = 1; s < 4; ++s) {
        EXPECT_EQ(m_OeWork9931.slotWidth[r * 4 + s], fc.unit);
        EXPECT_EQ(m_nOeWidth9931[r * 4 + s], fc.unit);
      }
    }
  }
}

// F = 1000, fix 1.0: ideal widths 250 (bit 13), 750, 375, 187.5, 93.75, 46.875 (bits 12..8);
// the minimum pulse decides which repair runs.
struct RepairCase {
  const char* name;
  int32_t minPulse;
  std::map<int32_t, int32_t> widths;  // bits 8..13
};

// With pulse 100 the widths climb by 91, the whole part of (375 - 100) / 3, so bit 10 changes
// although 187.5 was long enough. With pulse 400 bits 8 to 12 climb by 100 to 800 and bit 13 drops
// to 0. With pulse 1000 all six are short against five single bits; the climb is 200 a bit and bit
// 13 is raised to the pulse. Other tests reuse these rows, one of them by index.
const RepairCase kRepairCases[] = {
    {"NoShortBit", 10, {{8, 47}, {9, 94}, {10, 188}, {11, 375}, {12, 750}, {13, 250}}},
    {"RampUpToTheFirstWideBit",
     100,
     {{8, 100}, {9, 191}, {10, 282}, {11, 375}, {12, 750}, {13, 250}}},
    {"SingleBitsRampToTwicePulse",
     400,
     {{8, 400}, {9, 500}, {10, 600}, {11, 700}, {12, 800}, {13, 0}}},
    {"MoreShortThanSingle",
     1000,
     {{8, 1000}, {9, 1200}, {10, 1400}, {11, 1600}, {12, 1800}, {13, 1000}}},
};

class ModeId0Repair : public ::testing::TestWithParam<RepairCase> {};

TEST_P(ModeId0Repair, FirstSlotWidths) {
  const RepairCase& rc = GetParam();
  OeCtx9931 c = Ctx(&Row(0), 1000, rc.minPulse, 1.0);
  ASSERT_EQ(BuildModePulses9931(&c), &c);
  EXPECT_EQ(Widths({8, 9, 10, 11, 12, 13}), rc.widths);
  // Mode id 0 shows none of bits 0 to 7, so their widths must be 0 and not values left by an
  // earlier build.
  for (int32_t b = 0; b < 8; ++b) EXPECT_EQ(m_OeWork9931.bitWidth[b], 0) << "bit " << b;
  // Slot 0 of each sub-frame shows its bit; the sub-frame without one gets the half bit's.
  for (int32_t r = 0; r < 12; ++r) {
    const int32_t bit = m_OeWork9931.subFrameBit[r];
    EXPECT_EQ(m_OeWork9931.slotWidth[r * 4], rc.widths.at(bit < 0 ? 13 : bit)) << "sub-frame " << r;
  }
}

INSTANTIATE_TEST_SUITE_P(MinimumPulse, ModeId0Repair, ::testing::ValuesIn(kRepairCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Pulses9931, PatchAveragesOnlyTheSubFramesWithABit) {
  OeCtx9931 c = Ctx(&Row(0), 1000, 10, 1.0);
  ASSERT_EQ(BuildModePulses9931(&c), &c);
  // Average first slot (6 x 250 + 188 + 375 + 750 + 94 + 47) / 12 = 246.17; the sub-frame
  // without a bit (width 250) is not in the sum.
  const std::map<int32_t, int32_t> patchByBit = {{13, 0},  {12, 0},  {11, 0}, {10, 58},
                                                 {9, 152}, {8, 199}, {-1, 0}};
  // A patch is the whole part of what the first slot lacks to the average, and 0 for a slot above
  // it: 246.17 - 188 gives 58, 246.17 - 47 gives 199. Were the sub-frame without a bit summed too,
  // the average would be 267 and these would read 79 and 220.
  for (int32_t r = 0; r < 12; ++r) {
    EXPECT_EQ(m_OeWork9931.patch[r], patchByBit.at(m_OeWork9931.subFrameBit[r]))
        << "sub-frame " << r;
  }
}

TEST(Pulses9931, BitsCarriedTwiceAsOftenFormAGeometricRun) {
  // Bits 12, 11 and 10 in two sub-frames each; ideal widths 375, 187.5, 93.75.
  const std::vector<int32_t> order = {15, 14, 13, 12, 11, 10, 12, 11, 10};
  const ModeRecord9931 row = CustomRow(0, 12, 4, order);
  OeCtx9931 c = Ctx(&row, 1000, 100, 1.0);
  ASSERT_EQ(BuildModePulses9931(&c), &c);
  // Bit 10 is raised to 100; ratio sqrt(375 / 100) carries 100 up to bit 12.
  EXPECT_EQ(Widths({10, 11, 12, 13}),
            (std::map<int32_t, int32_t>{{10, 100}, {11, 193}, {12, 373}, {13, 250}}));
}

// ---------------------------------------------------------------- wide mode

TEST(Pulses9931, WideModeMakesEveryLowBitTheFormerMinimumPulse) {
  // 8.0 is the first value in wide mode. 9.5 and 250.0 show that neither the fraction nor the size
  // of the value changes the result from there on.
  for (double fix : {8.0, 9.5, 250.0}) {
    SCOPED_TRACE("fix " + std::to_string(fix));
    OeCtx9931 c = Ctx(&Row(0), 1000, 7, fix);
    ASSERT_EQ(BuildModePulses9931(&c), &c);
    // The new pulse of 4 is written back into the caller's context, while the low bits take the 7
    // it held before.
    EXPECT_EQ(c.minPulse, 4);
    for (int32_t b = 0; b < 14; ++b) EXPECT_EQ(m_OeWork9931.bitWidth[b], 7) << "bit " << b;
    for (int32_t r = 0; r < 12; ++r) {
      EXPECT_EQ(m_OeWork9931.slotWidth[r * 4], 7);
      EXPECT_EQ(m_OeWork9931.slotWidth[r * 4 + 1], 250);  // the fix value counts as 1.0
    }
  }
  // Just under the limit the context keeps its own pulse.
  OeCtx9931 c = Ctx(&Row(0), 1000, 7, 7.99);
  ASSERT_EQ(BuildModePulses9931(&c), &c);
  EXPECT_EQ(c.minPulse, 7);
}

TEST(Pulses9931, WideModeRaisesTheGammaSlotFloor) {
  // Mode id 3 (pulse mode 1): with F = 1 every gamma-shaped slot falls to the floor
  // m_nOEHiLevel + the minimum pulse, which wide mode makes 4.
  struct FloorCase {
    double fix;
    int32_t floor;
  };
  // Both runs pass a pulse of 20. The first keeps it, for a floor of 25; the second has it
  // replaced by 4, for a floor of 9.
  for (const FloorCase& fc : {FloorCase{1.0, 5 + 20}, FloorCase{8.0, 5 + 4}}) {
    OeCtx9931 c = Ctx(&Row(3), 1, 20, fc.fix, 2.2, 5);
    ASSERT_EQ(BuildModePulses9931(&c), &c);
    for (int32_t s = 1; s < 4; ++s)
      EXPECT_EQ(m_OeWork9931.slotWidth[s], fc.floor) << "fix " << fc.fix;
  }
}

// ---------------------------------------------------------------- the single-bit rule

TEST(Pulses9931, TwoSubFramesMakeABitSingleForEx2) {
  // Mode id 0's list with every odd sub-frame doubled: under Ex2 it must repair exactly as
  // mode id 0 does with single bits carried once.
  const std::vector<int32_t> doubled = {15, 14, 13, 10, 11, 12, 9, 8, -1, 10, 11, 12, 9, 8, -1};
  const ModeRecord9931 row = CustomRow(0, 24, 4, doubled);
  for (const RepairCase& rc : kRepairCases) {
    SCOPED_TRACE(rc.name);
    OeCtx9931 c = Ctx(&row, 1000, rc.minPulse, 1.0);
    ASSERT_EQ(BuildModePulses9931Ex2(&c), &c);
    EXPECT_EQ(Widths({8, 9, 10, 11, 12, 13}), rc.widths);
  }
}

TEST(Pulses9931, PulseMode1RampCountsBitsCarriedByTwiceTheSingleCount) {
  // Pulse mode 1, no single bit: bits 12 and 11 in four sub-frames each, all of bits 11..13
  // short (ideal 37.5, 37.5, 18.75 against a pulse of 40).
  const std::vector<int32_t> order = {15, 14, 13, 12, 12, 12, 12, 11, 11, 11, 11};
  const ModeRecord9931 row = CustomRow(1, 16, 4, order);
  struct RampCase {
    const char* name;
    int32_t n;
    std::map<int32_t, int32_t> widths;
  };
  // With n = 2 the ramp looks for bits carried 2 x 2 = 4 times and finds bits 11 and 12. It starts
  // at the pulse and rises by half of it, 40 then 60, and bit 13 goes on to 80. With n = 1 no bit
  // is carried twice, so each short bit just becomes 40.
  const RampCase cases[] = {
      {"n = 1: nothing carried twice, short bits only raised", 1, {{11, 40}, {12, 40}, {13, 40}}},
      {"n = 2: two bits carried four times ramp from the lowest",
       2,
       {{11, 40}, {12, 60}, {13, 80}}},
  };
  for (const RampCase& rc : cases) {
    SCOPED_TRACE(rc.name);
    OeCtx9931 c = Ctx(&row, 100, 40, 3.0);
    ASSERT_EQ(BuildModePulses9931Ex(&c, rc.n), &c);
    EXPECT_EQ(Widths({11, 12, 13}), rc.widths);
  }
}

TEST(Pulses9931, CountsBelowOneMeanASingleSubFrame) {
  OeCtx9931 a = Ctx(&Row(0), 1000, 400, 1.0);
  ASSERT_EQ(BuildModePulses9931Ex(&a, 0), &a);
  const auto withZero = Widths({8, 9, 10, 11, 12, 13});
  OeCtx9931 b = Ctx(&Row(0), 1000, 400, 1.0);
  ASSERT_EQ(BuildModePulses9931Ex(&b, -5), &b);
  EXPECT_EQ(Widths({8, 9, 10, 11, 12, 13}), withZero);
  // Row 2 is the repair for pulse 400 with single bits carried once, so 0 and -5 must act as 1.
  // Keep that row in its place in the table.
  EXPECT_EQ(withZero, kRepairCases[2].widths);
}

// ---------------------------------------------------------------- lists with gaps

TEST(Pulses9931, SubFramesWithoutABitAddToNoCount) {
  for (uint32_t id : {12u, 19u, 23u}) {
    SCOPED_TRACE("mode id " + std::to_string(id));
    const ModeRecord9931& row = Row(id);
    OeCtx9931 c = Ctx(&row, 3000, 10, 1.0);
    // Called through the row's own pointer, since rows do not all use the same callback.
    ASSERT_EQ(row.pfnBuildPulses(&c), &c);
    const int32_t s = row.nSubFrames;
    int32_t withoutBit = 0;
    for (int32_t r = 0; r < s; ++r) {
      if (m_OeWork9931.subFrameBit[r] < 0) {
        ++withoutBit;
        // A sub-frame without a bit borrows the width of the half bit, 13, for its first slot.
        EXPECT_EQ(m_OeWork9931.slotWidth[r * row.nSlots], m_OeWork9931.bitWidth[13]);
      }
    }
    // Makes sure the chosen rows do have several gaps; without them the count below would prove
    // little.
    EXPECT_GT(withoutBit, 1);
    int32_t lowCount = 0;
    for (int32_t b = 0; b < 14; ++b) lowCount += m_OeWork9931.bitSubFrames[b];
    // Bits 14 and 15 stay out of this sum. A gap counted under some low bit would make the sum too
    // large.
    EXPECT_EQ(lowCount, s - withoutBit);  // every sub-frame with a low bit counts once
  }
}

// ---------------------------------------------------------------- fixed weights

TEST(Pulses9931, FixedWeightsShareTheFrame) {
  // Mode id 4: 50 sub-frames, divisor 4404; F = 4404 makes one weight unit 50 x X'.
  struct WeightCase {
    double fix;
    std::map<int32_t, int32_t> widths;
  };
  // In weight units bits 0 to 4 and 13 are 1, 2, 3, 4, 4 and 22, so bit 13 is 22 x 50 = 1100 or 22
  // x 75 = 1650. The whole fix value scales these widths, unlike the equal units of mode id 0,
  // which shrink as its fraction grows.
  const WeightCase cases[] = {
      {1.0, {{0, 50}, {1, 100}, {2, 150}, {3, 200}, {4, 200}, {13, 1100}}},
      {1.5, {{0, 75}, {1, 150}, {2, 225}, {3, 300}, {4, 300}, {13, 1650}}},
  };
  for (const WeightCase& wc : cases) {
    SCOPED_TRACE("fix " + std::to_string(wc.fix));
    OeCtx9931 c = Ctx(&Row(4), 4404, 10, wc.fix);
    ASSERT_EQ(BuildModePulses9931(&c), &c);
    EXPECT_EQ(Widths({0, 1, 2, 3, 4, 13}), wc.widths);
  }
}

// ---------------------------------------------------------------- mode id 66

TEST(Pulses9931, ModeId66FirstSlotsGrowFromTheMinimumPulse) {
  struct FixedCase {
    int32_t minPulse;
    std::vector<int32_t> widths;  // bits 0..10
    double w10;
  };
  // Bits 0 to 4 rise from the pulse by the step: 10, 13, 16, 19, 22 for pulse 10. The width of bit
  // 10 is the exact one cut to a whole number, so 29.75 gives 29 and 9.625 gives 9.
  const FixedCase cases[] = {
      {10, {10, 13, 16, 19, 22, 34, 34, 34, 34, 34, 29}, 29.75},  // quarter 2.5: step 3
      {8, {8, 10, 12, 14, 16, 24, 24, 24, 24, 24, 21}, 21.0},     // quarter 2.0: step 2
      {4, {4, 5, 6, 7, 8, 12, 12, 12, 12, 12, 10}, 10.5},         // quarter 1.0: step 1
      {3, {3, 4, 5, 6, 7, 11, 11, 11, 11, 11, 9}, 9.625},         // quarter below 1: step 1
  };
  for (const FixedCase& fc : cases) {
    SCOPED_TRACE("pulse " + std::to_string(fc.minPulse));
    // The work area is shared, so patches of an earlier build may still be there. The mark shows
    // that this layout leaves them as they are.
    std::fill(std::begin(m_OeWork9931.patch), std::end(m_OeWork9931.patch), 77);
    OeCtx9931 c = Ctx(&Row(66), 1000, fc.minPulse, 1.0);
    ASSERT_EQ(BuildModePulses9931B(&c), &c);
    EXPECT_EQ(std::vector<int32_t>(m_OeWork9931.bitWidth, m_OeWork9931.bitWidth + 11), fc.widths);
    // The exact widths are multiples of 1/8, which a double holds without error, so plain equality
    // works.
    EXPECT_EQ(m_OeWork9931.bitWidthExact[10], fc.w10);
    EXPECT_EQ(m_OeWork9931.patch[0], 77) << "the fixed-width layout has no patch step";
    EXPECT_EQ(m_OeWork9931.patch[63], 77);
  }
}

TEST(Pulses9931, ModeId66GammaSlotsStartAt63TimesTheLastWidth) {
  // Pulse 10: threshold 63 x 29.75 = 1874.25 on a linear curve 64000 x l / 255 is first met
  // at l = 8; slot 1 spans levels 8..16.
  const ModeRecord9931& row = Row(66);
  OeCtx9931 c = Ctx(&row, 1000, 10, 1.0, 1.0);
  ASSERT_EQ(BuildModePulses9931B(&c), &c);
  // Level 7 gives 1756.9, still under the threshold, and level 8 gives 2007.8. The 64000 is F =
  // 1000 times the 64 sub-frames.
  EXPECT_EQ(m_OeWork9931.slotLevel[0], 8);
  EXPECT_EQ(m_OeWork9931.slotLevel[1], 16);
  EXPECT_EQ(m_OeWork9931.slotLevel[29], 255);
  // The curve at level 8 shared by the 64 sub-frames: 2007.8 / 64 = 31.4, cut to 31.
  EXPECT_EQ(m_OeWork9931.slotWidthHi[0], 31);
  for (int32_t r = 0; r < 64; ++r) {
    const int32_t bit = m_OeWork9931.subFrameBit[r];
    // Here a sub-frame without a bit takes the width of bit 10, not that of bit 13 as in mode id
    // 0.
    EXPECT_EQ(m_OeWork9931.slotWidth[r * 30], m_OeWork9931.bitWidth[bit < 0 ? 10 : bit]);
    for (int32_t s = 1; s < 30; ++s)
      EXPECT_EQ(m_OeWork9931.slotWidth[r * 30 + s], m_OeWork9931.slotWidthHi[s - 1]);
  }
}

TEST(Pulses9931, ModeId66WideModeKeepsTheFixValue) {
  OeCtx9931 c = Ctx(&Row(66), 1000, 9, 8.0);
  ASSERT_EQ(BuildModePulses9931B(&c), &c);
  EXPECT_EQ(c.minPulse, 4);
  EXPECT_EQ(c.fixValue, 8.0);
  // Two sets of widths part here: the exact ones are built from the new pulse of 4, while the
  // whole ones all become the former pulse, 9.
  EXPECT_EQ(m_OeWork9931.bitWidthExact[0], 4.0);  // the fixed widths start from 4
  for (int32_t b = 0; b <= 10; ++b) EXPECT_EQ(m_OeWork9931.bitWidth[b], 9) << "bit " << b;
}

TEST(Pulses9931, ThresholdAboveTheWholeCurveStaysInsideTheTables) {
  // A pulse so wide that 63 x w10 exceeds F x S: no level reaches it.
  OeCtx9931 c = Ctx(&Row(66), 10, 1000, 1.0, 2.2);
  ASSERT_EQ(BuildModePulses9931B(&c), &c);
  // -1 says that no level met the threshold, so it must not be used as an index into the curve.
  // The last boundary is still 255, and the slots in between fall back on the floor of oeHiLevel
  // plus the pulse.
  EXPECT_EQ(m_OeWork9931.slotLevel[0], -1);
  EXPECT_EQ(m_OeWork9931.slotLevel[29], 255);
  for (int32_t s = 0; s < 29; ++s) EXPECT_GE(m_OeWork9931.slotWidthHi[s], 5 + 1000);
}

// ---------------------------------------------------------------- every row

TEST(Pulses9931, EveryRowLaysOutItsWholeGrid) {
  for (std::span<const ModeRecord9931> table :
       {std::span<const ModeRecord9931>(kModeTable9931Alias13),
        std::span<const ModeRecord9931>(kModeTable9931)}) {
    for (const ModeRecord9931& row : table) {
      // The row with this id marks the end of a table and is no mode to build.
      if (row.nModeId == kModeTableEnd9931) break;
      SCOPED_TRACE("mode id " + std::to_string(row.nModeId));
      // One whole value, one with a fraction and one in wide mode.
      for (double fix : {1.0, 2.5, 9.0}) {
        // No width is negative, so a -1 left inside the grid is a cell that was not written, and
        // the -1 just after it must survive. That check reads one cell beyond the grid, so the
        // array has to be larger than the largest grid.
        std::fill(std::begin(m_nOeWidth9931), std::end(m_nOeWidth9931), -1);
        OeCtx9931 c = Ctx(&row, 2500, 10, fix, 2.2);
        ASSERT_EQ(row.pfnBuildPulses(&c), &c);
        EXPECT_EQ(m_OeWork9931.gammaExp, 2.2);
        const int32_t cells = row.nSubFrames * row.nSlots;
        EXPECT_TRUE(std::equal(m_nOeWidth9931, m_nOeWidth9931 + cells, m_OeWork9931.slotWidth));
        EXPECT_EQ(m_nOeWidth9931[cells], -1) << "written past the grid";
        EXPECT_TRUE(
            std::all_of(m_nOeWidth9931, m_nOeWidth9931 + cells, [](int32_t v) { return v >= 0; }));
      }
    }
  }
}

}  // namespace
}  // namespace lp
