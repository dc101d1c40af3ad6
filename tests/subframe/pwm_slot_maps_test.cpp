// The compact slot maps of the PWM mode tables: their layout, the examples the chip data
// fixes and the bit counts each callback family relies on once a map is expanded.
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/pwm_mode_record.h"
#include "subframe/pwm/pwm_mode_tables.h"
#include "subframe/pwm/pwm_pulses.h"
#include "support/pwm_maps.h"

namespace lp {
namespace {

using test::BitCounts;
using test::Expand;
using test::IsDense;

struct PwmTable {
  const char* name;
  const PwmModeRecord* rows;
  uint32_t modeRows;
  bool dense;  // prefix and second group once, then the low slots of every group
};

const PwmTable kTables[] = {
    {"Table4", m_PwmModeTable4, kPwmModeTable4Rows, false},
    {"Table9961", m_PwmModeTable9961, kPwmModeTable9961Rows, false},
    {"Table9930", m_PwmModeTable9930, kPwmModeTable9930Rows, true},
    {"Table9930B", m_PwmModeTable9930B, kPwmModeTable9930BRows, true},
    {"Table13", m_PwmModeTable13, kPwmModeTable13Rows, true},
};

const PwmModeRecord& Mode(const PwmTable& t, uint32_t id) {
  for (uint32_t i = 0; i < t.modeRows; ++i) {
    if (t.rows[i].nModeId == id) return t.rows[i];
  }
  ADD_FAILURE() << "no mode " << id << " in " << t.name;
  return t.rows[t.modeRows];
}

uint32_t CompactEntries(const PwmModeRecord& r) {
  const int32_t a = r.nPrefixBits, b = r.nGroupBits, c = r.nRowBits, d = r.nGroups;
  return static_cast<uint32_t>(IsDense(r) ? a + b + c * d : (a + b + c) * d);
}

std::vector<uint32_t> RowBits(const std::vector<std::vector<uint32_t>>& rows, size_t n) {
  std::vector<uint32_t> bits;
  for (size_t t = 0; t < n && t < rows.size(); ++t) bits.push_back(rows[t].back());
  return bits;
}

// First bit of the top group: from bit 15 down while a bit has as many pulses as bit 15.
int32_t TopGroupStart(const std::array<uint32_t, 16>& c) {
  int32_t k = 15;
  while (k >= 0 && c[k] >= c[15]) --k;
  return k + 1;
}

class PwmMapTest : public ::testing::TestWithParam<PwmTable> {};

TEST_P(PwmMapTest, MapsUseTheLayoutOfTheirTableAndNameOnlyGreyBits) {
  const PwmTable& t = GetParam();
  for (uint32_t i = 0; i < t.modeRows; ++i) {
    const PwmModeRecord& r = t.rows[i];
    SCOPED_TRACE("mode " + std::to_string(r.nModeId));
    if (r.nGroups >= 2) {
      EXPECT_EQ(IsDense(r), t.dense);
    }
    const uint32_t entries = CompactEntries(r);
    EXPECT_EQ(entries,
              t.dense ? static_cast<uint32_t>(r.nPrefixBits + r.nGroupBits + r.nRowBits * r.nGroups)
                      : r.nSlotRows);
    for (uint32_t k = 0; k < entries; ++k) EXPECT_LE(r.pCompactMap[k], 15u) << "entry " << k;
    const uint32_t head = static_cast<uint32_t>(r.nPrefixBits + r.nGroupBits);
    if (!t.dense) {
      // Every group repeats the prefix and the second group.
      const uint32_t group = head + static_cast<uint32_t>(r.nRowBits);
      for (uint32_t k = group; k < entries; ++k) {
        if (k % group < head) {
          EXPECT_EQ(r.pCompactMap[k], r.pCompactMap[k % group]) << "entry " << k;
        }
      }
    } else {
      // The bit order rotates the low slots by up to four places; a short tail is repeated
      // after the map so those reads stay inside it.
      const uint32_t tail = entries - head;
      for (uint32_t k = tail; k < 4; ++k) {
        EXPECT_EQ(r.pCompactMap[head + k], r.pCompactMap[head + k % tail]);
      }
    }
  }
}

TEST_P(PwmMapTest, EveryMapExpandsToItsSlotRowsWithThePrefixInEveryRow) {
  const PwmTable& t = GetParam();
  for (uint32_t i = 0; i < t.modeRows; ++i) {
    const PwmModeRecord& r = t.rows[i];
    SCOPED_TRACE("mode " + std::to_string(r.nModeId));
    const auto rows = Expand(r);
    ASSERT_EQ(rows.size(), r.nSlotRows);
    const auto c = BitCounts(rows);
    std::set<uint32_t> prefix(r.pCompactMap, r.pCompactMap + r.nPrefixBits);
    EXPECT_EQ(prefix.size(), static_cast<size_t>(r.nPrefixBits));
    for (uint32_t bit : prefix) EXPECT_EQ(c[bit], r.nSlotRows) << "bit " << bit;
    for (const auto& row : rows) {
      EXPECT_LE(row.back(), 15u);
      EXPECT_EQ(prefix.count(row.back()), 0u);
    }
  }
}

// Column-0 callbacks leave column 0 to the error width: bit 0 stands there and nowhere else.
TEST_P(PwmMapTest, ColumnZeroModesShowBit0InColumn0Only) {
  const PwmTable& t = GetParam();
  for (uint32_t i = 0; i < t.modeRows; ++i) {
    const PwmModeRecord& r = t.rows[i];
    if (r.pfnPulses != CalcPwmPulsesCol0) continue;
    SCOPED_TRACE("mode " + std::to_string(r.nModeId));
    for (const auto& row : Expand(r)) {
      EXPECT_EQ(row[0], 0u);
      for (size_t k = 1; k < row.size(); ++k) EXPECT_NE(row[k], 0u);
    }
  }
}

// The fixed-ratio callbacks give every bit the light of the bit above over its own count.
TEST_P(PwmMapTest, FixedRatioModesShowEveryBitButBit0Of108And192) {
  const PwmTable& t = GetParam();
  for (uint32_t i = 0; i < t.modeRows; ++i) {
    const PwmModeRecord& r = t.rows[i];
    if (r.pfnPulses != CalcPwmPulsesRatio10 && r.pfnPulses != CalcPwmPulsesRatio9 &&
        r.pfnPulses != CalcPwmPulsesRatio8) {
      continue;
    }
    SCOPED_TRACE("mode " + std::to_string(r.nModeId));
    const auto c = BitCounts(Expand(r));
    const bool noBit0 = r.nModeId == 108 || r.nModeId == 192;
    EXPECT_EQ(c[0] == 0, noBit0);
    for (uint32_t bit = 1; bit < 16; ++bit) EXPECT_GE(c[bit], 1u) << "bit " << bit;
  }
}

// The shaped callbacks write fixed small-bit patterns: the lowest bit shown and the first bit
// (from two below the top group down) with at most one pulse are fixed per family.
TEST_P(PwmMapTest, ShapedModesHaveTheirTopGroupAndSmallBits) {
  struct Family {
    PwmPulseCallback callback;
    int32_t top, lowest, firstSingle;
  };
  const Family families[] = {
      {SelectPwmPulses15, 13, 2, 5},
      {SelectPwmPulses18, 13, 0, 3},
      {SelectPwmPulsesBands, 12, 0, 3},
  };
  const PwmTable& t = GetParam();
  for (uint32_t i = 0; i < t.modeRows; ++i) {
    const PwmModeRecord& r = t.rows[i];
    for (const Family& f : families) {
      if (r.pfnPulses != f.callback) continue;
      SCOPED_TRACE("mode " + std::to_string(r.nModeId));
      const auto c = BitCounts(Expand(r));
      EXPECT_EQ(TopGroupStart(c), f.top);
      int32_t lowest = 0;
      while (lowest < 16 && c[lowest] == 0) ++lowest;
      EXPECT_EQ(lowest, f.lowest);
      int32_t k = f.top - 2;
      while (k >= 0 && c[k] > 1) --k;
      EXPECT_EQ(k, f.firstSingle);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, PwmMapTest, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PwmSlotMaps, Mode0ShowsItsPrefixRowBitsAndBitCounts) {
  const auto rows = Expand(Mode(kTables[0], 0));
  EXPECT_EQ(std::vector<uint32_t>(rows[0].begin(), rows[0].end() - 1),
            (std::vector<uint32_t>{15, 14, 13, 12}));
  EXPECT_EQ(RowBits(rows, 12), (std::vector<uint32_t>{0, 5, 11, 10, 11, 9, 11, 10, 11, 8, 2, 7}));
  const auto c = BitCounts(rows);
  EXPECT_EQ(c, (std::array<uint32_t, 16>{1, 1, 2, 2, 2, 2, 2, 4, 8, 8, 16, 32, 80, 80, 80, 80}));
  EXPECT_EQ(TopGroupStart(c), 12);
}

TEST(PwmSlotMaps, Mode133ShowsSevenRowsOfItsTopSevenBits) {
  for (const PwmTable* t : {&kTables[0], &kTables[1]}) {
    const auto rows = Expand(Mode(*t, 133));
    EXPECT_EQ(std::vector<uint32_t>(rows[0].begin(), rows[0].end() - 1),
              (std::vector<uint32_t>{13, 14, 15}));
    EXPECT_EQ(RowBits(rows, 7), (std::vector<uint32_t>{9, 12, 11, 12, 10, 12, 11}));
    EXPECT_EQ(BitCounts(rows),
              (std::array<uint32_t, 16>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 3, 7, 7, 7}));
  }
}

TEST(PwmSlotMaps, Mode76PutsBit0FirstThen15AndTheRisingTopBits) {
  const auto rows = Expand(Mode(kTables[0], 76));
  EXPECT_EQ(std::vector<uint32_t>(rows[0].begin(), rows[0].end() - 1),
            (std::vector<uint32_t>{0, 15, 12, 13, 14}));
}

// The worked pulse widths of modes 78 and 83 follow from these counts.
TEST(PwmSlotMaps, Modes78And83HaveTheBitCountsOfTheirPulseWidths) {
  EXPECT_EQ(BitCounts(Expand(Mode(kTables[0], 78))),
            (std::array<uint32_t, 16>{1, 1, 2, 2, 2, 2, 2, 6, 6, 12, 30, 66, 66, 66, 66, 66}));
  EXPECT_EQ(BitCounts(Expand(Mode(kTables[0], 83))),
            (std::array<uint32_t, 16>{1, 1, 1, 1, 2, 2, 2, 2, 6, 6, 12, 24, 60, 60, 60, 60}));
}

TEST(PwmSlotMaps, TenPrefixBitModesShowBit0TwiceAndBit1Nowhere) {
  for (const PwmTable* t : {&kTables[0], &kTables[1]}) {
    for (uint32_t id : {15u, 27u, 40u, 57u, 88u, 123u}) {
      const auto c = BitCounts(Expand(Mode(*t, id)));
      EXPECT_EQ(c[0], 2u) << t->name << " mode " << id;
      EXPECT_EQ(c[1], 0u) << t->name << " mode " << id;
    }
  }
}

TEST(PwmSlotMaps, TableOfId5KeepsItsOwnMapsForEightModesOnly) {
  const std::set<uint32_t> own = {0, 5, 22, 38, 59, 65, 66, 84};
  for (uint32_t i = 0; i < kPwmModeTable9961Rows; ++i) {
    const PwmModeRecord& r5 = m_PwmModeTable9961[i];
    if (r5.nModeId == 93) continue;
    const PwmModeRecord& r4 = Mode(kTables[0], r5.nModeId);
    const auto x5 = Expand(r5);
    EXPECT_EQ(x5 != Expand(r4), own.count(r5.nModeId) == 1) << "mode " << r5.nModeId;
    EXPECT_EQ(BitCounts(x5), BitCounts(Expand(r4))) << "mode " << r5.nModeId;
  }
}

TEST(PwmSlotMaps, Mode213ExpandsAlikeInBothId6Tables) {
  const auto first = Expand(Mode(kTables[2], 213));
  const auto alias = Expand(Mode(kTables[3], 213));
  ASSERT_EQ(first.size(), 28u);
  EXPECT_EQ(first[0].size(), 9u);
  EXPECT_EQ(alias, first);
}

}  // namespace
}  // namespace lp
