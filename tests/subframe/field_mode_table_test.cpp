// The field-mode table: the walk the refresh planner makes, the shape of every bit sequence
// and the facts the schedule builder relies on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/field_schedule.h"
#include "subframe/field/field_mode_table.h"

namespace lp {
namespace {

// Walks the table from its first record up to the end record, never past the array.
std::vector<const FieldModeRecord*> WalkFieldModes() {
  std::vector<const FieldModeRecord*> rows;
  for (const FieldModeRecord& r : m_FieldModeTable) {
    // Stopping at the end id keeps that record, whose sequence pointer is null, out of the loops
    // that read pBitSeq.
    if (r.nModeId == kFieldModeEndId) break;
    rows.push_back(&r);
  }
  return rows;
}

uint32_t Entries(const FieldModeRecord& r) { return r.nBitsPerGroup * r.nGroups; }

// The set folds repeated bits together, so count(bit) is 1 or 0 however often a bit is shown.
std::set<int32_t> BitsShown(const FieldModeRecord& r) {
  return std::set<int32_t>(r.pBitSeq, r.pBitSeq + Entries(r));
}

TEST(FieldModeTable, WalkStopsAtTheEndRecordAfter41RecordsWhoseIdsAreTheirRows) {
  const auto rows = WalkFieldModes();
  // Fatal on purpose: the end record is read below at index kFieldModeCount, right after the last
  // walked row.
  ASSERT_EQ(rows.size(), kFieldModeCount);
  for (uint32_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->nModeId, i);

  const FieldModeRecord& end = m_FieldModeTable[kFieldModeCount];
  EXPECT_EQ(end.nModeId, 41u);
  EXPECT_EQ(end.nBitsPerGroup, 0u);
  EXPECT_EQ(end.nGroups, 0u);
  EXPECT_EQ(end.pBitSeq, nullptr);
}

TEST(FieldModeTable, EveryGroupOpensCountingDownFrom15AndTheSequenceEndsInZeros) {
  for (const FieldModeRecord* r : WalkFieldModes()) {
    SCOPED_TRACE("record " + std::to_string(r->nModeId));
    const uint32_t h = r->nBitsPerGroup;
    ASSERT_NE(r->pBitSeq, nullptr);
    ASSERT_GE(h, 2u);
    ASSERT_LE(h, 16u);
    ASSERT_GE(r->nGroups, 1u);
    // Checked before the loops below, which index pBitSeq up to this product.
    ASSERT_LE(Entries(*r), kFieldBitSeqLen);
    for (uint32_t g = 0; g < r->nGroups; ++g) {
      for (uint32_t k = 0; k < h; ++k) {
        const int32_t bit = r->pBitSeq[g * h + k];
        EXPECT_GE(bit, 0);
        EXPECT_LE(bit, 15);
        // The last two entries of a group are free within 0 to 15. With h = 5, entries 0 to 2 must
        // be 15, 14, 13; with h = 2 nothing is fixed here, hence the separate check below.
        if (k + 2 < h) {
          EXPECT_EQ(bit, 15 - static_cast<int32_t>(k)) << "group " << g;
        }
      }
      // With two entries a group may open with bit 14 as well.
      if (h == 2) {
        EXPECT_GE(r->pBitSeq[g * h], 14) << "group " << g;
      }
    }
    for (uint32_t i = Entries(*r); i < kFieldBitSeqLen; ++i) ASSERT_EQ(r->pBitSeq[i], 0);
  }
}

TEST(FieldModeTable, EveryRecordShowsEveryBitExceptRecord39WhichNeverShowsBit0) {
  for (const FieldModeRecord* r : WalkFieldModes()) {
    SCOPED_TRACE("record " + std::to_string(r->nModeId));
    const std::set<int32_t> shown = BitsShown(*r);
    for (int32_t bit = 0; bit < 16; ++bit) {
      const bool expected = !(r->nModeId == 39 && bit == 0);
      EXPECT_EQ(shown.count(bit) == 1, expected) << "bit " << bit;
    }
  }
}

TEST(FieldModeTable, TheLongestSequenceIsRecord19WithinTheScheduleSlots) {
  const FieldModeRecord* longest = nullptr;
  for (const FieldModeRecord* r : WalkFieldModes()) {
    // The strict comparison keeps the earlier record on a tie, so 19 is the first record to reach
    // 224 entries.
    if (longest == nullptr || Entries(*r) > Entries(*longest)) longest = r;
  }
  ASSERT_NE(longest, nullptr);
  EXPECT_EQ(longest->nModeId, 19u);
  EXPECT_EQ(Entries(*longest), 224u);
  EXPECT_LE(Entries(*longest), kFieldSlotCount);
}

TEST(FieldModeTable, OnlyIds24To31And33To37HaveGroupSizesThePlannerNeverOffers) {
  const std::set<uint32_t> offered = {2, 3, 4, 5, 6, 7, 8, 13};
  std::set<uint32_t> neverOffered;
  for (const FieldModeRecord* r : WalkFieldModes()) {
    if (offered.count(r->nBitsPerGroup) == 0) neverOffered.insert(r->nModeId);
  }
  // Id 32 is missing from this run because its group size is among the offered ones.
  EXPECT_EQ(neverOffered, (std::set<uint32_t>{24, 25, 26, 27, 28, 29, 30, 31, 33, 34, 35, 36, 37}));
}

struct SequenceStart {
  // Serves both as the row index and as the nModeId expected there.
  uint32_t id;
  std::vector<int32_t> first;
};

class FieldSequenceStartTest : public ::testing::TestWithParam<SequenceStart> {};

TEST_P(FieldSequenceStartTest, BeginsAsGiven) {
  const SequenceStart& c = GetParam();
  const FieldModeRecord& r = m_FieldModeTable[c.id];
  ASSERT_EQ(r.nModeId, c.id);
  // Keeps the copy below inside the record's own entries, so padding zeros cannot pass as
  // sequence.
  ASSERT_GE(Entries(r), c.first.size());
  const std::vector<int32_t> got(r.pBitSeq, r.pBitSeq + c.first.size());
  EXPECT_EQ(got, c.first);
}

// Each list runs past the first group. Record 8 gives 15 14 13 12 9, then 15 14 13 11 7, where
// only the two free entries differ. Record 38 gives the pairs 15 12, 14 13 and 15 8, the second
// opening with bit 14.
const SequenceStart kSequenceStarts[] = {
    {8, {15, 14, 13, 12, 9, 15, 14, 13, 11, 7}},  // h = 5
    {38, {15, 12, 14, 13, 15, 8}},                // h = 2
};

// The id forms the test name, and names must be unique, so list a record only once.
INSTANTIATE_TEST_SUITE_P(Examples, FieldSequenceStartTest, ::testing::ValuesIn(kSequenceStarts),
                         [](const auto& info) { return "Record" + std::to_string(info.param.id); });

}  // namespace
}  // namespace lp
