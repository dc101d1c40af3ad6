// The bit sequences of the slot layouts: their fixed columns and the bits they name.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "subframe/slot/slot_bit_seq.h"
#include "subframe/slot/slot_mode_table.h"

namespace lp {
namespace {

// Checks bit sequences, arrays of bit numbers laid out row by row with one entry per slot. The
// shape test walks the slot-mode table, takes each distinct sequence once with its columns and
// rows, and checks both the used entries and the zeros behind them. The counting tests tally the
// bits named in a given number of entries, for table record 9 and for two sequences passed as
// parameters.
struct Layout {
  uint32_t c;
  uint32_t r;
  const int32_t* seq;
};

// The distinct layouts of the table, in table order.
std::vector<Layout> TableLayouts() {
  std::vector<Layout> layouts;
  std::set<const int32_t*> seen;
  for (const SlotModeRecord& rec : SlotModeTable) {
    // The end record has a null sequence pointer, so the walk stops before collecting it.
    if (rec.nModeId == kSlotModeEndId) break;
    // Records that differ only in id and repeat factor share a sequence, so the first one using
    // the pointer supplies the dimensions.
    if (seen.insert(rec.pBitSeq).second) {
      layouts.push_back({rec.nSlotsPerRow, rec.nRows, rec.pBitSeq});
    }
  }
  return layouts;
}

std::array<uint32_t, 16> CountBits(const int32_t* seq, uint32_t entries) {
  std::array<uint32_t, 16> count{};
  for (uint32_t i = 0; i < entries; ++i) {
    // Entries outside 0..15 are left out, which keeps the index inside the sixteen counters.
    if (seq[i] >= 0 && seq[i] < 16) ++count[static_cast<uint32_t>(seq[i])];
  }
  return count;
}

TEST(SlotBitSeq, OnlyTheLastTwoColumnsVaryAndTheSequenceEndsInZeros) {
  const auto layouts = TableLayouts();
  ASSERT_EQ(layouts.size(), 17u);
  for (const Layout& l : layouts) {
    SCOPED_TRACE(std::to_string(l.c) + " x " + std::to_string(l.r));
    for (uint32_t row = 0; row < l.r; ++row) {
      for (uint32_t col = 0; col < l.c; ++col) {
        const int32_t bit = l.seq[row * l.c + col];
        EXPECT_GE(bit, 0);
        EXPECT_LE(bit, 15);
        // With 4 columns, columns 0 and 1 must hold 15 and 14 while 2 and 3 are free; with 2
        // columns this check never applies.
        if (col + 2 < l.c) {
          EXPECT_EQ(bit, 15 - static_cast<int32_t>(col)) << "row " << row;
        }
      }
      // Column 0 of the two-column sequences carries the fill bits only.
      if (l.c == 2) {
        EXPECT_GE(l.seq[row * 2], 13) << "row " << row;
      }
      // In the 13-slot layout column 11 does not vary either.
      if (l.c == 13) {
        EXPECT_EQ(l.seq[row * 13 + 11], 4) << "row " << row;
      }
    }
    for (uint32_t i = l.r * l.c; i < kSlotBitSeqLen; ++i) ASSERT_EQ(l.seq[i], 0);
  }
}

TEST(SlotBitSeq, RecordNineNamesItsBitsAsOftenAsGiven) {
  const SlotModeRecord& rec = SlotModeTable[9];
  ASSERT_EQ(rec.nModeId, 9u);
  ASSERT_EQ(rec.pBitSeq, SlotBitSeq4x18.data());
  ASSERT_EQ(rec.nRepeat, 1u);
  const std::vector<int32_t> row1(rec.pBitSeq + 4, rec.pBitSeq + 8);
  EXPECT_EQ(row1, (std::vector<int32_t>{15, 14, 12, 0}));

  const auto count = CountBits(rec.pBitSeq, 18 * 4);
  EXPECT_EQ(count[15], 18u);
  EXPECT_EQ(count[14], 18u);
  EXPECT_EQ(count[13], 8u);
  EXPECT_EQ(count[1], 1u);
  EXPECT_EQ(count[0], 1u);
}

struct MissingBits {
  const char* name;
  const SlotBitSequence* seq;
  uint32_t entries;
  int32_t lowestNamed;  // bits below it get no slot
};

class SlotBitSeqMissingBitsTest : public ::testing::TestWithParam<MissingBits> {};

TEST_P(SlotBitSeqMissingBitsTest, NamesNoBitBelowItsLowest) {
  const MissingBits& c = GetParam();
  const auto count = CountBits(c.seq->data(), c.entries);
  for (int32_t bit = 0; bit < 16; ++bit) {
    // Compares both ways: for Seq2x7, bits 0 to 6 must be absent and bits 7 to 15 must each occur
    // at least once.
    EXPECT_EQ(count[static_cast<uint32_t>(bit)] == 0, bit < c.lowestNamed) << "bit " << bit;
  }
}

const MissingBits kMissingBits[] = {
    {"Seq2x7", &SlotBitSeq2x7, 2 * 7, 7},
    {"Seq3x18", &SlotBitSeq3x18, 3 * 18, 2},
};

INSTANTIATE_TEST_SUITE_P(Layouts, SlotBitSeqMissingBitsTest, ::testing::ValuesIn(kMissingBits),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lp
