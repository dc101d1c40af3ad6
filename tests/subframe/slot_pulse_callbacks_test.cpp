// The slot pulse callbacks: the minimum-pulse tail of the two-slot layout, the split of the
// column-1 bit, the next bits of a table layout, and for every record that each non-fill bit
// gets its width in every slot that the sequence gives it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "subframe/slot/slot_bit_seq.h"
#include "subframe/slot/slot_layouts.h"
#include "subframe/slot/slot_mode_table.h"
#include "subframe/slot/slot_pulse_callbacks.h"
#include "subframe/state.h"

namespace lp {
namespace {

int32_t Bit(const int32_t* seq, int32_t c, int32_t r, int32_t col) { return seq[r * c + col]; }

TEST(BuildSlotPulses2, EverySlotOneIsAsLongAsTheWidestLowBitAllows) {
  // Bits 4 and 5 weigh the same (set A); over 6 and 5 rows their widths are 10 and 12.
  SlotBitSequence seq{};
  for (int r = 0; r < 11; ++r) {
    seq[2 * r] = 15;
    seq[2 * r + 1] = r < 6 ? 4 : 5;
  }
  BuildSlotPulses2(m_SlotPulses, m_nBitPulseWidth, 5700, 2, 11, seq.data(), 1, 5, 2.0);
  ASSERT_EQ(m_nBitPulseWidth[4], 10);
  ASSERT_EQ(m_nBitPulseWidth[5], 12);
  for (int r = 0; r < 11; ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    const SlotPulse& s = m_SlotPulses[2 * r + 1];
    ASSERT_EQ(s.nPulses, 3);
    const int32_t w = r < 6 ? 10 : 12;
    EXPECT_EQ(s.nWidth[0], w - 5);
    EXPECT_EQ(s.nWidth[1], r < 6 ? 10 : 8);  // M stays 10: 12 - 5 is not above it
    EXPECT_EQ(s.nWidth[2], 5);
    EXPECT_EQ(s.nWidth[0] + s.nWidth[1] + s.nWidth[2], 20);
    EXPECT_EQ(s.nBit[1], 15);
    EXPECT_EQ(s.nNextBit, 15);
    EXPECT_EQ(m_SlotPulses[2 * r].nNextBit, w == 10 ? 4 : 5);
    EXPECT_EQ(m_SlotPulses[2 * r].nBit[1], kSlotNone);
  }
  // Bit 15 gets the rest of its frame share in slot 0.
  const int32_t fills = 6 * 10 + 5 * 8;
  EXPECT_EQ(m_SlotPulses[0].nWidth[0], (m_nBitPulseWidth[15] * 11 - fills) / 11);
}

TEST(BuildSlotPulsesByLayout, NextBitsOfLayout6AreThoseOfColumns542130) {
  const int32_t* seq = SlotBitSeq6x24.data();
  BuildSlotPulses6(m_SlotPulses, m_nBitPulseWidth, 6 * 3000, 6, 24, seq, 1, 5, 2.0);
  const int32_t next[6] = {5, 4, 2, 1, 3, 0};
  for (int r = 0; r < 24; ++r) {
    for (int c = 0; c < 6; ++c) {
      EXPECT_EQ(m_SlotPulses[r * 6 + c].nNextBit, Bit(seq, 6, r, next[c])) << r << " " << c;
    }
  }
}

struct SplitCase {
  const char* name;
  SlotPulseCallback callback;
  const SlotBitSequence* seq;
  int32_t c, r, slot;
  bool column1Varies;
};

class ColumnOneSplitTest : public ::testing::TestWithParam<SplitCase> {};

// The column-1 bit is split at half of the width of row 0's column-1 bit in every row.
TEST_P(ColumnOneSplitTest, SplitsAtHalfOfRowZerosBit) {
  const SplitCase& c = GetParam();
  c.callback(m_SlotPulses, m_nBitPulseWidth, c.c * 2500, c.c, c.r, c.seq->data(), 1, 5, 2.0);
  const int32_t half = m_nBitPulseWidth[Bit(c.seq->data(), c.c, 0, 1)] / 2;
  std::set<int32_t> bits;
  for (int r = 0; r < c.r; ++r) {
    const SlotPulse& s = m_SlotPulses[r * c.c + c.slot];
    const int32_t bit = Bit(c.seq->data(), c.c, r, 1);
    bits.insert(bit);
    ASSERT_EQ(s.nPulses, 3);
    EXPECT_EQ(s.nWidth[2], half) << r;
    EXPECT_EQ(s.nWidth[0], m_nBitPulseWidth[bit] - half) << r;
  }
  // Rows with another column-1 bit split at the same place.
  if (c.column1Varies) {
    EXPECT_GT(bits.size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ColumnOneSplitTest,
    ::testing::Values(SplitCase{"Three", BuildSlotPulses3, &SlotBitSeq3x28, 3, 28, 2, true},
                      SplitCase{"Four", BuildSlotPulses4, &SlotBitSeq4x18, 4, 18, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Columns whose bit fills the nominal slots: column 0, column 1 for five slots, and the fill
// columns of the layout tables.
std::set<int32_t> FillColumns(int32_t c) {
  const SlotLayoutEntry* table = c == 6    ? SlotLayout6
                                 : c == 7  ? SlotLayout7
                                 : c == 8  ? SlotLayout8
                                 : c == 10 ? SlotLayout10
                                 : c == 13 ? SlotLayout13
                                           : nullptr;
  std::set<int32_t> cols{0};
  if (c == 5) cols.insert(1);
  for (int32_t i = 0; table != nullptr && i < c; ++i) {
    if (table[i].nFillColumn != kSlotNone) cols.insert(table[i].nFillColumn);
  }
  return cols;
}

TEST(SlotPulseCallbacks, EveryNonFillBitGetsItsWidthInEachOfItsSlots) {
  for (const SlotModeRecord& rec : SlotModeTable) {
    if (rec.nModeId == kSlotModeEndId) break;
    const int32_t c = static_cast<int32_t>(rec.nSlotsPerRow);
    const int32_t r = static_cast<int32_t>(rec.nRows);
    const std::set<int32_t> fill = FillColumns(c);
    for (int32_t t : {c * 200, c * 1500, c * 8191}) {
      SCOPED_TRACE("mode " + std::to_string(rec.nModeId) + " T " + std::to_string(t));
      std::memset(m_SlotPulses, 0, sizeof m_SlotPulses);
      rec.pfnBuildPulses(m_SlotPulses, m_nBitPulseWidth, t, c, r, rec.pBitSeq, 1, 5, 2.0);
      int32_t pulses = 0;
      for (int32_t row = 0; row < r; ++row) {
        std::vector<int64_t> perColumn(c, 0);
        for (int32_t col = 0; col < c; ++col) {
          const SlotPulse& s = m_SlotPulses[row * c + col];
          ASSERT_GE(s.nPulses, 1);
          ASSERT_LE(s.nPulses, 3);
          pulses += s.nPulses;
          for (int32_t k = 0; k < s.nPulses; ++k) {
            ASSERT_GE(s.nColumn[k], 0);
            ASSERT_LT(s.nColumn[k], c);
            EXPECT_EQ(s.nBit[k], Bit(rec.pBitSeq, c, row, s.nColumn[k]));
            perColumn[s.nColumn[k]] += s.nWidth[k];
          }
        }
        for (int32_t col = 0; col < c; ++col) {
          if (fill.count(col) != 0) continue;
          EXPECT_EQ(perColumn[col], m_nBitPulseWidth[Bit(rec.pBitSeq, c, row, col)])
              << "row " << row << " column " << col;
        }
      }
      EXPECT_EQ(pulses, static_cast<int32_t>(rec.nPulsesPerRow) * r);
    }
  }
}

TEST(SlotPulseCallbacks, AnotherSlotCountOrNoSequenceLaysOutNothing) {
  std::memset(m_SlotPulses, 0x7F, sizeof m_SlotPulses);
  std::memset(m_nBitPulseWidth, 0x7F, sizeof m_nBitPulseWidth);
  const SlotPulse before = m_SlotPulses[0];
  BuildSlotPulses3(m_SlotPulses, m_nBitPulseWidth, 9000, 4, 18, SlotBitSeq4x18.data(), 1, 5, 2.0);
  BuildSlotPulses13(m_SlotPulses, m_nBitPulseWidth, 9000, 13, 8, nullptr, 1, 5, 2.0);
  BuildSlotPulses2(m_SlotPulses, m_nBitPulseWidth, 9000, 2, 300, SlotBitSeq2x7.data(), 1, 5, 2.0);
  EXPECT_EQ(std::memcmp(&before, &m_SlotPulses[0], sizeof before), 0);
  EXPECT_EQ(m_nBitPulseWidth[0], 0x7F7F7F7F);
}

}  // namespace
}  // namespace lp
