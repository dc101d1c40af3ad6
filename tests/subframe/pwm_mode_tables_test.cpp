// The PWM mode tables: the walk the planner makes over each table, the invariants every mode
// row keeps, the callback pairs and grey-step tables of the row families, and how the tables
// of id 5, of id 6 with the id-23 alias and of id 13 follow from the others.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/pwm_mode_record.h"
#include "subframe/map16t16/grey_step_tables.h"
#include "subframe/map16t16/map16t16_params.h"
#include "subframe/pwm/pwm_mode_tables.h"
#include "subframe/pwm/pwm_pulses.h"
#include "subframe/state.h"

namespace lp {
namespace {

// Checks the PWM mode tables as static data, without running a pulse callback. kTables describes
// the five tables and Walk collects a table's mode rows up to its end row, so the tests judge the
// rows by the same stop rule. The parameterised tests check end rows and geometry table by table.
// The later tests compare callbacks, grey-step tables and whole rows across tables, and derive the
// expected content of one table from another. They address tables by position in kTables, so its
// order is part of what they rely on.
struct PwmTable {
  const char* name;
  const PwmModeRecord* rows;
  uint32_t storedRows;  // array length, end row included
  uint32_t modeRows;
  uint32_t endId;
  uint32_t firstId;
  uint32_t lastId;
};

// The position of an entry matters: later tests use index 0 as the table of ids 4 and 10, 1 as
// that of id 5, 2 and 3 as the two id-6 tables and 4 as that of id 13. Inserting or reordering
// entries would make those tests compare the wrong tables.
const PwmTable kTables[] = {
    {"Table4", m_PwmModeTable4, std::size(m_PwmModeTable4), 97, 134, 0, 133},
    {"Table9961", m_PwmModeTable9961, std::size(m_PwmModeTable9961), 96, 134, 0, 133},
    {"Table9930", m_PwmModeTable9930, std::size(m_PwmModeTable9930), 65, 220, 143, 219},
    {"Table9930B", m_PwmModeTable9930B, std::size(m_PwmModeTable9930B), 54, 220, 142, 219},
    {"Table13", m_PwmModeTable13, std::size(m_PwmModeTable13), 3, 220, 171, 219},
};

// The planner's walk: the tables of ids 4, 5 and 10 end at id 134, the others at the first
// id of 220 or more or below 141. Never runs past the array.
std::vector<const PwmModeRecord*> Walk(const PwmTable& t) {
  std::vector<const PwmModeRecord*> rows;
  // The array length bounds the loop, so a table whose end row is lost gives a wrong row count in
  // the tests instead of a read past the array.
  for (uint32_t i = 0; i < t.storedRows; ++i) {
    const uint32_t id = t.rows[i].nModeId;
    // The two families need separate stop rules. Table4 and Table9961 start at id 0, which the
    // range rule would take for an end at the first row, so they stop only on their exact end id.
    // The other tables go on at 142 or 219 and stop at 220.
    if (t.endId == kPwmTableEnd4 ? id == kPwmTableEnd4 : (id >= kPwmTableEnd9930 || id < 141))
      break;
    rows.push_back(&t.rows[i]);
  }
  return rows;
}

// Indexes rows by mode id. The values point into the table itself, so nothing is copied, and if an
// id occurred twice the later row would win.
std::map<uint32_t, const PwmModeRecord*> ById(const PwmModeRecord* table, uint32_t rows) {
  std::map<uint32_t, const PwmModeRecord*> m;
  for (uint32_t i = 0; i < rows; ++i) m[table[i].nModeId] = &table[i];
  return m;
}

class PwmTableTest : public ::testing::TestWithParam<PwmTable> {};

TEST_P(PwmTableTest, WalkStopsAtTheEndRowAfterTheStatedRows) {
  const PwmTable& t = GetParam();
  const auto rows = Walk(t);
  // This has to be an ASSERT: front() and back() below are undefined on an empty vector.
  ASSERT_EQ(rows.size(), t.modeRows);
  EXPECT_EQ(t.storedRows, t.modeRows + 1);
  EXPECT_EQ(rows.front()->nModeId, t.firstId);
  EXPECT_EQ(rows.back()->nModeId, t.lastId);

  // Rows count from 0, so modeRows is the index of the end row: Table13 has modes at 0 to 2 and
  // its end row at 3.
  const PwmModeRecord& end = t.rows[t.modeRows];
  EXPECT_EQ(end.nModeId, t.endId);
  EXPECT_EQ(std::tie(end.nPulsesPerRow, end.nPlanPulsesPerRow, end.nPlanRows, end.nSlotRows),
            std::make_tuple(0u, 0u, 0u, 0u));
  EXPECT_EQ(end.pCompactMap, nullptr);
  EXPECT_EQ(end.pfnPulses, nullptr);

  std::set<uint32_t> ids;
  // insert() reports false in second when the id is already in the set, so a repeated id fails
  // here and is printed.
  for (const PwmModeRecord* r : rows) EXPECT_TRUE(ids.insert(r->nModeId).second) << r->nModeId;
}

TEST_P(PwmTableTest, EveryModeRowKeepsTheGeometryItsReadersRelyOn) {
  for (const PwmModeRecord* r : Walk(GetParam())) {
    SCOPED_TRACE("mode " + std::to_string(r->nModeId));
    const int32_t a = r->nPrefixBits, b = r->nGroupBits, c = r->nRowBits, d = r->nGroups;
    // A row emits its prefix bits plus one further pulse, so a prefix of 4 gives 5 pulses. Mode
    // 124 is the one exception, with two pulses beyond its prefix.
    EXPECT_EQ(r->nPulsesPerRow, static_cast<uint32_t>(a + (r->nModeId == 124 ? 2 : 1)));
    // The planning count is either the pulse count or one less. The test adds 1 on the left
    // because subtracting from an unsigned count of 0 would wrap.
    EXPECT_TRUE(r->nPlanPulsesPerRow == r->nPulsesPerRow ||
                r->nPlanPulsesPerRow + 1 == r->nPulsesPerRow);
    // Each group takes a + b + c slot rows. Mode 93 with counts 4, 4, 2 and 6 groups gives (4 + 4
    // + 2) * 6 = 60.
    EXPECT_EQ(r->nSlotRows, static_cast<uint32_t>((a + b + c) * d));
    EXPECT_GE(r->nPlanRows, r->nSlotRows);
    EXPECT_GE(b, 3);
    EXPECT_LE(b, 4);
    EXPECT_LE(a + b, 15);  // the ruler sequence has 15 steps
    EXPECT_GE(c, 1);
    EXPECT_GE(d, 1);
    EXPECT_GE(r->nScanMin, 1);
    EXPECT_LE(r->nScanMin, r->nScanMax);
    EXPECT_GE(r->nRepeat, 1);
    // The pulse table holds all three colours of the mode.
    EXPECT_LE(3 * r->nSlotRows * r->nPulsesPerRow, kModePulseTableEntries);
    EXPECT_EQ(r->pBitWeights, m_dPwmBitWeights);
    EXPECT_EQ(r->pSlotMap, nullptr);
    EXPECT_NE(r->pCompactMap, nullptr);
    EXPECT_NE(r->pfnPulses, nullptr);
    EXPECT_NE(r->pfnPulsesQuom, nullptr);
    EXPECT_EQ(r->pStepsC, GreySteps8.data());
  }
}

// The suffix of each generated test name comes from the table's name, which must therefore be
// unique and hold only characters gtest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(Tables, PwmTableTest, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.name); });

// A row is a column-0 row exactly when it pairs the column-0 callbacks with P2 = P - 1.
TEST(PwmModeTables, ColumnZeroErrorFlagMarksTheColumnZeroRowsOfEachTable) {
  const std::pair<const PwmTable*, std::set<uint32_t>> cases[] = {
      {&kTables[0], {76, 94, 99, 102, 113}},
      {&kTables[1], {76, 94, 99, 102, 113}},
      {&kTables[2], {157, 165, 166, 186, 187, 193, 199, 201, 205, 207, 212}},
      {&kTables[3], {}},
      {&kTables[4], {}},
  };
  for (const auto& [table, expected] : cases) {
    SCOPED_TRACE(table->name);
    std::set<uint32_t> flagged;
    for (const PwmModeRecord* r : Walk(*table)) {
      // Both conditions are needed. Mode 86 runs the column-0 callback too, yet is absent from the
      // expected sets, because its planning count equals its pulse count and its flag stays 0.
      const bool col0 =
          r->pfnPulses == CalcPwmPulsesCol0 && r->nPlanPulsesPerRow + 1 == r->nPulsesPerRow;
      EXPECT_EQ(r->nCol0Error, col0 ? 1 : 0) << "mode " << r->nModeId;
      if (r->nCol0Error == 1) flagged.insert(r->nModeId);
    }
    EXPECT_EQ(flagged, expected);
  }
}

// Distinct mode ids over all five tables that run each callback.
std::map<std::pair<int, PwmPulseCallback>, std::set<uint32_t>> CallbackUse() {
  // The int in the key tells the callback slot: 0 for pfnPulses, 1 for pfnPulsesQuom. It keeps
  // apart the uses of a function that sits in both slots, as CalcPwmPulsesShort does. Ids shared
  // by several tables count once per callback, but a mode whose callback differs between tables
  // appears under both, as 127 does in slot 1.
  std::map<std::pair<int, PwmPulseCallback>, std::set<uint32_t>> use;
  for (const PwmTable& t : kTables) {
    for (const PwmModeRecord* r : Walk(t)) {
      use[{0, r->pfnPulses}].insert(r->nModeId);
      use[{1, r->pfnPulsesQuom}].insert(r->nModeId);
    }
  }
  return use;
}

TEST(PwmModeTables, CallbacksServeTheirStatedModes) {
  auto use = CallbackUse();
  // Looking up a callback that no row uses inserts an empty set, so the comparison fails with size
  // 0 instead of throwing.
  EXPECT_EQ(use[std::make_pair(0, PwmPulseCallback{CalcPwmPulses})].size(), 113u);
  EXPECT_EQ(use[std::make_pair(1, PwmPulseCallback{CalcPwmPulsesQuom})].size(), 124u);

  const std::pair<std::pair<int, PwmPulseCallback>, std::set<uint32_t>> cases[] = {
      {{0, CalcPwmPulsesCol0},
       {76, 86, 94, 99, 102, 113, 157, 165, 166, 186, 187, 193, 199, 201, 205, 207, 212}},
      {{1, CalcPwmPulsesCol0Quom},
       {76, 86, 94, 99, 102, 113, 157, 165, 166, 186, 187, 193, 199, 201, 205, 207, 212}},
      {{0, CalcPwmPulsesDelta}, {10}},
      {{1, CalcPwmPulsesDeltaQuom}, {10, 100, 101, 184, 185}},
      {{0, CalcPwmPulsesDeltaB}, {118, 127}},
      {{1, CalcPwmPulsesDeltaBQuom}, {118, 119, 203, 204}},
      {{1, CalcPwmPulsesQuomB}, {127, 128, 129}},
      {{0, CalcPwmPulsesRatio10}, {78, 164}},
      {{0, CalcPwmPulsesRatio9}, {75, 92, 108, 161, 176, 192}},
      {{0, CalcPwmPulsesRatio8}, {72, 80, 90, 101, 119, 159, 168, 185, 204}},
      {{0, CalcPwmPulsesShort}, {133, 218, 219}},
      {{1, CalcPwmPulsesShort}, {133, 218, 219}},
      {{0, SelectPwmPulses15}, {109, 169, 189, 194}},
      {{0, SelectPwmPulses18}, {38, 84, 147, 172}},
      {{0, SelectPwmPulsesBands}, {83, 93, 171, 177}},
      {{1, SelectPwmPulsesBandsQuom}, {83, 93, 171, 177}},
  };
  // The whole sets are compared, so giving one of these callbacks to an extra mode fails just as
  // taking it from a listed one does.
  for (const auto& [key, modes] : cases) EXPECT_EQ(use[key], modes);
}

// Table A of a row has the layout of the 16-to-16 record of the row's high-bit count: bits
// alone from 4, a one-bit base code and base plus each low bit, the window k << nShift. No row
// carries a fine list or targets, so the builders search every code and load no targets.
TEST(PwmModeTables, RowsCarryTableAOfTheirHighBitRecordAndNoFineListsOrTargets) {
  std::set<uint32_t> highBitsSeen;
  for (const PwmTable& t : kTables) {
    for (const PwmModeRecord* r : Walk(t)) {
      SCOPED_TRACE(std::string(t.name) + " mode " + std::to_string(r->nModeId));
      EXPECT_EQ(std::make_tuple(r->pStepsB1, r->nStepsB1, r->pStepsB2, r->nStepsB2, r->pStepsD,
                                r->pStepsE),
                std::make_tuple(nullptr, 0, nullptr, 0, nullptr, nullptr));
      // The lookup uses the planning count, not the pulse count, so a column-0 row with 5 pulses
      // is matched with the record for 4 high bits. When there is no record for the count, the row
      // must fall back to GreySteps8 as its table A.
      const Map16t16Params* p = Map16t16ParamsForHighBits(int32_t(r->nPlanPulsesPerRow));
      if (p == nullptr) {
        EXPECT_EQ(r->pStepsA, GreySteps8.data());
        continue;
      }
      highBitsSeen.insert(r->nPlanPulsesPerRow);
      const uint32_t* a = r->pStepsA;
      for (int b = 0; b < 16; ++b) ASSERT_EQ(a[4 + b], 1u << b) << "bit " << b;
      const uint32_t base = a[p->nBaseIndex];
      // A value with a single bit set gives 0 here: 16 & 15 is 0, while 24 & 23 is 16. Zero would
      // pass as well, but the next check rules it out.
      EXPECT_EQ(base & (base - 1), 0u);
      EXPECT_GE(base, 1u << p->nShift);
      // Because the base is at least 1 << nShift, the added low bits never overlap it. With a
      // shift of 3 and a base of 8 the entries after the base are 9, 10 and 12.
      for (int j = 0; j < p->nShift; ++j) EXPECT_EQ(a[p->nBaseIndex + 1 + j], base + (1u << j));
      for (int k = 0; k < p->nSteps; ++k) {
        ASSERT_EQ(a[p->nWindowStart + k], uint32_t(k) << p->nShift) << "window " << k;
      }
    }
  }
  // Guards against a hollow pass: if rows stopped finding their records, the loop would skip the
  // table checks, and this set would come out short.
  EXPECT_EQ(highBitsSeen, (std::set<uint32_t>{4, 5, 6, 7, 8}));
}

// Every field of two records, the compact map included.
auto Fields(const PwmModeRecord& r) {
  // Callbacks and table pointers are compared by address, so two compact maps with equal contents
  // in different arrays count as different.
  return std::make_tuple(r.nModeId, r.nPulsesPerRow, r.nPlanPulsesPerRow, r.nPlanRows, r.nSlotRows,
                         r.pCompactMap, r.nScanMin, r.nScanMax, r.nRepeat, r.nPrefixBits,
                         r.nGroupBits, r.nRowBits, r.nGroups, r.pfnPulses, r.pfnPulsesQuom,
                         r.nCol0Error, r.pStepsB1, r.pStepsB2, r.pStepsD);
}

TEST(PwmModeTables, TableOfId5IsTheTableOf4And10WithItsListedDifferences) {
  std::vector<uint32_t> ids4, ids5;
  for (const PwmModeRecord* r : Walk(kTables[0])) ids4.push_back(r->nModeId);
  for (const PwmModeRecord* r : Walk(kTables[1])) ids5.push_back(r->nModeId);
  std::vector<uint32_t> expected;
  // Rebuilds the id-5 order from the id-4 order: 81 and 105 drop out and 93 follows directly after
  // 92. That makes 97 - 2 + 1 = 96 rows, the count stated in kTables.
  for (uint32_t id : ids4) {
    if (id == 81 || id == 105) continue;
    expected.push_back(id);
    if (id == 92) expected.push_back(93);
  }
  EXPECT_EQ(ids5, expected);

  const auto t4 = ById(m_PwmModeTable4, kPwmModeTable4Rows);
  const auto t5 = ById(m_PwmModeTable9961, kPwmModeTable9961Rows);
  const std::set<uint32_t> ownMaps = {0, 5, 22, 38, 59, 65, 66, 84};
  for (const auto& [id, r5] : t5) {
    SCOPED_TRACE("mode " + std::to_string(id));
    // Mode 93 has no row in the other table, so at() below would throw for it. It is checked
    // against literal values instead.
    if (id == 93) {
      EXPECT_EQ(std::tie(r5->nPulsesPerRow, r5->nSlotRows, r5->nPlanRows, r5->nScanMin,
                         r5->nScanMax, r5->nRepeat),
                std::make_tuple(5u, 60u, 60u, 1, 49, 1));
      EXPECT_EQ(std::tie(r5->nPrefixBits, r5->nGroupBits, r5->nRowBits, r5->nGroups),
                std::make_tuple(4, 4, 2, 6));
      continue;
    }
    // A copy of the row is edited into the expected one, so the shared table stays untouched. A
    // new intended difference between the tables belongs in the adjustments below.
    PwmModeRecord expect = *t4.at(id);
    if (id == 53) expect.nScanMax = 36;
    if (id == 54) expect.nScanMax = 39;
    if (id == 71) expect.nScanMax = 16;
    if (id == 84) {
      expect.pfnPulses = SelectPwmPulses18;
      expect.pfnPulsesQuom = SelectPwmPulses18Quom;
    }
    if (id == 127) expect.pfnPulsesQuom = CalcPwmPulsesQuom;
    if (id == 128 || id == 129) expect.pfnPulsesQuom = CalcPwmPulsesQuom;
    if (ownMaps.count(id)) {
      EXPECT_NE(r5->pCompactMap, expect.pCompactMap);
      // Once the pointers are known to differ, the row's own map is taken over so that the final
      // comparison still covers the other fields.
      expect.pCompactMap = r5->pCompactMap;
    }
    EXPECT_EQ(Fields(*r5), Fields(expect));
  }
}

TEST(PwmModeTables, AliasTableOfId6DropsTheColumnZeroRowsAndRow176AndLeadsWith142) {
  // The eleven column-0 modes of the first id-6 table plus 176. Taking these 12 from 65 rows and
  // adding row 142 gives the 54 rows stated in kTables.
  const std::set<uint32_t> dropped = {157, 165, 166, 176, 186, 187, 193, 199, 201, 205, 207, 212};
  std::vector<const PwmModeRecord*> expected;
  for (const PwmModeRecord* r : Walk(kTables[2])) {
    if (!dropped.count(r->nModeId)) expected.push_back(r);
  }
  const auto rows = Walk(kTables[3]);
  // Must stop the test on a mismatch, since the loop below reads rows[i + 1] for each expected
  // row.
  ASSERT_EQ(rows.size(), expected.size() + 1);

  const PwmModeRecord& first = *rows.front();
  EXPECT_EQ(first.nModeId, 142u);
  // Row 142 has no source row to compare with, so its values are written out. They fit the general
  // geometry: 6 + 1 = 7 pulses and (6 + 4 + 2) * 8 = 96 slot rows.
  EXPECT_EQ(std::tie(first.nPulsesPerRow, first.nSlotRows, first.nScanMin, first.nScanMax,
                     first.nRepeat, first.pfnPulses),
            std::make_tuple(7u, 96u, 1, 64, 2, PwmPulseCallback{CalcPwmPulses}));
  EXPECT_EQ(std::tie(first.nPrefixBits, first.nGroupBits, first.nRowBits, first.nGroups),
            std::make_tuple(6, 4, 2, 8));

  for (size_t i = 0; i < expected.size(); ++i) {
    PwmModeRecord expect = *expected[i];
    if (expect.nModeId == 213) expect.nScanMax = 8;
    // The leading row 142 shifts the alias table by one, so expected row i sits at i + 1. Order is
    // checked along with content.
    EXPECT_EQ(Fields(*rows[i + 1]), Fields(expect)) << "mode " << expect.nModeId;
  }
}

TEST(PwmModeTables, TableOfId13HoldsRows171And200And219OfTheFirstId6Table) {
  const auto t6 = ById(m_PwmModeTable9930, kPwmModeTable9930Rows);
  const auto rows = Walk(kTables[4]);
  ASSERT_EQ(rows.size(), 3u);
  const uint32_t ids[] = {171, 200, 219};
  // Rows are compared by position, so the table must hold the three modes in this order with the
  // same fields as their id-6 rows.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Fields(*rows[i]), Fields(*t6.at(ids[i])));
}

}  // namespace
}  // namespace lp
