// The slot-mode bit widths: the weight-set choice, the rounding of a share over its slots,
// the evening of the low bits, and the weight table of the lowest shown bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "subframe/slot/slot_bit_seq.h"
#include "subframe/slot/slot_bit_weights.h"
#include "subframe/slot/slot_bit_widths.h"
#include "subframe/state.h"

namespace lp {
namespace {

struct SelectorCase {
  const char* name;
  double selector;
  bool setA;
};

class SelectBitWeightsTest : public ::testing::TestWithParam<SelectorCase> {};

TEST_P(SelectBitWeightsTest, PicksTheSetAndCopiesIt) {
  const SelectorCase& c = GetParam();
  const uint32_t* want = c.setA ? SlotBitWeightsA : SlotBitWeightsB;
  const uint32_t* got = SelectBitWeights(c.selector);
  EXPECT_EQ(got, m_nSlotBitWeights);
  EXPECT_EQ(std::memcmp(m_nSlotBitWeights, want, sizeof m_nSlotBitWeights), 0);
}

INSTANTIATE_TEST_SUITE_P(Selectors, SelectBitWeightsTest,
                         ::testing::Values(SelectorCase{"Two", 2.0, true},
                                           SelectorCase{"Three", 3.0, true},
                                           SelectorCase{"JustBelowTwo", 1.9999, false},
                                           SelectorCase{"Quom", 1.2, false},
                                           SelectorCase{"NaN", std::nan(""), false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Row 0 of three slots holds bit 15 three times,
// rows 1..6 bit 14: with set A and T x R = 21, bit 15's share is 10 over 3 slots.
SlotBitSequence ShareOfTenOverThree() {
  SlotBitSequence seq{};
  for (int i = 0; i < 21; ++i) seq[i] = i < 3 ? 15 : 14;
  return seq;
}

TEST(CountBitSlots, RoundsAShareUpAndGivesUnnamedBitsZero) {
  const SlotBitSequence seq = ShareOfTenOverThree();
  int32_t w[16];
  std::memset(w, 0x55, sizeof w);
  CountBitSlots(w, SelectBitWeights(2.0), 3, 3, 7, seq.data(), 1, 0);
  EXPECT_EQ(w[15], 4);
  for (int b = 0; b < 14; ++b) EXPECT_EQ(w[b], 0) << b;
}

TEST(BuildWeightTable, RoundsTheSameShareDown) {
  const SlotBitSequence seq = ShareOfTenOverThree();
  int32_t w[16] = {};
  BuildWeightTable(w, 3, 3, 7, seq.data(), 1, 0, 0, nullptr, nullptr, 2.0);
  EXPECT_EQ(w[15], 3);
}

// Runs the widths with q and with -1 (no width is at most -2, so nothing is evened).
void Widths(const SlotBitSequence& seq, int32_t c, int32_t r, int32_t t, int32_t q, int32_t* out) {
  CountBitSlots(out, SelectBitWeights(2.0), t, c, r, seq.data(), 1, q);
}

TEST(CountBitSlots, EveningLeavesTheWidthsWhenItCannotApply) {
  struct Case {
    const char* name;
    const SlotBitSequence* seq;
    int32_t c, r, t, q;
  };
  const Case cases[] = {
      // Bits 0..6 are not named: the bit found (6) has no slots below it.
      {"BitBelowUnnamed", &SlotBitSeq2x7, 2, 7, 40000, 3},
      // Every named bit is wider than 2q.
      {"NoneNarrow", &SlotBitSeq2x7, 2, 7, 40000, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t evened[16], plain[16];
    Widths(*c.seq, c.c, c.r, c.t, c.q, evened);
    Widths(*c.seq, c.c, c.r, c.t, -1, plain);
    EXPECT_EQ(std::memcmp(evened, plain, sizeof plain), 0);
  }
}

TEST(CountBitSlots, EveningStopsWhenTheBitFoundIsBitZero) {
  // Sequence 4 x 18 names bit 0 once; with a q just above half its width only bit 0 is narrow.
  int32_t plain[16];
  Widths(SlotBitSeq4x18, 4, 18, 30000, -1, plain);
  int32_t lowest = plain[1];
  for (int b = 1; b < 16; ++b) {
    if (plain[b] < lowest) lowest = plain[b];
  }
  ASSERT_LT(plain[0] * 2, lowest * 2);
  const int32_t q = plain[0] / 2 + 1;
  ASSERT_GT(lowest, 2 * q);
  int32_t evened[16];
  Widths(SlotBitSeq4x18, 4, 18, 30000, q, evened);
  EXPECT_EQ(std::memcmp(evened, plain, sizeof plain), 0);
}

TEST(CountBitSlots, EveningRaisesTheLowBitsInEqualSteps) {
  int32_t w[16];
  constexpr int32_t kQ = 40;
  Widths(SlotBitSeq4x18, 4, 18, 8000, kQ, w);
  int32_t count[16] = {};
  for (int i = 0; i < 72; ++i) ++count[SlotBitSeq4x18[i]];
  int k = 15;
  while (k >= 0 && w[k] != 2 * kQ) --k;
  ASSERT_GT(k, 1);
  EXPECT_EQ(w[0], kQ);
  for (int j = 1; j < k; ++j) {
    EXPECT_GE(w[j], kQ) << j;
    // Each bit's total is the total of the bit below plus one common step (truncated).
    EXPECT_LE(w[j - 1] * count[j - 1], w[j] * count[j] + count[j]) << j;
  }
}

int32_t Total(const int32_t* w, int b, int32_t e) {
  int32_t n = 0;
  for (int i = 0; i < 14; ++i) n += SlotBitSeq2x7[i] == b ? 1 : 0;
  return w[b] * n + e;
}

struct WeightCase {
  const char* name;
  int32_t extra;
  int lowest;  // j
};

class WeightTableTest : public ::testing::TestWithParam<WeightCase> {};

// The sequence 2 x 7 names no bit below 7: without an extra the lowest shown bit is 7, with
// one every total is positive and the table starts at bit 0.
TEST_P(WeightTableTest, ReportsTheLowestShownBitOnThe65535Scale) {
  const WeightCase& c = GetParam();
  int32_t w[16] = {};
  int32_t first = -1, second = -1;
  BuildWeightTable(w, 20000, 2, 7, SlotBitSeq2x7.data(), 1, 5, c.extra, &first, &second, 2.0);
  int64_t sum = 0;
  for (int b = 0; b < 16; ++b) sum += Total(w, b, c.extra);
  const int32_t tj = Total(w, c.lowest, c.extra);
  const int32_t tn = Total(w, c.lowest + 1, c.extra);
  EXPECT_EQ(first, static_cast<int32_t>((int64_t{tj} + 2) * 65535 / sum));
  EXPECT_EQ(second, static_cast<int32_t>((int64_t{tn} - tj + 2) * 65535 / sum));
}

INSTANTIATE_TEST_SUITE_P(Extras, WeightTableTest,
                         ::testing::Values(WeightCase{"NoExtra", 0, 7}, WeightCase{"Extra", 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BuildWeightTable, NullFirstResultWritesOnlyTheWidths) {
  int32_t w[16] = {};
  int32_t second = 77;
  BuildWeightTable(w, 20000, 2, 7, SlotBitSeq2x7.data(), 1, 5, 0, nullptr, &second, 2.0);
  EXPECT_EQ(second, 77);
  EXPECT_GT(w[15], 0);
}

TEST(BuildWeightTable, NonPositiveSumLeavesTheResultsUnscaled) {
  // A total of 0 clocks: every width is 0 and every total is the extra.
  int32_t w[16] = {};
  int32_t first = 0, second = 0;
  BuildWeightTable(w, 0, 2, 7, SlotBitSeq2x7.data(), 1, 0, -1, &first, &second, 2.0);
  EXPECT_EQ(first, 1);   // j clamped to 14: total -1 + 2
  EXPECT_EQ(second, 2);  // total 15 - total 14 + 2
}

}  // namespace
}  // namespace lp
