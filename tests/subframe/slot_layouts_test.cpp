// The slot layout tables: their pulse totals against the records that use them, the columns
// that open the slots and the columns that fill them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "subframe/slot/slot_layouts.h"
#include "subframe/slot/slot_mode_table.h"

namespace lp {
namespace {

// Checks the slot layout tables against the slot-mode records, matching the two by slots per row
// because the records hold no pointer to a layout. Each parameter pairs one table with its
// expected pulse total and fill bits. The tests run over the table's entries, one per slot, and
// then over the matching records, comparing pulse counts, opening columns and the bits that the
// fill columns select in each record's sequence.
struct LayoutCase {
  const SlotLayoutEntry* table;
  uint32_t slotsPerRow;
  uint32_t pulsesPerRow;
  std::set<int32_t> fillBits;  // the bits that absorb the rest of the nominal slots
};

class SlotLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SlotLayoutTest, PulseTotalIsThePulsesPerRowOfEveryRecordUsingIt) {
  const LayoutCase& c = GetParam();
  uint32_t total = 0;
  for (uint32_t k = 0; k < c.slotsPerRow; ++k) {
    EXPECT_GE(c.table[k].nPulses, 1) << "entry " << k;
    EXPECT_LE(c.table[k].nPulses, 3) << "entry " << k;
    total += static_cast<uint32_t>(c.table[k].nPulses);
  }
  EXPECT_EQ(total, c.pulsesPerRow);

  uint32_t records = 0;
  for (const SlotModeRecord& r : SlotModeTable) {
    if (r.nModeId == kSlotModeEndId) break;
    if (r.nSlotsPerRow != c.slotsPerRow) continue;
    ++records;
    EXPECT_EQ(r.nPulsesPerRow, total) << "id " << r.nModeId;
  }
  // Without a matching record the loop would compare nothing and the test would still pass.
  EXPECT_GT(records, 0u);
}

TEST_P(SlotLayoutTest, SlotZeroOpensWithColumnZeroAndEveryColumnOpensOneSlot) {
  const LayoutCase& c = GetParam();
  // Slot 0 shows column 0 (bit 15) alone for the nominal width.
  EXPECT_EQ(c.table[c.slotsPerRow - 1].nNextColumn, 0);
  EXPECT_EQ(c.table[0].nPulses, 1);
  EXPECT_EQ(c.table[0].nMode, 0);
  // As many distinct values as there are columns, each in range, means each column is used exactly
  // once: for 6 slots, the set ends as 0..5.
  std::set<int32_t> opened;
  for (uint32_t k = 0; k < c.slotsPerRow; ++k) {
    const int32_t next = c.table[k].nNextColumn;
    EXPECT_GE(next, 0) << "entry " << k;
    EXPECT_LT(next, static_cast<int32_t>(c.slotsPerRow)) << "entry " << k;
    EXPECT_TRUE(opened.insert(next).second) << "column " << next << " opens twice";
  }
}

TEST_P(SlotLayoutTest, FillColumnsHoldOneBitInEveryRowOfTheRecordsSequences) {
  const LayoutCase& c = GetParam();
  for (const SlotModeRecord& r : SlotModeTable) {
    if (r.nModeId == kSlotModeEndId) break;
    if (r.nSlotsPerRow != c.slotsPerRow) continue;
    SCOPED_TRACE("id " + std::to_string(r.nModeId));
    std::set<int32_t> fillBits;
    for (uint32_t k = 0; k < c.slotsPerRow; ++k) {
      const int32_t fill = c.table[k].nFillColumn;
      // A one-pulse slot has no fill column; every other slot names one.
      EXPECT_EQ(fill == kSlotNone, c.table[k].nPulses == 1) << "entry " << k;
      if (fill == kSlotNone) continue;
      // These two stop the test before a bad column is used as an index into the sequence.
      ASSERT_GE(fill, 0);
      ASSERT_LT(fill, static_cast<int32_t>(c.slotsPerRow));
      // Row 0 gives the reference bit, and the same column is then read one row length further on:
      // with 6 slots, column 1 of row 2 is entry 13.
      const int32_t bit = r.pBitSeq[fill];
      for (uint32_t row = 1; row < r.nRows; ++row) {
        EXPECT_EQ(r.pBitSeq[row * r.nSlotsPerRow + static_cast<uint32_t>(fill)], bit)
            << "entry " << k << " row " << row;
      }
      fillBits.insert(bit);
    }
    // Several slots may fill with the same bit, so sets are compared; a missing bit fails as well
    // as an extra one.
    EXPECT_EQ(fillBits, c.fillBits);
  }
}

const LayoutCase kLayouts[] = {
    {SlotLayout6, 6, 11, {15, 14}},       {SlotLayout7, 7, 13, {15, 14}},
    {SlotLayout8, 8, 14, {15, 14}},       {SlotLayout10, 10, 18, {15, 14}},
    {SlotLayout13, 13, 24, {15, 14, 13}},
};

INSTANTIATE_TEST_SUITE_P(Tables, SlotLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) {
                           return "Layout" + std::to_string(info.param.slotsPerRow);
                         });

}  // namespace
}  // namespace lp
