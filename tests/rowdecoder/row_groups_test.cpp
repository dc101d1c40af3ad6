// The row-group builders: the odd-row walk over several scan counts, the shift of the last
// groups when fewer than three exist, the row counts and rows of the groups by row mode, and
// the bounds on row modes and group counts.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/image.h"
#include "params/timing.h"
#include "rowdecoder/row_chip_regs_9936.h"
#include "rowdecoder/row_groups.h"

namespace lp {
namespace {

using Slots = std::array<int32_t, 4>;

// Descending rows, quarters tagged 3, 2, 0, 1, no pad-mode walk.
RowGroupInputs Inputs(int32_t scans) {
  RowGroupInputs in{};
  in.scans = scans;
  return in;
}

std::vector<Slots> SlotsOf(const std::vector<RowGroupRecord>& groups) {
  std::vector<Slots> out;
  for (const RowGroupRecord& g : groups)
    out.push_back({g.slots[0], g.slots[1], g.slots[2], g.slots[3]});
  return out;
}

// The walk's values in the order it fills the slots (0, 1, 2, 3 with the quarters in order).
struct WalkCase {
  const char* name;
  int32_t scans;
  uint32_t totalLine;
  std::vector<int32_t> values;
};

class OddRowWalkTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(OddRowWalkTest, ValuesCarryAcrossGroups) {
  const WalkCase& c = GetParam();
  ZQ9737ADDR = 198;
  m_nTotalLine = c.totalLine;
  RowGroupInputs in = Inputs(c.scans);
  in.padBit1 = true;
  in.quartersInOrder = true;
  std::vector<int32_t> values;
  for (const RowGroupRecord& g : BuildEightRowGroups(in, kEightRows9936)) {
    values.insert(values.end(), std::begin(g.slots), std::end(g.slots));
  }
  EXPECT_EQ(values, c.values);
}

const WalkCase kWalkCases[] = {
    {"Scan16", 16, 24, {3, 7, 11, 15, 13, 9, 5, 1, 3, 7, 11, 15}},
    {"Scan8", 8, 16, {3, 7, 5, 1, 3, 7, 5, 1}},
    {"Scan9StepsPastTheTop", 9, 16, {3, 7, 9, 5, 1, 3, 7, 9}},
    {"Scan4", 4, 8, {3, 1, 3, 1}},
    {"Scan2KeepsFalling", 2, 16, {1, -3, -7, -11, -15, -19, -23, -27}},
    {"Scan1KeepsFalling", 1, 8, {1, -3, -7, -11}},
};

INSTANTIATE_TEST_SUITE_P(Scans, OddRowWalkTest, ::testing::ValuesIn(kWalkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The walk belongs to the 9936 variant: without it the pad-mode bit changes nothing.
TEST(EightRowGroups, PadBitWithoutTheWalkKeepsTheQuarterRule) {
  ZQ9737ADDR = 198;
  m_nTotalLine = 16;
  RowGroupInputs in = Inputs(16);
  in.padBit1 = true;
  const EightRowVariant noWalk = {0, RowLastGroupsShift::kNone, false};
  EXPECT_EQ(SlotsOf(BuildEightRowGroups(in, noWalk)),
            (std::vector<Slots>{{11, 9, 13, 15}, {3, 1, 5, 7}}));
}

// With two groups the last is shifted back by 3 and the one before by 2; one group by 3.
TEST(EightRowGroups, FewerThanThreeGroupsShiftOnlyThoseThatExist) {
  ZQ9737ADDR = 198;
  RowGroupInputs in = Inputs(16);
  in.flagBit0 = true;
  in.blueBit0 = true;
  m_nTotalLine = 16;
  const auto two = BuildEightRowGroups(in, kEightRows9936);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(std::vector<int32_t>(two[0].rows, two[0].rows + 8),
            (std::vector<int32_t>{14, 15, 0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(SlotsOf(two), (std::vector<Slots>{{3, 5, 1, 15}, {10, 12, 8, 6}}));
  m_nTotalLine = 8;
  const auto one = BuildEightRowGroups(in, kEightRows9936);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].rows[0], 13);
}

TEST(EightRowGroups, QuarterTagsOfEveryRow) {
  ZQ9737ADDR = 198;
  m_nTotalLine = 8;
  RowGroupInputs in = Inputs(16);
  const auto tagged = BuildEightRowGroups(in, kEightRows9936);
  EXPECT_EQ(std::vector<int32_t>(tagged[0].quarterTags, tagged[0].quarterTags + 8),
            (std::vector<int32_t>{3, 3, 2, 2, 0, 0, 1, 1}));
  EXPECT_EQ(tagged[0].kind, kRowKindEightRows);
  in.quartersInOrder = true;
  const auto ordered = BuildEightRowGroups(in, kEightRows9936);
  EXPECT_EQ(std::vector<int32_t>(ordered[0].quarterTags, ordered[0].quarterTags + 8),
            (std::vector<int32_t>{0, 0, 1, 1, 2, 2, 3, 3}));
}

// Row counts and the first and last rows of each group by row mode.
struct ByRowModeCase {
  const char* name;
  int32_t scans, rowMode;
  uint32_t totalLine;
  bool flagBit0, startScan3One;
  std::vector<int32_t> counts;
  std::vector<std::array<int32_t, 2>> firstLast;
};

class ByRowModeGroupsTest : public ::testing::TestWithParam<ByRowModeCase> {};

TEST_P(ByRowModeGroupsTest, CountsAndRows) {
  const ByRowModeCase& c = GetParam();
  ZQ9737ADDR = 198;
  m_nTotalLine = c.totalLine;
  RowGroupInputs in = Inputs(c.scans);
  in.rowMode = c.rowMode;
  in.flagBit0 = c.flagBit0;
  in.startScan3One = c.startScan3One;
  std::vector<int32_t> counts;
  std::vector<std::array<int32_t, 2>> firstLast;
  for (const RowGroupRecord& g : BuildByRowModeGroups(in, kByRowMode9936)) {
    EXPECT_EQ(g.kind, kRowKindByRowMode);
    counts.push_back(g.rowCount);
    firstLast.push_back({RowGroupRow(g, 0), RowGroupRow(g, g.rowCount - 1)});
  }
  EXPECT_EQ(counts, c.counts);
  EXPECT_EQ(firstLast, c.firstLast);
}

const ByRowModeCase kByRowModeCases[] = {
    {"BalancedSpareRows", 32, 0, 30, false, false, {15, 15}, {{{31, 17}, {16, 2}}}},
    // 45 lines in groups of 8: 6 groups, 3 spare, the first three one row shorter.
    {"SpareRowsOnTheFirstGroups",
     64,
     1,
     45,
     false,
     false,
     {7, 7, 7, 8, 8, 8},
     {{{63, 57}, {56, 50}, {49, 43}, {42, 35}, {34, 27}, {26, 19}}}},
    {"FirstShortAscending", 32, 0, 30, false, true, {14, 16}, {{{0, 13}, {14, 29}}}},
    {"AscendingByFlagBitBalanced", 32, 0, 30, true, false, {15, 15}, {{{0, 14}, {15, 29}}}},
    {"RowsWrapAtTheScanCount", 8, 2, 12, true, false, {4, 4, 4}, {{{0, 3}, {4, 7}, {0, 3}}}},
    {"RowMode3", 32, 3, 5, false, false, {1, 2, 2}, {{{31, 31}, {30, 29}, {28, 27}}}},
    // A row mode that leaves no row per group builds no group.
    {"RowMode5NoGroups", 32, 5, 30, false, false, {}, {}},
    {"HugeRowModeNoGroups", 32, 2000, 30, false, false, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Groups, ByRowModeGroupsTest, ::testing::ValuesIn(kByRowModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A negative row mode asks for more rows than a record holds: each group keeps 16.
TEST(ByRowModeGroups, RowCountsHeldToTheRecord) {
  ZQ9737ADDR = 198;
  m_nTotalLine = 64;
  RowGroupInputs in = Inputs(32);
  in.rowMode = -1;
  const auto groups = BuildByRowModeGroups(in, kByRowMode9936);
  ASSERT_EQ(groups.size(), 2u);
  for (const RowGroupRecord& g : groups) EXPECT_EQ(g.rowCount, kRowGroupMaxRows);
}

// The fixed values of mode 8 by scan count.
TEST(FixedRowGroups, SlotValuesByScanCount) {
  ZQ9737ADDR = 198;
  m_nTotalLine = 8;
  const std::pair<int32_t, Slots> cases[] = {{1, {0, 0, 0, 0}},
                                             {4, {1, 3, 1, 3}},
                                             {7, {1, 3, 5, 0}},
                                             {8, {7, 5, 3, 1}},
                                             {64, {7, 5, 3, 1}}};
  for (const auto& [scans, want] : cases) {
    const auto groups = BuildFixedRowGroups(Inputs(scans));
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(SlotsOf(groups)[0], want) << scans;
    EXPECT_EQ(groups[0].kind, kRowKindFixed);
  }
}

}  // namespace
}  // namespace lp
