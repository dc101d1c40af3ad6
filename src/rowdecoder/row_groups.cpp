// Row numbers, quarter tags and slot values of the table modes' row groups.
#include "rowdecoder/row_groups.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/numeric.h"
#include "ledparam/column.h"
#include "params/timing.h"

namespace lp {
namespace {

constexpr int32_t kEightRows = 8;
constexpr int32_t kRowsPerQuarter = 2;
constexpr int32_t kQuarters = 4;
constexpr int32_t kLinesPerStep = 16;  // rows of a group at row mode 0
constexpr int32_t kQuarterScan = 23;   // start scans 2 and 3 both at this put the quarters in order

// Tags of quarters 0..3 unless the start scans put them in order.
constexpr int32_t kQuarterTags[kQuarters] = {3, 2, 0, 1};
// The order in which the walk fills the slots; in order it fills 0, 1, 2, 3.
constexpr int32_t kWalkSlotOrder[kRowSlotCount] = {3, 2, 0, 1};

// v modulo s (s at least 1) in 0..s-1, also for a negative v.
int64_t Mod(int64_t v, int64_t s) {
  const int64_t m = v % s;
  return m < 0 ? m + s : m;
}

int32_t QuarterTag(const RowGroupInputs& in, int32_t quarter) {
  return in.quartersInOrder ? quarter : kQuarterTags[quarter];
}

// ---------------------------------------------------------------- 8-row groups

// Row numbers and quarter tags of group r.
RowGroupRecord EightRowGroup(const RowGroupInputs& in, int32_t r, bool descending) {
  RowGroupRecord rec{};
  rec.kind = kRowKindEightRows;
  rec.rowCount = kEightRows;
  for (int32_t j = 0; j < kEightRows; ++j) {
    const int64_t k = Mod(int64_t{kEightRows} * r + j, in.scans);
    rec.rows[j] = static_cast<int32_t>(descending ? in.scans - 1 - k : k);
    rec.quarterTags[j] = QuarterTag(in, j / kRowsPerQuarter);
  }
  return rec;
}

// The last group moved by 3, the one before it by 2, the one before that by 1: back for a
// direction of -1, up for +1.
void ShiftLastGroups(const RowGroupInputs& in, std::vector<RowGroupRecord>& groups,
                     int32_t direction) {
  const int32_t count = static_cast<int32_t>(groups.size());
  for (int32_t back = 1; back <= 3; ++back) {
    const int32_t r = count - 4 + back;
    if (r < 0) continue;
    RowGroupRecord& rec = groups[static_cast<size_t>(r)];
    for (int32_t j = 0; j < rec.rowCount; ++j) {
      rec.rows[j] = static_cast<int32_t>(Mod(int64_t{rec.rows[j]} + direction * back, in.scans));
    }
  }
}

// Slot c takes the row of the quarter tagged c: its first row when the rows descend, its
// second when they ascend.
void SlotsFromQuarterTags(RowGroupRecord& rec, bool descending) {
  for (int32_t q = 0; q < kQuarters; ++q) {
    const int32_t first = kRowsPerQuarter * q;
    const int32_t tag = rec.quarterTags[first];
    rec.slots[tag] = rec.rows[descending ? first : first + 1];
  }
}

// A walk over the odd row numbers, carried from group to group: up by 4 to the top, then
// down by 4 to row 1, and up again. It is not clamped: above S - 1 it steps back by 2, and
// with S of 2 or less it keeps falling (1, -3, -7, ...).
class OddRowWalk {
 public:
  explicit OddRowWalk(int32_t scans) : top_(scans - 1) {}

  int32_t Next() {
    int32_t v;
    if (s_ > top_) {
      s_ -= 2;
      v = s_;
      s_ -= 4;
      d_ = -1;
    } else if (s_ == top_) {
      v = s_;
      s_ -= 2;
      d_ = -1;
    } else if (s_ == 1) {
      v = s_;
      s_ = 3;
      d_ = 1;
    } else {
      v = s_;
      s_ += 4 * d_;
    }
    return v;
  }

 private:
  int32_t top_;
  int32_t s_ = 3;
  int32_t d_ = 1;
};

// ---------------------------------------------------------------- groups by row mode

// Rows of group r: the E spare rows spread over the groups (the first E mod R one row
// shorter again), or all taken from group 0. Held to what a record holds.
int32_t ByRowModeRowCount(int64_t r, int64_t groups, int64_t rowsPerGroup, int64_t spare,
                          bool firstShort) {
  int64_t n;
  if (firstShort) {
    n = r == 0 ? rowsPerGroup - spare : rowsPerGroup;
  } else {
    n = rowsPerGroup - spare / groups - (r < spare % groups ? 1 : 0);
  }
  return static_cast<int32_t>(std::clamp<int64_t>(n, 0, kRowGroupMaxRows));
}

int32_t BaseSlotValue(const RowGroupRecord& rec, RowBaseRule rule, int64_t q, int64_t scans) {
  const int32_t n = rec.rowCount;
  if (rule == RowBaseRule::kFourthFromEndPlusQ) {
    return static_cast<int32_t>(Mod(int64_t{RowGroupRow(rec, n - 4)} + q, scans));
  }
  const int64_t v = int64_t{RowGroupRow(rec, n - 1)} - q;
  return static_cast<int32_t>(v < 0 ? Mod(v, scans) : v);
}

}  // namespace

RowGroupInputs RowGroupInputsOfState() {
  uint32_t padR = 0, padG = 0, padB = 0;  // no image: no pad-mode bits
  GetMPad(&padR, &padG, &padB);
  return {
      RowScanCount(),
      static_cast<int32_t>(m_nRowMode),
      (m_nStartColor[3] & 1u) != 0,
      (m_nStartColor[2] & 1u) != 0,
      m_nStartScan2 == kQuarterScan && m_nStartScan3 == kQuarterScan,
      m_nStartScan3 == 1,
      m_n9739Flag == 1,
      (padR & 2u) != 0,
  };
}

std::vector<RowGroupRecord> BuildFixedRowGroups(const RowGroupInputs& in, int32_t wordsPerGroup) {
  RowGroupRecord rec{};
  rec.kind = kRowKindFixed;
  for (int32_t c = 0; c < kRowSlotCount; ++c) {
    rec.slots[c] = in.scans < kEightRows ? (2 * c + 1) % in.scans : (7 - 2 * c) % in.scans;
  }
  return std::vector<RowGroupRecord>(static_cast<size_t>(RowGroupCount(kEightRows, wordsPerGroup)),
                                     rec);
}

std::vector<RowGroupRecord> BuildEightRowGroups(const RowGroupInputs& in, const EightRowVariant& v,
                                                int32_t wordsPerGroup) {
  const int32_t count = RowGroupCount(kEightRows, wordsPerGroup);
  const bool descending = (in.flagBit0 ? 1u : 0u) == v.descendingFlagBit0;
  std::vector<RowGroupRecord> groups;
  groups.reserve(static_cast<size_t>(count));
  for (int32_t r = 0; r < count; ++r) groups.push_back(EightRowGroup(in, r, descending));

  if (in.blueBit0 && !descending && v.lastGroups == RowLastGroupsShift::kBack) {
    ShiftLastGroups(in, groups, -1);
  }
  if (in.blueBit0 && descending && v.lastGroups == RowLastGroupsShift::kRaise) {
    ShiftLastGroups(in, groups, 1);
  }

  if (v.padWalk && in.padBit1) {
    OddRowWalk walk(in.scans);
    for (RowGroupRecord& rec : groups) {
      for (int32_t i = 0; i < kRowSlotCount; ++i) {
        rec.slots[in.quartersInOrder ? i : kWalkSlotOrder[i]] = walk.Next();
      }
    }
  } else {
    for (RowGroupRecord& rec : groups) SlotsFromQuarterTags(rec, descending);
  }
  return groups;
}

std::vector<RowGroupRecord> BuildByRowModeGroups(const RowGroupInputs& in,
                                                 const ByRowModeVariant& v, int32_t wordsPerGroup) {
  const int64_t rowsPerGroup = TruncI32(kLinesPerStep / Pow2i(in.rowMode));               // L
  const int32_t count = RowGroupCount(static_cast<double>(rowsPerGroup), wordsPerGroup);  // R
  if (count < 1) return {};
  const int64_t spare = count * rowsPerGroup - static_cast<int32_t>(m_nTotalLine);  // E
  const bool descending = v.descending(in);
  const bool firstShort = v.firstShort(in);
  const RowBaseRule base = descending ? v.descendingBase : v.ascendingBase;
  const bool swap = v.swapFirstSlots(in);

  std::vector<RowGroupRecord> groups;
  groups.reserve(static_cast<size_t>(count));
  int64_t k = 0;  // the running row counter
  for (int32_t r = 0; r < count; ++r) {
    RowGroupRecord rec{};
    rec.kind = kRowKindByRowMode;
    rec.rowCount = ByRowModeRowCount(r, count, rowsPerGroup, spare, firstShort);
    for (int32_t j = 0; j < rec.rowCount; ++j, ++k) {
      const int64_t m = Mod(k, in.scans);
      rec.rows[j] = static_cast<int32_t>(descending ? in.scans - 1 - m : m);
    }
    for (int32_t c = 0; c < kRowSlotCount; ++c) {
      rec.slots[3 - c] = BaseSlotValue(rec, base, c * rowsPerGroup / 4, in.scans);
    }
    if (swap) std::swap(rec.slots[0], rec.slots[1]);
    groups.push_back(rec);
  }
  return groups;
}

RowRecordOrder RowRecordOrderOfBoard() {
  uint32_t pcb = 0;  // no image: version 0
  GetPCBVersion(&pcb);
  return RowRecordOrderForPcb(pcb);
}

}  // namespace lp
