// The slot-mode table: the walk the refresh planner makes, the ids per repeat factor, what each
// record takes from its layout, and the working arrays it has to fit.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/slot_records.h"
#include "subframe/slot/slot_bit_seq.h"
#include "subframe/slot/slot_mode_table.h"
#include "subframe/slot/slot_pulse_callbacks.h"

namespace lp {
namespace {

// Walks the table from its first record up to the end record, never past the array.
std::vector<const SlotModeRecord*> WalkSlotModes() {
  std::vector<const SlotModeRecord*> rows;
  for (const SlotModeRecord& r : SlotModeTable) {
    if (r.nModeId == kSlotModeEndId) break;
    // Stores addresses of the table's own records, so the pointers stay valid after the return.
    rows.push_back(&r);
  }
  return rows;
}

TEST(SlotModeTable, WalkStopsAtId95After86RecordsFromId0ToId94) {
  const auto rows = WalkSlotModes();
  // Stops on a wrong count, since front and back below need a list that is not empty.
  ASSERT_EQ(rows.size(), kSlotModeCount);

  const SlotModeRecord& first = *rows.front();
  EXPECT_EQ(first.nModeId, 0u);
  EXPECT_EQ(first.nSlotsPerRow, 2u);
  EXPECT_EQ(first.nRows, 36u);
  EXPECT_EQ(first.nRepeat, 1u);

  const SlotModeRecord& last = *rows.back();
  EXPECT_EQ(last.nModeId, 94u);
  EXPECT_EQ(last.nSlotsPerRow, 13u);
  EXPECT_EQ(last.nRows, 8u);
  EXPECT_EQ(last.nRepeat, 8u);

  // The end record sits directly behind the counted ones. Its counts are zero and its pointers
  // null, so a reader has to test the id before it divides by a count or calls the callback.
  const SlotModeRecord& end = SlotModeTable[kSlotModeCount];
  EXPECT_EQ(end.nModeId, 95u);
  EXPECT_EQ(std::tie(end.nSlotsPerRow, end.nPulsesPerRow, end.nRows, end.nRepeat, end.nCtrl1,
                     end.nCtrl2, end.nCtrl3, end.nCtrl4),
            std::make_tuple(0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u));
  EXPECT_EQ(end.pBitSeq, nullptr);
  EXPECT_EQ(end.pfnBuildPulses, nullptr);
}

TEST(SlotModeTable, IdsRiseThroughTheTableAndLeaveOutExactlyTheNineUnusedIds) {
  // Starts with ids 0 to 94 and strikes out each one found: 95 ids less 86 records leaves nine.
  std::set<uint32_t> unused;
  for (uint32_t id = 0; id < kSlotModeEndId; ++id) unused.insert(id);
  uint32_t previous = 0;
  // The first id is 0, the same as the initial previous value, so the strict comparison has to
  // start with the second record.
  bool firstRow = true;
  for (const SlotModeRecord* r : WalkSlotModes()) {
    if (!firstRow) {
      EXPECT_GT(r->nModeId, previous);
    }
    firstRow = false;
    previous = r->nModeId;
    unused.erase(r->nModeId);
  }
  EXPECT_EQ(unused, (std::set<uint32_t>{13, 18, 30, 45, 60, 70, 77, 84, 91}));
}

TEST(SlotModeTable, RecordsComeInBlocksOfOneRepeatFactor) {
  std::map<uint32_t, std::pair<uint32_t, uint32_t>> idRangeByRepeat;
  // Starting from 1 also rejects a factor of 0 on the first record. As the factor may never fall,
  // records with equal factors are bound to be adjacent.
  uint32_t previousRepeat = 1;
  for (const SlotModeRecord* r : WalkSlotModes()) {
    EXPECT_GE(r->nRepeat, previousRepeat) << "id " << r->nModeId;
    previousRepeat = r->nRepeat;
    // The first record of a factor sets both ends of its id range, and later ones move only the
    // upper end. This relies on ids rising through the table.
    auto [it, inserted] = idRangeByRepeat.try_emplace(r->nRepeat, r->nModeId, r->nModeId);
    if (!inserted) it->second.second = r->nModeId;
  }
  // Eight different factors with 1 as the lowest and 8 as the highest mean that each factor from 1
  // to 8 occurs.
  ASSERT_EQ(idRangeByRepeat.size(), 8u);
  EXPECT_EQ(idRangeByRepeat.begin()->first, 1u);
  EXPECT_EQ(idRangeByRepeat.rbegin()->first, 8u);
  EXPECT_EQ(idRangeByRepeat[1], std::make_pair(0u, 17u));
  // The second block starts at 19 because id 18 is unused.
  EXPECT_EQ(idRangeByRepeat[2], std::make_pair(19u, 33u));
}

// Records of one layout (C x R) agree in every field but the id and the repeat factor.
TEST(SlotModeTable, SeventeenLayoutsEachFixingEveryFieldButIdAndRepeat) {
  std::map<std::pair<uint32_t, uint32_t>, const SlotModeRecord*> byLayout;
  std::set<const int32_t*> sequences;
  for (const SlotModeRecord* r : WalkSlotModes()) {
    SCOPED_TRACE("id " + std::to_string(r->nModeId));
    sequences.insert(r->pBitSeq);
    // The first record with a given slot and row count becomes the reference, and later records of
    // that layout are compared with it.
    auto [it, inserted] = byLayout.try_emplace({r->nSlotsPerRow, r->nRows}, r);
    if (inserted) continue;
    const SlotModeRecord& l = *it->second;
    EXPECT_EQ(std::tie(r->nPulsesPerRow, r->nCtrl1, r->nCtrl2, r->nCtrl3, r->nCtrl4),
              std::tie(l.nPulsesPerRow, l.nCtrl1, l.nCtrl2, l.nCtrl3, l.nCtrl4));
    EXPECT_EQ(r->pBitSeq, l.pBitSeq);
    EXPECT_EQ(r->pfnBuildPulses, l.pfnBuildPulses);
    EXPECT_NE(r->nRepeat, l.nRepeat);
  }
  EXPECT_EQ(byLayout.size(), 17u);
  // With one sequence per layout checked above, 17 layouts and 17 distinct pointers mean that no
  // two layouts share a sequence.
  EXPECT_EQ(sequences.size(), 17u);
}

TEST(SlotModeTable, EveryRecordStaysInsideTheRangesItsReadersDependOn) {
  for (const SlotModeRecord* r : WalkSlotModes()) {
    SCOPED_TRACE("id " + std::to_string(r->nModeId));
    EXPECT_GE(r->nSlotsPerRow, 2u);
    EXPECT_LE(r->nSlotsPerRow, 13u);
    EXPECT_GE(r->nRows, 7u);  // the pulse callbacks divide by R and C
    EXPECT_GE(r->nRepeat, 1u);
    EXPECT_LE(r->nRepeat, 8u);
    EXPECT_GE(r->nCtrl3, 1u);
    EXPECT_LE(r->nCtrl3, 2u);
    EXPECT_GE(r->nCtrl4, 1u);
    EXPECT_LE(r->nCtrl4, 3u);
    EXPECT_NE(r->pBitSeq, nullptr);
    EXPECT_NE(r->pfnBuildPulses, nullptr);
    // The slots, the pulse lists and the sequence hold a whole frame of the record.
    EXPECT_LE(r->nRows * r->nSlotsPerRow, kSlotPulseSlots);
    EXPECT_LE(r->nRows * r->nSlotsPerRow, kSlotBitSeqLen);
    // The flattened lists take one entry per pulse, not per slot, so they need more room: 13 slots
    // by 8 rows is 104 slots but 24 x 8 = 192 pulses.
    EXPECT_LE(r->nRows * r->nPulsesPerRow, kSlotPulseListLen);
  }
}

// What a slot count alone decides: the pulse total and the callback are the same whatever the row
// count or repeat factor.
struct SlotFamily {
  uint32_t slotsPerRow;
  uint32_t pulsesPerRow;
  SlotPulseCallback callback;
};

class SlotFamilyTest : public ::testing::TestWithParam<SlotFamily> {};

TEST_P(SlotFamilyTest, RecordsWithThisManySlotsHaveItsPulseTotalAndCallback) {
  const SlotFamily& f = GetParam();
  uint32_t records = 0;
  for (const SlotModeRecord* r : WalkSlotModes()) {
    if (r->nSlotsPerRow != f.slotsPerRow) continue;
    ++records;
    EXPECT_EQ(r->nPulsesPerRow, f.pulsesPerRow) << "id " << r->nModeId;
    EXPECT_EQ(r->pfnBuildPulses, f.callback) << "id " << r->nModeId;
  }
  // A family without records would otherwise pass with nothing compared.
  EXPECT_GT(records, 0u);
}

// Serves both as the test parameters and as the list of known slot counts in the last test, so a
// record with a new slot count needs an entry here.
const SlotFamily kSlotFamilies[] = {
    {2, 4, BuildSlotPulses2},  {3, 6, BuildSlotPulses3},    {4, 8, BuildSlotPulses4},
    {5, 9, BuildSlotPulses5},  {6, 11, BuildSlotPulses6},   {7, 13, BuildSlotPulses7},
    {8, 14, BuildSlotPulses8}, {10, 18, BuildSlotPulses10}, {13, 24, BuildSlotPulses13},
};

INSTANTIATE_TEST_SUITE_P(Layouts, SlotFamilyTest, ::testing::ValuesIn(kSlotFamilies),
                         [](const auto& info) {
                           // Test names must be unique within the suite, which holds because no
                           // slot count appears twice in the list.
                           return std::to_string(info.param.slotsPerRow) + "Slots";
                         });

// The family tests skip records with other slot counts, so a record with, say, 9 slots would go
// unnoticed there and is caught here.
TEST(SlotModeTable, NoRecordHasASlotCountOutsideTheFamilies) {
  for (const SlotModeRecord* r : WalkSlotModes()) {
    bool known = false;
    for (const SlotFamily& f : kSlotFamilies) known = known || f.slotsPerRow == r->nSlotsPerRow;
    EXPECT_TRUE(known) << "id " << r->nModeId;
  }
}

}  // namespace
}  // namespace lp
