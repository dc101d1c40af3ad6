// The bit sequences of the slot layouts, given by the columns that vary from row to row.
#include "subframe/slot/slot_bit_seq.h"

#include <cstddef>

namespace lp {
namespace {

// Columns C - 2 and C - 1 of one row; the columns before them count down from 15 in every row.
struct RowTail {
  int32_t nColumnA;
  int32_t nColumnB;
};

// R is deduced from the braced list, so the row count follows the number of pairs, while c has to
// match the width in the array's name. Row r starts at r * c: with c = 3 the pair {13, 2} of row 1
// gives entries 3, 4 and 5 the values 15, 13, 2.
template <size_t R>
constexpr SlotBitSequence ExpandSlotSeq(uint32_t c, const RowTail (&rows)[R]) {
  // The zeros past R x C are padding, not slots of bit 0, so a reader has to stop at R x C, as
  // CountSequenceBits does. Because the arrays are built at compile time, a layout of more than
  // 512 cells would not compile.
  SlotBitSequence seq{};
  for (size_t r = 0; r < R; ++r) {
    const size_t base = r * c;
    // Runs zero times at c = 2, where the pair is the whole row; at c = 5 it gives columns 0 to 2
    // the bits 15, 14, 13.
    for (size_t k = 0; k + 2 < c; ++k) seq[base + k] = 15 - static_cast<int32_t>(k);
    seq[base + c - 2] = rows[r].nColumnA;
    seq[base + c - 1] = rows[r].nColumnB;
  }
  return seq;
}

// For a layout whose last column alone varies: columns 0 .. C - 2 count down from 15.
template <size_t R>
constexpr SlotBitSequence ExpandSlotSeqLastColumn(uint32_t c, const int32_t (&lastColumn)[R]) {
  SlotBitSequence seq{};
  for (size_t r = 0; r < R; ++r) {
    const size_t base = r * c;
    // Goes one column further than ExpandSlotSeq: with c = 13, columns 0 to 11 hold bits 15 down
    // to 4, which leaves bits 3 to 0 for the last column.
    for (size_t k = 0; k + 1 < c; ++k) seq[base + k] = 15 - static_cast<int32_t>(k);
    seq[base + c - 1] = lastColumn[r];
  }
  return seq;
}

}  // namespace

// clang-format off
constexpr SlotBitSequence SlotBitSeq2x36 = ExpandSlotSeq(2, {
    {15, 13}, {14, 8}, {15, 12}, {15, 7}, {14, 13}, {15, 6}, {15, 11}, {14, 10}, {15, 1}, {15, 13},
    {14, 5}, {15, 12}, {15, 4}, {14, 13}, {15, 3}, {15, 11}, {14, 2}, {15, 9}, {15, 13}, {14, 8},
    {15, 12}, {15, 7}, {14, 13}, {15, 6}, {15, 11}, {14, 10}, {15, 0}, {15, 13}, {14, 5}, {15, 12},
    {15, 4}, {14, 13}, {15, 3}, {15, 11}, {14, 2}, {15, 9}
});
// The extern declarations in the header give these constexpr arrays external linkage; without that
// include each name would be private to this file.
constexpr SlotBitSequence SlotBitSeq2x33 = ExpandSlotSeq(2, {
    {15, 13}, {14, 9}, {15, 12}, {15, 8}, {14, 13}, {15, 7}, {15, 11}, {14, 6}, {15, 13}, {15, 5},
    {14, 12}, {15, 4}, {15, 13}, {14, 3}, {15, 10}, {15, 0}, {14, 13}, {15, 9}, {15, 12}, {14, 8},
    {15, 13}, {15, 7}, {14, 11}, {15, 6}, {15, 13}, {14, 5}, {15, 12}, {15, 4}, {14, 13}, {15, 3},
    {15, 2}, {14, 10}, {15, 1}
});
constexpr SlotBitSequence SlotBitSeq2x30 = ExpandSlotSeq(2, {
    {15, 13}, {14, 8}, {15, 12}, {15, 11}, {14, 6}, {15, 13}, {15, 9}, {14, 2}, {15, 7}, {15, 5},
    {14, 13}, {15, 4}, {15, 12}, {14, 10}, {15, 3}, {15, 13}, {14, 8}, {15, 1}, {15, 11}, {14, 6},
    {15, 13}, {15, 9}, {14, 12}, {15, 7}, {15, 5}, {14, 13}, {15, 4}, {15, 0}, {14, 10}, {15, 3}
});
// Rows 14 to 27 repeat rows 0 to 13, except that row 3 shows bit 1 and row 17 shows bit 0. Those
// two bits therefore get one slot each and the others at least two.
constexpr SlotBitSequence SlotBitSeq3x28 = ExpandSlotSeq(3, {
    {14, 11}, {13, 2}, {14, 9}, {12, 1}, {14, 10}, {13, 6}, {14, 8}, {14, 11}, {13, 5}, {14, 9},
    {12, 4}, {14, 10}, {13, 3}, {14, 7}, {14, 11}, {13, 2}, {14, 9}, {12, 0}, {14, 10}, {13, 6},
    {14, 8}, {14, 11}, {13, 5}, {14, 9}, {12, 4}, {14, 10}, {13, 3}, {14, 7}
});
constexpr SlotBitSequence SlotBitSeq2x28 = ExpandSlotSeq(2, {
    {15, 12}, {14, 8}, {15, 4}, {13, 10}, {15, 0}, {14, 11}, {15, 2}, {15, 12}, {14, 5}, {15, 9},
    {13, 7}, {15, 3}, {14, 11}, {15, 6}, {15, 12}, {14, 8}, {15, 4}, {13, 10}, {15, 1}, {14, 11},
    {15, 2}, {15, 12}, {14, 5}, {15, 9}, {13, 7}, {15, 3}, {14, 11}, {15, 6}
});
constexpr SlotBitSequence SlotBitSeq5x24 = ExpandSlotSeq(5, {
    {12, 10}, {11, 8}, {12, 5}, {12, 9}, {11, 1}, {12, 4}, {12, 10}, {11, 7}, {12, 3}, {12, 9},
    {11, 6}, {12, 2}, {12, 10}, {11, 8}, {12, 5}, {12, 9}, {11, 0}, {12, 4}, {12, 10}, {11, 7},
    {12, 3}, {12, 9}, {11, 6}, {12, 2}
});
// The longest of the sequences: 6 x 24 uses 144 of the 512 entries.
constexpr SlotBitSequence SlotBitSeq6x24 = ExpandSlotSeq(6, {
    {11, 9}, {10, 1}, {11, 8}, {11, 4}, {10, 7}, {11, 3}, {11, 9}, {10, 6}, {11, 8}, {11, 2},
    {10, 7}, {11, 5}, {11, 9}, {10, 0}, {11, 8}, {11, 4}, {10, 7}, {11, 3}, {11, 9}, {10, 6},
    {11, 8}, {11, 2}, {10, 7}, {11, 5}
});
constexpr SlotBitSequence SlotBitSeq3x21 = ExpandSlotSeq(3, {
    {14, 11}, {13, 5}, {14, 8}, {12, 0}, {14, 4}, {13, 10}, {14, 7}, {14, 3}, {13, 6}, {14, 9},
    {12, 2}, {14, 11}, {13, 5}, {14, 8}, {14, 1}, {13, 4}, {14, 10}, {12, 7}, {14, 3}, {13, 6},
    {14, 9}
});
// Bit 0 has no slot in this layout, so CountSequenceBits counts none for it and ShareBitWidths
// gives it width 0.
constexpr SlotBitSequence SlotBitSeq2x21 = ExpandSlotSeq(2, {
    {15, 12}, {14, 5}, {15, 11}, {13, 2}, {15, 8}, {14, 10}, {15, 6}, {15, 12}, {14, 1}, {15, 9},
    {13, 7}, {15, 5}, {14, 11}, {15, 4}, {15, 12}, {14, 8}, {15, 10}, {13, 6}, {15, 3}, {14, 9},
    {15, 7}
});
constexpr SlotBitSequence SlotBitSeq4x18 = ExpandSlotSeq(4, {
    {13, 9}, {12, 0}, {13, 6}, {11, 3}, {13, 8}, {12, 5}, {10, 2}, {13, 7}, {11, 4}, {13, 9},
    {12, 1}, {13, 6}, {11, 3}, {13, 8}, {12, 5}, {10, 2}, {13, 7}, {11, 4}
});
constexpr SlotBitSequence SlotBitSeq3x18 = ExpandSlotSeq(3, {
    {14, 12}, {13, 7}, {14, 10}, {14, 6}, {13, 9}, {14, 5}, {14, 12}, {13, 11}, {14, 8}, {14, 4},
    {13, 7}, {14, 10}, {14, 12}, {13, 3}, {14, 9}, {14, 2}, {13, 11}, {14, 8}
});
constexpr SlotBitSequence SlotBitSeq7x18 = ExpandSlotSeq(7, {
    {10, 8}, {9, 6}, {10, 2}, {10, 7}, {9, 5}, {10, 3}, {10, 8}, {9, 4}, {10, 1}, {10, 7}, {9, 6},
    {10, 2}, {10, 8}, {9, 5}, {10, 3}, {10, 7}, {9, 4}, {10, 0}
});
constexpr SlotBitSequence SlotBitSeq3x14 = ExpandSlotSeq(3, {
    {14, 11}, {13, 4}, {14, 8}, {12, 10}, {14, 5}, {13, 9}, {14, 6}, {14, 11}, {13, 1}, {14, 7},
    {12, 10}, {14, 2}, {13, 9}, {14, 3}
});
constexpr SlotBitSequence SlotBitSeq10x12 = ExpandSlotSeq(10, {
    {7, 5}, {6, 4}, {7, 2}, {7, 5}, {6, 3}, {7, 1}, {7, 5}, {6, 4}, {7, 2}, {7, 5}, {6, 3}, {7, 0}
});
constexpr SlotBitSequence SlotBitSeq8x8 = ExpandSlotSeq(8, {
    {9, 6}, {8, 3}, {9, 5}, {7, 2}, {9, 6}, {8, 1}, {9, 4}, {7, 0}
});
// Over the 8 rows bit 3 gets 4 slots, bit 2 gets 2, and bits 1 and 0 get 1 each, while bits 15 to
// 4 get 8.
constexpr SlotBitSequence SlotBitSeq13x8 = ExpandSlotSeqLastColumn(13, {
    3, 2, 3, 1, 3, 2, 3, 0
});
// Seven rows leave only 14 slots, so bits 0 to 6 have none.
constexpr SlotBitSequence SlotBitSeq2x7 = ExpandSlotSeq(2, {
    {15, 12}, {14, 7}, {15, 9}, {13, 11}, {15, 8}, {14, 11}, {15, 10}
});
// clang-format on

}  // namespace lp
