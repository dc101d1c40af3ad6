// Preparation of a PWM mode record: the slot-map expansion (ruler sequence, both layouts, rows
// read backwards, the limits and the no-bit tail), the New16to16 Quom callback choice and the
// stored pulse table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <vector>

#include "subframe/pwm/pwm_mode_tables.h"
#include "subframe/pwm/pwm_prepare.h"
#include "subframe/pwm/pwm_pulses.h"
#include "subframe/pwm/pwm_slot_callbacks.h"
#include "subframe/state.h"
#include "support/pwm_maps.h"

namespace lp {
namespace {

using test::BitCounts;

const PwmModeRecord& Row(const PwmModeRecord* table, uint32_t rows, uint32_t id) {
  for (uint32_t i = 0; i < rows; ++i) {
    if (table[i].nModeId == id) return table[i];
  }
  ADD_FAILURE() << "no mode " << id;
  return table[rows];
}
const PwmModeRecord& Row4(uint32_t id) { return Row(m_PwmModeTable4, kPwmModeTable4Rows, id); }
const PwmModeRecord& Row6(uint32_t id) {
  return Row(m_PwmModeTable9930, kPwmModeTable9930Rows, id);
}

// A record over a compact map of its own, with counts a, b, c, d.
PwmModeRecord MapRecord(const uint32_t* compact, int32_t a, int32_t b, int32_t c, int32_t d) {
  PwmModeRecord r{};
  r.nModeId = 1;
  r.pCompactMap = compact;
  r.nPrefixBits = a;
  r.nGroupBits = b;
  r.nRowBits = c;
  r.nGroups = d;
  r.nPulsesPerRow = static_cast<uint32_t>(a + 1);
  r.nSlotRows = static_cast<uint32_t>((a + b + c) * d);
  return r;
}

// Rows of the expanded map: a + 1 entries each.
std::vector<std::vector<uint32_t>> Rows(const uint32_t* map, uint32_t rows, uint32_t width) {
  std::vector<std::vector<uint32_t>> out;
  for (uint32_t t = 0; t < rows; ++t) out.emplace_back(map + t * width, map + (t + 1) * width);
  return out;
}

std::vector<uint32_t> OwnBits(const std::vector<std::vector<uint32_t>>& rows) {
  std::vector<uint32_t> bits;
  for (const auto& row : rows) bits.push_back(row.back());
  return bits;
}

bool TailIsNoBit(uint32_t from) {
  for (uint32_t i = from; i < kExpandedSlotMapEntries; ++i) {
    if (m_nExpandedSlotMap[i] != kNoSlotBit) return false;
  }
  return true;
}

TEST(PreparePwmMode, SlotMapQuomNewExpandsToSixtyRowsWithTheirOwnBits) {
  PwmModeRecord r = Row6(171);
  PreparePwmModeNew(&r, 1.0);
  ASSERT_EQ(r.pCompactMap, SlotMapQuomNew);
  ASSERT_EQ(r.pSlotMap, m_nExpandedSlotMap);
  EXPECT_EQ(IsPackedSlotMap(&r), 1);
  const auto rows = Rows(m_nExpandedSlotMap, 60, 5);
  for (const auto& row : rows) {
    EXPECT_EQ(std::vector<uint32_t>(row.begin(), row.end() - 1),
              (std::vector<uint32_t>{14, 12, 13, 15}));
  }
  const auto own = OwnBits(rows);
  EXPECT_EQ(std::vector<uint32_t>(own.begin(), own.begin() + 10),
            (std::vector<uint32_t>{7, 6, 11, 10, 11, 9, 11, 10, 11, 8}));
  std::array<uint32_t, 16> c{};
  for (uint32_t bit : own) ++c[bit];
  EXPECT_EQ(c, (std::array<uint32_t, 16>{1, 1, 1, 1, 1, 1, 2, 4, 6, 6, 12, 24, 0, 0, 0, 0}));
  EXPECT_TRUE(TailIsNoBit(300));
}

TEST(PreparePwmMode, RulerSpreadsTheMiddleBitsFromTheirBase) {
  struct Case {
    const char* name;
    std::vector<uint32_t> compact;
    int32_t a, b;
    std::vector<uint32_t> own;  // own bits of the rows, row 0 first
  };
  const Case cases[] = {
      // a + b = 6 with b = 3: the base is one below the lowest middle bit, so 12, 11, 10 give
      // 11, 12, 10, 12, 11, 12, then the low slot 3; the rows read it backwards.
      {"three-middle-bits", {15, 14, 13, 12, 11, 10, 3}, 3, 3, {3, 12, 11, 12, 10, 12, 11}},
      // a + b = 8 with b = 4: base + (0, 3, 2, 3, 1, 3, 2, 3) from the lowest middle bit 8.
      {"four-middle-bits",
       {15, 14, 13, 12, 11, 10, 9, 8, 2},
       4,
       4,
       {2, 11, 10, 11, 9, 11, 10, 11, 8}},
      // a + b = 4: the last four entries of the ruler, 1, 3, 2, 3, over base 9.
      {"short-head", {15, 12, 11, 10, 3}, 1, 3, {3, 12, 11, 12, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PwmModeRecord r = MapRecord(c.compact.data(), c.a, c.b, 1, 1);
    PreparePwmMode(&r, 1.0);
    const uint32_t width = static_cast<uint32_t>(c.a) + 1;
    const auto rows = Rows(m_nExpandedSlotMap, r.nSlotRows, width);
    EXPECT_EQ(OwnBits(rows), c.own);
    for (const auto& row : rows) {
      EXPECT_EQ(std::vector<uint32_t>(row.begin(), row.end() - 1),
                std::vector<uint32_t>(c.compact.begin(), c.compact.begin() + c.a));
    }
    EXPECT_TRUE(TailIsNoBit(r.nSlotRows * width));
  }
}

// Groups of a = 1, b = 3, c = 1: the full layout repeats the head in every group.
TEST(PreparePwmMode, LayoutFollowsGroupCountAndTheEntryAfterTheFirstBlock) {
  const uint32_t full[] = {15, 12, 11, 10, 3, 15, 12, 11, 10, 4};
  const uint32_t fullOddHead[] = {15, 12, 11, 10, 3, 14, 12, 11, 10, 4};
  const uint32_t packed[] = {15, 12, 11, 10, 3, 4};
  const uint32_t single[] = {15, 12, 11, 10, 3, 9};  // d = 1: entry 5 is not looked at
  struct Case {
    const char* name;
    const uint32_t* map;
    int32_t d;
    int32_t packed;
    uint32_t lowSlotGroup1;  // the last group's low slot, shown by row 0
  };
  const Case cases[] = {
      {"full", full, 2, 0, 4},
      {"full-read-as-packed", fullOddHead, 2, 1, 14},
      {"packed", packed, 2, 1, 4},
      {"one-group", single, 1, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PwmModeRecord r = MapRecord(c.map, 1, 3, 1, c.d);
    EXPECT_EQ(IsPackedSlotMap(&r), c.packed);
    PreparePwmMode(&r, 1.0);
    // Row 0 shows the last group's low slot.
    EXPECT_EQ(m_nExpandedSlotMap[1], c.lowSlotGroup1);
    if (c.d == 2) {
      EXPECT_EQ(m_nExpandedSlotMap[2 * 5 + 1], 3u);  // row 5: group 0's low slot
    }
  }
  EXPECT_EQ(IsPackedSlotMap(nullptr), 0);
}

TEST(PreparePwmMode, CountsBeyondTheLimitsGiveAMapWithoutBits) {
  std::vector<uint32_t> compact(8192, 5);
  struct Case {
    const char* name;
    int32_t a, b, c, d;
  };
  const Case cases[] = {
      {"a-above-16", 17, 1, 1, 1},
      {"b-above-16", 0, 17, 1, 1},
      {"b-zero", 2, 0, 1, 1},
      {"head-above-15", 8, 8, 1, 1},
      {"rows-above-1024", 0, 1, 1, 513},    // T = 1026 rows of one entry
      {"entries-above-4096", 7, 1, 2, 52},  // T = 520 rows of 8: 4160 entries
      {"negative-count", -1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PwmModeRecord r = MapRecord(compact.data(), c.a, c.b, c.c, c.d);
    std::fill(std::begin(m_nExpandedSlotMap), std::end(m_nExpandedSlotMap), 7u);
    NoteExpandedSlotMapWritten(kExpandedSlotMapEntries);
    PreparePwmMode(&r, 1.0);
    EXPECT_EQ(r.pSlotMap, m_nExpandedSlotMap);
    EXPECT_TRUE(TailIsNoBit(0));
  }
  // At the limits the map is expanded: 4096 entries exactly (T = 512 rows of 8).
  PwmModeRecord edge = MapRecord(compact.data(), 7, 1, 0, 64);
  PreparePwmMode(&edge, 1.0);
  EXPECT_EQ(m_nExpandedSlotMap[4095], 5u);
}

TEST(PreparePwmMode, NullPointersWriteNothing) {
  std::fill(std::begin(m_nExpandedSlotMap), std::end(m_nExpandedSlotMap), 7u);
  const uint32_t compact[] = {15, 12, 11, 10, 3};
  ExpandSlotMap(nullptr, m_nExpandedSlotMap, 1, 3, 1, 1, 0);
  ExpandSlotMap(compact, nullptr, 1, 3, 1, 1, 0);
  PreparePwmMode(nullptr, 1.0);
  PreparePwmModeNew(nullptr, 1.0);
  for (uint32_t e : m_nExpandedSlotMap) ASSERT_EQ(e, 7u);
}

// Mode 124's callbacks read 330 entries of its 300-entry map: the rest of a larger earlier
// map must not show through.
TEST(PreparePwmMode, EntriesPastTheMapHoldNoBitAfterALargerMap) {
  PwmModeRecord big = Row4(0);  // 80 rows of 5
  PreparePwmMode(&big, 1.0);
  ASSERT_NE(m_nExpandedSlotMap[329], kNoSlotBit);
  PwmModeRecord r124 = Row4(124);
  PreparePwmMode(&r124, 1.0);
  EXPECT_NE(m_nExpandedSlotMap[299], kNoSlotBit);
  EXPECT_TRUE(TailIsNoBit(300));
  EXPECT_EQ(BitCounts(Rows(m_nExpandedSlotMap, 33, 10))[15], 30u);  // rows 30..32: no bits
}

TEST(PreparePwmMode, NewPreparationChoosesTheQuomCallbackByModeAndFixValue) {
  const PwmPulseCallback kOwn = CalcPwmPulsesQuom;  // stands for the record's own callback
  struct Case {
    const char* name;
    uint32_t mode;
    double fix;
    PwmPulseCallback callback;
    bool newMap;
  };
  const Case cases[] = {
      {"171-below-4", 171, 3.99, CalcSlotPulsesMode171, true},
      {"177-below-4", 177, 1.0, CalcSlotPulsesMode171, true},
      {"181-below-4", 181, 2.0, CalcSlotPulsesMode181, false},
      {"180-below-4", 180, 2.0, CalcSlotPulsesMode180, false},
      {"172-keeps-own", 172, 2.0, kOwn, false},
      {"84-keeps-own", 84, 3.99, kOwn, false},
      {"other-below-4", 0, 1.0, CalcPwmPulsesNew, false},
      {"171-at-4", 171, 4.0, CalcPwmPulsesNew, false},
      {"172-at-4", 172, 4.0, CalcPwmPulsesNew, false},
      {"84-above-4", 84, 6.5, CalcPwmPulsesNew, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PwmModeRecord r = Row6(171);
    r.nModeId = c.mode;
    r.pfnPulsesQuom = kOwn;
    const uint32_t* own = r.pCompactMap;
    PreparePwmModeNew(&r, c.fix);
    EXPECT_EQ(r.pfnPulsesQuom, c.callback);
    EXPECT_EQ(r.pCompactMap, c.newMap ? SlotMapQuomNew : own);
    EXPECT_EQ(r.pSlotMap, m_nExpandedSlotMap);
  }
  // The plain preparation keeps the callback.
  PwmModeRecord r = Row6(171);
  const PwmPulseCallback before = r.pfnPulsesQuom;
  PreparePwmMode(&r, 1.0);
  EXPECT_EQ(r.pfnPulsesQuom, before);
}

TEST(StoreModePulseTable, AcceptsUpToSixteenPulsesThreeColoursAndTheStoreSize) {
  std::vector<uint32_t> table(9000);
  for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint32_t>(i + 1);
  struct Case {
    const char* name;
    const uint32_t* table;
    int32_t pulses, rows, colours;
    int32_t result;
  };
  const Case cases[] = {
      {"sixteen-pulses", table.data(), 16, 4, 3, 0},
      {"seventeen-pulses", table.data(), 17, 4, 3, -1},
      {"two-pulses", table.data(), 2, 4, 1, 0},
      {"one-pulse", table.data(), 1, 4, 1, -1},
      {"four-colours", table.data(), 5, 4, 4, -1},
      {"no-colour", table.data(), 5, 4, 0, -1},
      {"no-rows", table.data(), 5, 0, 3, -1},
      {"negative-rows", table.data(), 5, -3, 3, -1},
      {"null-table", nullptr, 5, 4, 3, -1},
      {"whole-store", table.data(), 16, 512, 1, 0},
      {"past-the-store", table.data(), 16, 171, 3, -1},  // 8208 entries
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(std::begin(m_nStoredPulseTable), std::end(m_nStoredPulseTable), 0u);
    m_nStoredPulseTable[0] = 77;
    EXPECT_EQ(StoreModePulseTable(c.table, c.pulses, c.rows, c.colours), c.result);
    if (c.result != 0) {
      EXPECT_EQ(m_nStoredPulseTable[0], 77u);  // the earlier table stays readable
      continue;
    }
    const size_t n = size_t(c.pulses) * size_t(c.rows) * size_t(c.colours);
    for (size_t i = 0; i < n; ++i) ASSERT_EQ(m_nStoredPulseTable[i], i + 1) << i;
    if (n < kStoredPulseTableEntries) {
      EXPECT_EQ(m_nStoredPulseTable[n], 0u);
    }
  }
  EXPECT_EQ(GetModePulseTable(), m_nStoredPulseTable);
}

}  // namespace
}  // namespace lp
