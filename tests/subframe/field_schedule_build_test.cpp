// The field schedule of the generic chips: the group layouts, the minimum-pulse ramp, the
// fixed widths of the 13-bit record, the refusals, the trim and the plane sums.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/timing_state.h"
#include "params/timing.h"
#include "subframe/field/field_mode_table.h"
#include "subframe/field/field_schedule_build.h"
#include "subframe/state.h"
#include "timingplan/refresh_plan.h"

namespace lp {
namespace {

constexpr double kFixedWeights[16] = {1,   2,   4,   8,    16,   32,   64,    128,
                                      192, 384, 768, 1536, 3072, 5759, 11518, 23036};

struct Piece {
  int32_t kind, bitA, widthA, bitB, widthB, next;
};

void ExpectSlots(const FieldSlot* slots, const std::vector<Piece>& want) {
  for (size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE("slot " + std::to_string(k));
    EXPECT_EQ(slots[k].nKind, want[k].kind);
    EXPECT_EQ(slots[k].nBitA, want[k].bitA);
    EXPECT_EQ(slots[k].nWidthA, want[k].widthA);
    EXPECT_EQ(slots[k].nBitB, want[k].bitB);
    EXPECT_EQ(slots[k].nWidthB, want[k].widthB);
    EXPECT_EQ(slots[k].nNextBit, want[k].next);
  }
}

// ---- Group layouts, with q and the line budget given directly.

struct LayoutCase {
  const char* name;
  int32_t h;
  std::vector<int32_t> bits;
  std::vector<std::pair<int32_t, int32_t>> q;  // bit, width
  std::vector<Piece> slots;
};

class FieldLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FieldLayoutTest, LaysTheGroup) {
  const LayoutCase& c = GetParam();
  int32_t q[16] = {};
  for (const auto& [bit, width] : c.q) q[bit] = width;
  FieldSlot slots[16] = {};
  ASSERT_TRUE(LayFieldGroup(slots, c.bits.data(), c.h, q, FieldLineBudget{900.0, 950.0, 1000.0}));
  ExpectSlots(slots, c.slots);
}

constexpr int32_t X = kFieldNoPulse;

INSTANTIATE_TEST_SUITE_P(
    Rules, FieldLayoutTest,
    ::testing::Values(
        // The full row line, then the short entry beside the rest of entry 0.
        LayoutCase{"H2Example",
                   2,
                   {15, 3},
                   {{15, 1500}, {3, 200}},
                   {{0, 15, 900, X, 0, 3}, {2, 3, 200, 15, 600, 15}}},
        // Entry 0 shorter than the line: its rest is stored as 0.
        LayoutCase{"H2RestFloor",
                   2,
                   {14, 3},
                   {{14, 500}, {3, 200}},
                   {{0, 14, 900, X, 0, 3}, {2, 3, 200, 14, 0, 14}}},
        // FITMIN takes q whole when it fits beside the rest (1000 - 600 = 400 > 300).
        LayoutCase{"H3FitMinWhole",
                   3,
                   {15, 14, 7},
                   {{15, 1500}, {14, 300}, {7, 40}},
                   {{0, 15, 900, X, 0, 14}, {3, 14, 300, 15, 600, 7}, {2, 14, 0, 7, 40, 15}}},
        // ... else the part that does not fit moves to the rest in the next slot.
        LayoutCase{"H3FitMinSplit",
                   3,
                   {15, 14, 7},
                   {{15, 1500}, {14, 500}, {7, 40}},
                   {{0, 15, 900, X, 0, 14}, {3, 14, 400, 15, 600, 7}, {2, 14, 100, 7, 40, 15}}},
        LayoutCase{"H4FitMinWhole",
                   4,
                   {15, 14, 13, 5},
                   {{15, 1500}, {14, 500}, {13, 700}, {5, 50}},
                   {{0, 15, 900, X, 0, 14},
                    {3, 14, 400, 15, 600, 13},
                    {2, 14, 100, 13, 700, 5},
                    {2, 5, 50, 13, 0, 15}}},
        LayoutCase{"H4FitMinSplit",
                   4,
                   {15, 14, 13, 5},
                   {{15, 1500}, {14, 500}, {13, 950}, {5, 50}},
                   {{0, 15, 900, X, 0, 14},
                    {3, 14, 400, 15, 600, 13},
                    {2, 14, 100, 13, 900, 5},
                    {2, 5, 50, 13, 50, 15}}},
        // FILL: the line after the fill overhead less the whole short entry.
        LayoutCase{"H5Fill",
                   5,
                   {15, 14, 13, 12, 9},
                   {{15, 3000}, {14, 800}, {13, 300}, {12, 100}, {9, 30}},
                   {{0, 15, 900, X, 0, 9},
                    {2, 9, 30, 15, 920, 12},
                    {2, 12, 100, 15, 850, 14},
                    {3, 14, 670, 15, 330, 13},
                    {2, 14, 130, 13, 300, 15}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldLayout, SizesWithoutALayoutAreLeftAlone) {
  int32_t q[16] = {};
  std::vector<int32_t> bits(16, 15);
  FieldSlot slots[16] = {};
  for (int32_t h : {9, 10, 11, 12, 14, 15, 16}) {
    EXPECT_FALSE(LayFieldGroup(slots, bits.data(), h, q, FieldLineBudget{900.0, 900.0, 900.0}));
  }
  EXPECT_EQ(slots[0].nKind, 0);
  EXPECT_EQ(slots[0].nWidthA, 0);
}

// ---- The whole builder on one candidate.

class FieldBuildTest : public ::testing::Test {
 protected:
  // One candidate of record `id`; 65536 shift clocks of 16 system clocks per line.
  void Plan(uint32_t id, uint32_t minPulse, const double* weights = kFixedWeights) {
    m_nRefreshRateNum = 1;
    m_RefreshRateList[0].nModeId = id;
    m_RefreshRateList[0].dRateSlack = 1.0;
    m_nMinPulse = minPulse;
    std::memset(&m_FieldSchedule, 0, sizeof m_FieldSchedule);
    FieldSchedule& s = m_FieldSchedule;
    s.nShiftLen = 65536;
    s.dFre = 16.0;
    s.pBitWeight = weights;
    s.nOverheadSingle = 16;
    s.nOverheadFill = 24;
    s.nOverheadFit = 24;
    s.dOverheadMean = 20.0;
    s.nPlanIndex = 0;
    CountBitWeightUse(&s);
  }

  // The entry width of each bit: its pieces add up to q, so the plain plane sum is count x q.
  std::vector<int32_t> EntryWidths() {
    FieldSchedule& s = m_FieldSchedule;
    EXPECT_EQ(BuildFieldSchedule(&s), 0);
    s.nSlotExtra = 0;
    SumFieldPlaneTimes(&s, 0);
    std::vector<int32_t> q(16);
    for (int b = 0; b < 16; ++b) {
      const int32_t n = s.nSlotCount[b];
      const double sum = s.dPlaneTime[15 - b];
      q[b] = n == 65535 ? 0 : static_cast<int32_t>(sum / n);
      EXPECT_EQ(sum, static_cast<double>(q[b]) * (n == 65535 ? 0 : n)) << "bit " << b;
    }
    return q;
  }
};

TEST_F(FieldBuildTest, MinimumPulseAtOrBelowPlaneZeroChangesNothing) {
  Plan(8, 0);
  const std::vector<int32_t> plain = EntryWidths();
  const int32_t t0 = plain[0] * m_FieldSchedule.nSlotCount[0];
  ASSERT_GT(t0, 4);
  Plan(8, static_cast<uint32_t>(t0 / 2));
  EXPECT_EQ(EntryWidths(), plain);
}

TEST_F(FieldBuildTest, NoPlaneAtTwiceTheMinimumRaisesOnlyPlaneZero) {
  Plan(8, 0);
  std::vector<int32_t> want = EntryWidths();
  constexpr uint32_t kHuge = 1'000'000'000;
  Plan(8, kHuge);
  want[0] = static_cast<int32_t>(std::ceil(double{kHuge} / m_FieldSchedule.nSlotCount[0]));
  EXPECT_EQ(EntryWidths(), want);
}

TEST_F(FieldBuildTest, PlaneOneAtTwiceTheMinimumRaisesOnlyPlaneZero) {
  // Plane 1 carries four times plane 0, so a minimum of 1.5 x plane 0 gives m = 1.
  double weights[16];
  std::memcpy(weights, kFixedWeights, sizeof weights);
  weights[1] = 4;
  Plan(8, 0, weights);
  std::vector<int32_t> want = EntryWidths();
  const int32_t n0 = m_FieldSchedule.nSlotCount[0];
  const uint32_t mp = static_cast<uint32_t>(want[0] * n0 * 3 / 2);
  Plan(8, mp, weights);
  want[0] = static_cast<int32_t>(std::ceil(double(mp) / n0));
  EXPECT_EQ(EntryWidths(), want);
}

TEST_F(FieldBuildTest, LowPlanesRiseInEqualStepsTowardsTheFirstAtTwiceTheMinimum) {
  Plan(8, 0);
  const std::vector<int32_t> plain = EntryWidths();
  const int32_t* n = m_FieldSchedule.nSlotCount;
  // Plane times double per bit up to bit 7; a minimum of 3 x plane 0 stops the ramp at bit 3.
  const uint32_t mp = static_cast<uint32_t>(plain[0] * n[0] * 3);
  Plan(8, mp);
  const std::vector<int32_t> q = EntryWidths();
  EXPECT_EQ(q[0], static_cast<int32_t>(std::ceil(double(mp) / n[0])));
  for (int b = 1; b < 3; ++b) {
    EXPECT_GT(q[b] * n[b], q[b - 1] * n[b - 1] - n[b]) << b;
    EXPECT_LT(q[b] * n[b], plain[3] * n[3] + n[b]) << b;
  }
  for (int b = 3; b < 16; ++b) EXPECT_EQ(q[b], plain[b]) << b;
}

TEST_F(FieldBuildTest, Record39NeverShowsBitZero) {
  Plan(39, 5);
  ASSERT_EQ(BuildFieldSchedule(&m_FieldSchedule), 0);
  EXPECT_EQ(m_FieldSchedule.nSlotCount[0], 65535);
  const FieldModeRecord& rec = m_FieldModeTable[39];
  for (uint32_t i = 0; i < rec.nGroups * rec.nBitsPerGroup; ++i) {
    EXPECT_NE(m_FieldSchedule.Slots[i].nBitA, 0) << i;
    EXPECT_NE(m_FieldSchedule.Slots[i].nBitB, 0) << i;
  }
  // Each group's last slot points back at the group's own entry 0 (15 or 14).
  EXPECT_EQ(m_FieldSchedule.Slots[1].nNextBit, 15);
  EXPECT_EQ(m_FieldSchedule.Slots[5].nNextBit, 14);
}

TEST_F(FieldBuildTest, Record32FixesItsLowestWidths) {
  constexpr uint32_t kMin = 50;
  Plan(32, kMin);
  const std::vector<int32_t> q = EntryWidths();
  EXPECT_EQ(q[0], 50);
  EXPECT_EQ(q[1], 75);
  for (int b = 2; b <= 12; ++b) EXPECT_GE(q[b], 50) << b;
}

TEST_F(FieldBuildTest, SlotsPastTheRecordStayCleared) {
  Plan(12, 5);  // h 6, G 8: 48 slots
  ASSERT_EQ(BuildFieldSchedule(&m_FieldSchedule), 0);
  EXPECT_NE(m_FieldSchedule.Slots[47].nWidthA, 0);
  EXPECT_EQ(m_FieldSchedule.Slots[48].nWidthA, 0);
  EXPECT_EQ(m_FieldSchedule.Slots[48].nBitA, 0);
}

TEST_F(FieldBuildTest, RecordsWithoutALayoutKeepTheirSlotsCleared) {
  Plan(24, 5);  // h 9
  ASSERT_EQ(BuildFieldSchedule(&m_FieldSchedule), 0);
  for (uint32_t i = 0; i < kFieldSlotCount; ++i) ASSERT_EQ(m_FieldSchedule.Slots[i].nWidthA, 0);
}

// A candidate index outside the list, a record that is no table row or no bit weights: -1, and
// the schedule is left as it was, also by the trim and the sums.
TEST_F(FieldBuildTest, UnusableInputsWriteNothing) {
  struct Case {
    const char* name;
    void (*spoil)(FieldSchedule&);
  };
  const Case cases[] = {
      {"IndexPastList", [](FieldSchedule& s) { s.nPlanIndex = 1; }},
      {"NegativeIndex", [](FieldSchedule& s) { s.nPlanIndex = -1; }},
      {"EndRecord", [](FieldSchedule&) { m_RefreshRateList[0].nModeId = 41; }},
      {"PastTable", [](FieldSchedule&) { m_RefreshRateList[0].nModeId = 500; }},
      {"NoWeights", [](FieldSchedule& s) { s.pBitWeight = nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plan(39, 5);
    c.spoil(m_FieldSchedule);
    m_FieldSchedule.dPlaneTime[3] = 7.0;
    const FieldSchedule before = m_FieldSchedule;
    EXPECT_EQ(BuildFieldSchedule(&m_FieldSchedule), -1);
    if (m_FieldSchedule.pBitWeight != nullptr) {
      m_FieldSchedule.nTrim = 5;
      EXPECT_EQ(TrimFieldSchedule(&m_FieldSchedule), 0);
      EXPECT_EQ(SumFieldPlaneTimes(&m_FieldSchedule, 0), 0);
      m_FieldSchedule.nTrim = 0;
    }
    EXPECT_EQ(std::memcmp(&before, &m_FieldSchedule, sizeof before), 0);
  }
}

// ---- Trim and plane sums on hand-made slots of record 0 (h 3, G 12).

class FieldPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_nRefreshRateNum = 1;
    m_RefreshRateList[0].nModeId = 0;
    m_FieldSchedule.nPlanIndex = 0;
  }
  static void Put(uint32_t i, int32_t bitA, int32_t posA, int32_t widthA, int32_t bitB,
                  int32_t posB, int32_t widthB) {
    FieldSlot& s = m_FieldSchedule.Slots[i];
    s.nBitA = bitA;
    s.nPosA = posA;
    s.nWidthA = widthA;
    s.nBitB = bitB;
    s.nPosB = posB;
    s.nWidthB = widthB;
  }
};

TEST_F(FieldPassTest, TrimShortensOnlyTheLastEntryAndKeepsAtLeastOne) {
  struct Case {
    int32_t trim, posA, widthA, posB, widthB, wantA, wantB;
  };
  const Case cases[] = {
      {0, 2, 0, 1, 0, 1, 0},  // trim 0 only raises widths below 1
      {0, 2, -7, 16, 0, 1, 0}, {0, 2, 9, 2, 4, 9, 4},
      {3, 2, 5, 0, 5, 2, 5},    // other positions stay
      {10, 1, 5, 2, 5, 5, 1},   // a trim above the width leaves 1
      {3, 16, 5, 16, 0, 5, 0},  // no pulse
  };
  for (const Case& c : cases) {
    Put(35, 9, c.posA, c.widthA, 9, c.posB, c.widthB);
    m_FieldSchedule.nTrim = c.trim;
    EXPECT_EQ(TrimFieldSchedule(&m_FieldSchedule), 0);
    EXPECT_EQ(m_FieldSchedule.Slots[35].nWidthA, c.wantA) << c.trim << " " << c.widthA;
    EXPECT_EQ(m_FieldSchedule.Slots[35].nWidthB, c.wantB) << c.trim << " " << c.widthB;
  }
}

TEST_F(FieldPassTest, TrimLeavesSlotsPastTheRecord) {
  Put(36, 9, 2, 0, 16, 16, 0);  // record 0 has 36 slots
  EXPECT_EQ(TrimFieldSchedule(&m_FieldSchedule), 0);
  EXPECT_EQ(m_FieldSchedule.Slots[36].nWidthA, 0);
}

TEST_F(FieldPassTest, SumsPulsesPerPlaneMostSignificantFirst) {
  Put(0, 15, 0, 900, 16, 16, 0);
  Put(1, 15, 0, 100, 3, 1, 40);
  Put(2, 3, 1, -10, 0, 2, -50);
  Put(3, 2, 0, 8, 16, 16, 123);  // width B of a missing pulse B is not counted
  m_FieldSchedule.nSlotCount[15] = 2;
  m_FieldSchedule.nSlotCount[3] = 4;
  m_FieldSchedule.nSlotCount[0] = 1;
  m_FieldSchedule.nSlotCount[2] = 65535;  // stand-in for a bit no entry shows
  m_FieldSchedule.nSlotExtra = 0;
  EXPECT_EQ(SumFieldPlaneTimes(&m_FieldSchedule, 2), 0);
  EXPECT_EQ(m_FieldSchedule.dPlaneTime[0], 1000.0);
  EXPECT_EQ(m_FieldSchedule.dPlaneTime[12], 30.0);
  EXPECT_EQ(m_FieldSchedule.dPlaneTime[15], 0.0);  // -50 ends at 0
  EXPECT_EQ(m_FieldSchedule.dPlaneTime[13], 8.0);

  m_FieldSchedule.nSlotExtra = 10;
  SumFieldPlaneTimes(&m_FieldSchedule, 0);
  EXPECT_EQ(m_FieldSchedule.dPlaneTime[0], 1020.0);
  EXPECT_EQ(m_FieldSchedule.dPlaneTime[12], 70.0);
  EXPECT_EQ(m_FieldSchedule.dPlaneTime[15], 0.0);  // -50 + 10 still below 0
  EXPECT_EQ(m_FieldSchedule.dPlaneTime[13], 8.0);  // no extra for the stand-in count
  EXPECT_EQ(m_FieldSchedule.dPlaneTime[1], 0.0);
}

TEST_F(FieldPassTest, ExtraTimesLargeCountsWrapsAs32Bits) {
  m_FieldSchedule.nSlotCount[15] = 4;
  m_FieldSchedule.nSlotExtra = 0x40000000;  // x 4 wraps to 0
  SumFieldPlaneTimes(&m_FieldSchedule, 0);
  EXPECT_EQ(m_FieldSchedule.dPlaneTime[0], 0.0);
}

}  // namespace
}  // namespace lp
