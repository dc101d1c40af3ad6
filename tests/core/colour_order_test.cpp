// Colour order: the worked examples, the round trip through every order in both column
// modes, and orders outside 0..5.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>

#include "core/colour_order.h"
#include "core/state.h"
#include "params/column.h"

namespace lp {
namespace {

using Triple = std::array<uint16_t, 3>;

// The order reaches ReorderRgbWords through the global m_nRGBSeq, which keeps its value after the
// return. The 0xDEAD marks expose an output that was not written.
Triple Reorder(uint32_t order, const Triple& in) {
  m_nRGBSeq = order;
  Triple out = {0xDEAD, 0xDEAD, 0xDEAD};
  ReorderRgbWords(in[0], in[1], in[2], &out[0], &out[1], &out[2]);
  return out;
}

Triple Restore(uint32_t order, const Triple& in) {
  m_nRGBSeq = order;
  Triple out = {0xDEAD, 0xDEAD, 0xDEAD};
  RestoreRgbWords(in[0], in[1], in[2], &out[0], &out[1], &out[2]);
  return out;
}

TEST(ColourOrderTest, WorkedExamples) {
  nchipID = 4;
  m_nColsPerChip = 16;
  EXPECT_EQ(Reorder(4, {1, 2, 3}), (Triple{2, 3, 1}));
  EXPECT_EQ(Restore(4, {2, 3, 1}), (Triple{1, 2, 3}));

  // Chip 30 keeps the normal orders at 18 columns; chip 28 does not.
  m_nColsPerChip = 18;
  nchipID = 30;
  EXPECT_EQ(Reorder(0, {1, 2, 3}), (Triple{1, 2, 3}));
  nchipID = 28;
  // Order 0 here puts the third word first, where the normal order 0 leaves the words in place.
  EXPECT_EQ(Reorder(0, {1, 2, 3}), (Triple{3, 1, 2}));
}

struct ModeCase {
  const char* name;
  uint32_t chip;
  uint32_t cols;
  bool wide;  // the 18-column orders apply
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

// The 18-column orders need both the chip and the width: chip 28 is listed at 16 and at 18
// columns, and chip 30 stays normal at 18.
const ModeCase kModes[] = {
    {"Chip4", 4, 16, false},      {"Chip28At16", 28, 16, false}, {"Chip30At18", 30, 18, false},
    {"Chip28At18", 28, 18, true}, {"Chip31At18", 31, 18, true},  {"Chip33At18", 33, 18, true},
    {"Chip36At18", 36, 18, true},
};

class ColourOrderModeTest : public ::testing::TestWithParam<ModeCase> {
 protected:
  void SetUp() override {
    nchipID = GetParam().chip;
    m_nColsPerChip = GetParam().cols;
  }
};

TEST_P(ColourOrderModeTest, EveryOrderIsADistinctPermutationUndoneByRestore) {
  const Triple in = {11, 22, 33};
  // Order 0 pins down which set of orders is active; the checks in the loop would pass for either
  // set.
  EXPECT_EQ(Reorder(0, in), GetParam().wide ? (Triple{33, 11, 22}) : in);
  std::set<Triple> seen;
  for (uint32_t order = 0; order < 6; ++order) {
    const Triple out = Reorder(order, in);
    Triple sorted = out;
    std::sort(sorted.begin(), sorted.end());
    // The input is ascending without repeats, so equality after sorting means that no word was
    // lost or doubled.
    EXPECT_EQ(sorted, in) << "order " << order;
    seen.insert(out);
    EXPECT_EQ(Restore(order, out), in) << "order " << order;
  }
  // Three words have 3! = 6 arrangements, so six distinct results use them all.
  EXPECT_EQ(seen.size(), 6u);
}

TEST_P(ColourOrderModeTest, AllThreeReordersAgree) {
  for (int32_t order = 0; order < 6; ++order) {
    const Triple words = Reorder(static_cast<uint32_t>(order), {5, 6, 7});
    Triple explicitOrder = {};
    ReorderRgb(order, 5, 6, 7, &explicitOrder[0], &explicitOrder[1], &explicitOrder[2]);
    EXPECT_EQ(explicitOrder, words) << "order " << order;
    double d[3] = {-1, -1, -1};
    // ReorderRgbDouble takes no order argument and works from the m_nRGBSeq that Reorder set
    // above. The added halves show that values are not cut to integers: 5.5 must land where 5 did.
    ReorderRgbDouble(5.5, 6.5, 7.5, &d[0], &d[1], &d[2]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d[i], words[i] + 0.5) << "order " << order;
  }
}

// An order outside 0..5 works as order 0, and the outputs are always written.
TEST_P(ColourOrderModeTest, OrderOutsideRangeActsAsOrderZero) {
  const Triple in = {1, 2, 3};
  const Triple zero = Reorder(0, in);
  const Triple zeroBack = Restore(0, in);
  // 6 is the first value past the range; the two large ones would be negative if read as signed.
  for (uint32_t order : {6u, 7u, 0x80000000u, 0xFFFFFFFFu}) {
    EXPECT_EQ(Reorder(order, in), zero) << order;
    EXPECT_EQ(Restore(order, in), zeroBack) << order;
    m_nRGBSeq = order;
    double d[3] = {-1, -1, -1};
    ReorderRgbDouble(1, 2, 3, &d[0], &d[1], &d[2]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d[i], zero[i]);
  }
  for (int32_t order : {-1, 6, INT32_MIN}) {
    Triple out = {0xDEAD, 0xDEAD, 0xDEAD};
    ReorderRgb(order, 1, 2, 3, &out[0], &out[1], &out[2]);
    EXPECT_EQ(out, zero) << order;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ColourOrderModeTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lp
