// The 9931 mode tables: row counts and end rows, the fields every row shares, the per-group
// geometry, the exceptions by mode id, and the form of the bit-order, code and test-code data.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/mode_record_9931.h"
#include "engines/bit_weights_9931.h"
#include "engines/pulses_9931.h"
#include "engines/state.h"
#include "engines/test_codes_9931.h"

namespace lp {
namespace {

// Checks the two 9931 mode tables as data; no pulses are built here. Selectable cuts a table
// before its end row, and FindRow and IdsWhere work on that part, so the end row cannot turn up in
// their results. Tests meant for both tables run once per entry of kTables. Many of the others
// collect the mode ids that have some property and compare them with a fixed set, which fails on
// an extra row as well as on a missing one. The last tests cover the code lists and test codes
// that rows point to.
struct TableCase {
  const char* name;
  std::span<const ModeRecord9931> table;
  size_t rows;  // rows before the end row
};

// The spans include the end row, so their sizes are 4 and 61, one above the row counts given here.
const TableCase kTables[] = {
    {"Alias13", kModeTable9931Alias13, 3},
    {"Main", kModeTable9931, 60},
};

// The rows a planner can select: those before the first row of id 67.
std::span<const ModeRecord9931> Selectable(std::span<const ModeRecord9931> table) {
  size_t n = 0;
  while (n < table.size() && table[n].nModeId != kModeTableEnd9931) ++n;
  return table.first(n);
}

// Returns a pointer into the table itself, or null when no selectable row has the id; the end id
// 67 is therefore never found.
const ModeRecord9931* FindRow(std::span<const ModeRecord9931> table, uint32_t id) {
  for (const ModeRecord9931& r : Selectable(table)) {
    if (r.nModeId == id) return &r;
  }
  return nullptr;
}

// The set drops repeated ids, so its size equals a row count only while ids are unique, which the
// end-row test checks.
std::set<uint32_t> IdsWhere(std::span<const ModeRecord9931> table,
                            bool (*pred)(const ModeRecord9931&)) {
  std::set<uint32_t> ids;
  for (const ModeRecord9931& r : Selectable(table)) {
    if (pred(r)) ids.insert(r.nModeId);
  }
  return ids;
}

class ModeTable9931Test : public ::testing::TestWithParam<TableCase> {};

TEST_P(ModeTable9931Test, EndsWithTheRowOfId67AfterItsRows) {
  const TableCase& c = GetParam();
  EXPECT_EQ(Selectable(c.table).size(), c.rows);
  ASSERT_EQ(c.table.size(), c.rows + 1);
  EXPECT_EQ(c.table.back().nModeId, kModeTableEnd9931);
  std::set<uint32_t> ids;
  for (const ModeRecord9931& r : Selectable(c.table)) {
    EXPECT_LT(r.nModeId, kModeTableEnd9931);
    EXPECT_TRUE(ids.insert(r.nModeId).second) << "id " << r.nModeId << " twice";
  }
}

TEST_P(ModeTable9931Test, EveryRowHasTheSharedFields) {
  for (const ModeRecord9931& r : Selectable(GetParam().table)) {
    SCOPED_TRACE("mode id " + std::to_string(r.nModeId));
    EXPECT_NE(r.pfnBuildPulses, nullptr);
    EXPECT_NE(r.pBitOrder, nullptr);
    EXPECT_EQ(r.pWork, &m_OeWork9931);
    EXPECT_LE(r.nMode, 1u);
    EXPECT_EQ(r.nScanMin, 1);
    EXPECT_EQ(r.nRepeat, 1);
    EXPECT_EQ(r.nHalfBits, 1);
    EXPECT_EQ(r.nReserved, 1);
    EXPECT_EQ(r.nReservedTableLen, 64);
    EXPECT_EQ(r.nCodeBits, 16);
    EXPECT_EQ(r.nHalfSubFrames, r.nSubFrames / 2);
    EXPECT_EQ(r.nRefreshFields, r.nModeId == 30 ? 60 : r.nSubFrames);
    EXPECT_LE(r.nSubFrames, 128);
    // The rows share m_OeWork9931, whose slot widths are laid out sub-frame after sub-frame, so
    // the product has to fit that one array.
    EXPECT_LE(r.nSubFrames * r.nSlots, kSlotWidths9931);
    EXPECT_GE(r.nScanMax, r.nScanMaxOpen);
  }
}

TEST_P(ModeTable9931Test, CallbacksByModeId) {
  const auto table = GetParam().table;
  const auto ex2 = IdsWhere(
      table, [](const ModeRecord9931& r) { return r.pfnBuildPulses == &BuildModePulses9931Ex2; });
  const auto fixedB = IdsWhere(
      table, [](const ModeRecord9931& r) { return r.pfnBuildPulses == &BuildModePulses9931B; });
  const auto general = IdsWhere(
      table, [](const ModeRecord9931& r) { return r.pfnBuildPulses == &BuildModePulses9931; });
  // The four ids are looked up first because the tables differ: the Alias13 table has none of
  // them, so its expected set is empty.
  std::set<uint32_t> expectEx2;
  for (uint32_t id : {52u, 53u, 64u, 65u}) {
    if (FindRow(table, id) != nullptr) expectEx2.insert(id);
  }
  EXPECT_EQ(ex2, expectEx2);
  EXPECT_EQ(fixedB, std::set<uint32_t>{66});
  // With unique ids the three sets cannot overlap, so sizes that add up to the row count mean each
  // row uses one of these three callbacks. For Alias13 that is 2 + 0 + 1 = 3.
  EXPECT_EQ(general.size() + ex2.size() + fixedB.size(), Selectable(table).size());
}

TEST_P(ModeTable9931Test, BitOrderListsHaveTheirForm) {
  for (const ModeRecord9931& r : Selectable(GetParam().table)) {
    SCOPED_TRACE("mode id " + std::to_string(r.nModeId));
    const int32_t h = r.nHighBits;
    const int32_t half = 15 - h;
    const int32_t* l = r.pBitOrder;
    // The list opens with the high bits from 15 down, followed by the highest low bit: for H = 2
    // it begins 15, 14, 13. After that come the entries of the odd sub-frames, where -1 means no
    // bit.
    for (int32_t i = 0; i < h; ++i) EXPECT_EQ(l[i], 15 - i);
    EXPECT_EQ(l[h], half);
    const int32_t odd = r.nSubFrames / 2;
    EXPECT_EQ(l[h + odd], -1) << "last odd sub-frame carries a bit";
    std::vector<int32_t> count(16, 0);
    int32_t gaps = 0;
    for (int32_t i = 1; i <= odd; ++i) {
      const int32_t bit = l[h + i];
      ASSERT_GE(bit, -1);
      ASSERT_LT(bit, half);
      if (bit >= 0) ++count[bit];
      // The last odd sub-frame is -1 in each list, so only an earlier -1 counts as a gap.
      if (bit < 0 && i < odd) ++gaps;
    }
    const bool gapped = r.nModeId == 12 || r.nModeId == 19 || r.nModeId == 23;
    EXPECT_EQ(gaps > 0, gapped);
    // A lower bit is never carried by more sub-frames than the bit above it.
    for (int32_t b = half - 1; b > 0; --b) EXPECT_LE(count[b - 1], count[b]) << "bit " << b - 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, ModeTable9931Test, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.name); });

// The second table, grouped by the number of high bits.
struct GroupCase {
  int32_t highBits;
  size_t rows;
  int32_t slots;
  int32_t scanMax;
  int32_t scanMaxOpen;
};

TEST(ModeTable9931, MainTableGroupsByHighBits) {
  // The row counts add up to the 60 of the main table. Slots are 2^H up to H = 4, but 29 instead
  // of 32 for H = 5, and mode ids 64 to 66 deviate from their group.
  const GroupCase groups[] = {
      {2, 23, 4, 64, 54}, {3, 12, 8, 46, 41}, {4, 12, 16, 37, 33}, {5, 13, 29, 30, 28}};
  const auto rows = Selectable(kModeTable9931);
  int32_t previousH = 0;
  for (const GroupCase& g : groups) {
    SCOPED_TRACE("H = " + std::to_string(g.highBits));
    size_t n = 0;
    for (const ModeRecord9931& r : rows) {
      if (r.nHighBits != g.highBits) continue;
      ++n;
      int32_t slots = g.slots;
      if (r.nModeId == 64) slots = 28;
      if (r.nModeId == 65) slots = 27;
      if (r.nModeId == 66) slots = 30;
      EXPECT_EQ(r.nSlots, slots) << "mode id " << r.nModeId;
      EXPECT_EQ(r.nScanMax, g.scanMax);
      EXPECT_EQ(r.nScanMaxOpen, g.scanMaxOpen);
    }
    EXPECT_EQ(n, g.rows);
    previousH = g.highBits;
  }
  EXPECT_EQ(previousH, 5);
  // The rows are grouped: H never decreases along the table.
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return a.nHighBits < b.nHighBits;
  }));
}

TEST(ModeTable9931, Alias13TableRows) {
  const auto rows = Selectable(kModeTable9931Alias13);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].nModeId, 0u);
  EXPECT_EQ(rows[1].nModeId, 66u);
  EXPECT_EQ(rows[2].nModeId, 57u);
  EXPECT_EQ(rows[0].nScanMax, 16);
  EXPECT_EQ(rows[0].nScanMaxOpen, 16);
  EXPECT_EQ(rows[1].nSlots, 30);
  EXPECT_EQ(rows[2].nSlots, 29);
  // The same modes as in the main table, apart from the scan limits of mode id 0.
  for (const ModeRecord9931& r : rows) {
    const ModeRecord9931* main = FindRow(kModeTable9931, r.nModeId);
    ASSERT_NE(main, nullptr);
    // Comparing pointers demands that both tables use the same list, not merely an equal copy.
    EXPECT_EQ(r.pBitOrder, main->pBitOrder);
    EXPECT_EQ(r.pfnBuildPulses, main->pfnBuildPulses);
    EXPECT_EQ(r.nSubFrames, main->nSubFrames);
    EXPECT_EQ(r.nMode, main->nMode);
  }
}

TEST(ModeTable9931, FamilyFieldsByModeId) {
  const auto table = std::span<const ModeRecord9931>(kModeTable9931);
  EXPECT_EQ(
      IdsWhere(table,
               [](const ModeRecord9931& r) { return r.nWord20Low == 2 && r.nWord20High == 3; }),
      (std::set<uint32_t>{12, 19, 23}));
  // Together with the check above, this leaves two possibilities for a selectable row: the pair 2
  // and 3, or the pair 0 and 0. The three ids are the ones whose bit-order lists have gaps.
  EXPECT_EQ(
      IdsWhere(table,
               [](const ModeRecord9931& r) { return r.nWord20Low != 0 || r.nWord20High != 0; }),
      (std::set<uint32_t>{12, 19, 23}));
  EXPECT_EQ(IdsWhere(table, [](const ModeRecord9931& r) { return r.nVariant == 1; }),
            (std::set<uint32_t>{12, 19, 23, 37, 52}));
  EXPECT_EQ(IdsWhere(table, [](const ModeRecord9931& r) { return r.nVariant == 2; }),
            std::set<uint32_t>{53});
  EXPECT_EQ(IdsWhere(table, [](const ModeRecord9931& r) { return r.nVariant > 2; }),
            std::set<uint32_t>{});
}

TEST(ModeTable9931, FixedWeightsByModeId) {
  const auto table = std::span<const ModeRecord9931>(kModeTable9931);
  EXPECT_EQ(IdsWhere(table, [](const ModeRecord9931& r) { return r.pBitWeights != nullptr; }),
            (std::set<uint32_t>{4, 5, 7, 8, 11, 12, 16, 30, 31, 35}));
  EXPECT_EQ(FindRow(table, 30)->pBitWeights, FindRow(table, 31)->pBitWeights);
  for (const ModeRecord9931& r : Selectable(table)) {
    if (r.pBitWeights != nullptr) {
      // The weights are read at index nCodeBits, which is 16 in these rows, so each array needs at
      // least 17 entries.
      EXPECT_GT(r.pBitWeights[r.nCodeBits], 0) << "mode id " << r.nModeId;
    }
  }
}

TEST(ModeTable9931, CodeListsHaveTheirLengthsAndForm) {
  struct ListCase {
    uint32_t id;
    int32_t len;
  };
  const ListCase lists[] = {{4, 1040}, {5, 576},  {7, 1023}, {8, 540},
                            {11, 980}, {12, 980}, {16, 489}};
  const auto table = std::span<const ModeRecord9931>(kModeTable9931);
  std::set<uint32_t> withList;
  for (const ListCase& c : lists) {
    SCOPED_TRACE("mode id " + std::to_string(c.id));
    const ModeRecord9931& r = *FindRow(table, c.id);
    withList.insert(c.id);
    ASSERT_NE(r.pCodeList, nullptr);
    ASSERT_EQ(r.nCodeListLen, c.len);
    const std::vector<uint32_t> list(r.pCodeList, r.pCodeList + r.nCodeListLen);
    EXPECT_EQ(std::vector<uint32_t>(list.begin(), list.begin() + 9),
              (std::vector<uint32_t>{0, 1, 2, 4, 8, 17, 18, 20, 24}));
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    EXPECT_EQ(std::adjacent_find(list.begin(), list.end()), list.end()) << "code listed twice";
    // Codes must fit in the 16 - H low bits, below one high unit. For H = 2 the limit is 16384, so
    // the last code would have to lie between 16320 and 16383.
    const uint32_t limit = 1u << (16 - r.nHighBits);
    EXPECT_LT(list.back(), limit);
    EXPECT_GE(list.back(), limit - 64) << "list does not end near the top code";
  }
  EXPECT_EQ(FindRow(table, 11)->pCodeList, FindRow(table, 12)->pCodeList);
  // A row outside the list must have neither a pointer nor a length; ids 30, 31 and 35, for
  // example, have fixed weights but no code list.
  EXPECT_EQ(IdsWhere(table,
                     [](const ModeRecord9931& r) {
                       return r.pCodeList != nullptr || r.nCodeListLen != 0;
                     }),
            withList);
}

TEST(ModeTable9931, TestCodesPerHighBitCount) {
  for (const TableCase& t : kTables) {
    for (const ModeRecord9931& r : Selectable(t.table)) {
      const TestCodes9931* expected[] = {&kTestCodes9931H2, &kTestCodes9931H3, &kTestCodes9931H4,
                                         &kTestCodes9931H5};
      ASSERT_GE(r.nHighBits, 2);
      ASSERT_LE(r.nHighBits, 5);
      EXPECT_EQ(r.pTestCodes, expected[r.nHighBits - 2]->data()) << "mode id " << r.nModeId;
    }
  }
}

TEST(ModeTable9931, TestCodesMeasureBitsAndUnits) {
  for (int32_t h = 2; h <= 5; ++h) {
    SCOPED_TRACE("H = " + std::to_string(h));
    const TestCodes9931 t = MakeTestCodes9931(h);
    // For H = 2 the unit is 0x4000. Entries 4 to 17 are then single bits, and entries 41 to 54
    // repeat them in the same order with one unit added.
    const uint32_t unit = 1u << (16 - h);
    EXPECT_EQ(t[0], 0u);
    EXPECT_EQ(t[1], 0xFFFFu);
    EXPECT_EQ(t[40], unit);
    EXPECT_EQ(t[76], 0u);  // the zero code before the high units
    for (int32_t i = 0; i < 16 - h; ++i) {
      EXPECT_EQ(std::popcount(t[4 + i]), 1);
      EXPECT_EQ(t[41 + i] - unit, t[4 + i]);
    }
    EXPECT_EQ(t[4 + 16 - h], 0u);
    // 77 + j: j + 1 high units, up to all high bits set.
    const int32_t top = (1 << h) - 2;
    // For H = 2, top is 2 and entry 79 holds three units, 0xC000; for H = 5 entry 107 holds 31
    // units, 0xF800.
    EXPECT_EQ(t[77 + top], 0xFFFFu & ~(unit - 1));
    EXPECT_EQ(t[77 + top + 1], 0u);
    const auto nonZero = std::count_if(t.begin(), t.end(), [](uint32_t v) { return v != 0; });
    // The terms are the all-ones code, the two runs of single bits, the lone unit and the high
    // units. For H = 2 that is 1 + 28 + 1 + 3 = 33, so the remaining entries must be 0.
    EXPECT_EQ(nonZero, 1 + 2 * (16 - h) + 1 + ((1 << h) - 1));
  }
}

}  // namespace
}  // namespace lp
