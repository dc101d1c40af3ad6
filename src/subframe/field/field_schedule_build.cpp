// The bit-plane schedule of the generic chips: plane times from the bit weights, entry widths,
// the per-group slot layouts, the trim of the last entry and the per-plane sums.
#include "subframe/field/field_schedule_build.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/numeric.h"
#include "core/timing_state.h"
#include "params/timing.h"
#include "subframe/field/field_mode_table.h"
#include "subframe/state.h"

namespace lp {
namespace {

// Slots at or past it are 0 in m_FieldSchedule: every OE table calculation clears the slots,
// and most chips never lay them out. The table starts cleared.
int64_t g_fieldSlotsWritten = 0;

int32_t SatI32(int64_t v) {
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}

enum class Rule : uint8_t { kNone, kFull, kWhole, kRest, kFill, kFit, kFitMin };

struct LayoutRow {
  int32_t h;
  int32_t slot;
  int32_t kind;
  int32_t posA;
  Rule ruleA;
  int32_t posB;  // kFieldNoPulse with kNone for a one-pulse slot
  Rule ruleB;
};

constexpr Rule F = Rule::kFull, W = Rule::kWhole, R = Rule::kRest, FL = Rule::kFill,
               FT = Rule::kFit, FM = Rule::kFitMin, N = Rule::kNone;
constexpr int32_t X = kFieldNoPulse;

// One row per slot of a group: entry 0 opens with a full row line and shares the next slots
// with short entries until its rest closes it.
// clang-format off
constexpr LayoutRow kLayout[] = {
    {2, 0, 0, 0, F, X, N},   {2, 1, 2, 1, W, 0, R},
    {3, 0, 0, 0, F, X, N},   {3, 1, 3, 1, FM, 0, R},  {3, 2, 2, 1, R, 2, W},
    {4, 0, 0, 0, F, X, N},   {4, 1, 3, 1, FM, 0, R},  {4, 2, 2, 1, R, 2, FM},
    {4, 3, 2, 3, W, 2, R},
    {5, 0, 0, 0, F, X, N},   {5, 1, 2, 4, W, 0, FL},  {5, 2, 2, 3, W, 0, FL},
    {5, 3, 3, 1, FT, 0, R},  {5, 4, 2, 1, R, 2, W},
    {6, 0, 0, 0, F, X, N},   {6, 1, 2, 5, W, 0, FL},  {6, 2, 2, 4, W, 0, FL},
    {6, 3, 3, 1, FT, 0, R},  {6, 4, 2, 1, R, 2, FT},  {6, 5, 2, 3, W, 2, R},
    {7, 0, 0, 0, F, X, N},   {7, 1, 2, 6, W, 0, FL},  {7, 2, 2, 5, W, 0, FL},
    {7, 3, 2, 4, W, 0, R},   {7, 4, 0, 1, F, X, N},   {7, 5, 3, 2, FT, 1, R},
    {7, 6, 2, 2, R, 3, W},
    {8, 0, 0, 0, F, X, N},   {8, 1, 2, 7, W, 0, FL},  {8, 2, 2, 6, W, 0, FL},
    {8, 3, 2, 5, W, 0, FL},  {8, 4, 3, 1, FT, 0, R},  {8, 5, 3, 1, FL, 4, W},
    {8, 6, 2, 1, R, 2, FT},  {8, 7, 2, 3, W, 2, R},
    {13, 0, 0, 0, F, X, N},  {13, 1, 2, 10, W, 0, FL}, {13, 2, 2, 9, W, 0, FL},
    {13, 3, 2, 8, W, 0, FL}, {13, 4, 2, 7, W, 0, FL},  {13, 5, 2, 6, W, 0, FL},
    {13, 6, 2, 5, W, 0, R},  {13, 7, 0, 1, F, X, N},   {13, 8, 2, 12, W, 1, FT},
    {13, 9, 2, 11, W, 1, FL}, {13, 10, 2, 3, W, 1, R}, {13, 11, 0, 2, F, X, N},
    {13, 12, 2, 4, W, 2, R},
};
// clang-format on

const LayoutRow* FindLayout(int32_t h) {
  for (const LayoutRow& row : kLayout) {
    if (row.h == h) return &row;
  }
  return nullptr;
}

constexpr bool DependsOnOther(Rule r) {
  return r == Rule::kFill || r == Rule::kFit || r == Rule::kFitMin;
}

// The record behind the schedule's candidate, or null when the index or the id is no entry.
const FieldModeRecord* ScheduleRecord(const FieldSchedule& s) {
  const uint32_t count =
      m_nRefreshRateNum < kMaxRefreshCandidates ? m_nRefreshRateNum : kMaxRefreshCandidates;
  if (s.nPlanIndex < 0 || static_cast<uint32_t>(s.nPlanIndex) >= count) return nullptr;
  const uint32_t id = m_RefreshRateList[s.nPlanIndex].nModeId;
  if (id >= kFieldModeCount || m_FieldModeTable[id].pBitSeq == nullptr) return nullptr;
  return &m_FieldModeTable[id];
}

// Slots of the record that stay inside the schedule.
int64_t VisitedSlots(const FieldModeRecord& rec) {
  const int64_t n = int64_t{rec.nGroups} * rec.nBitsPerGroup;
  return n < int64_t{kFieldSlotCount} ? n : int64_t{kFieldSlotCount};
}

// Pulse widths of the lay-out, each entry's pieces summed so far in the group.
class GroupLayout {
 public:
  GroupLayout(const int32_t* bits, int32_t h, const int32_t* q, const FieldLineBudget& b)
      : bits_(bits), h_(h), q_(q), budget_(b) {}

  int32_t Width(Rule rule, int32_t pos, int32_t other) {
    const int32_t q = EntryWidth(pos);
    int32_t w = 0;
    switch (rule) {
      case Rule::kFull: w = TruncI32(budget_.full); break;
      case Rule::kWhole: w = q; break;
      case Rule::kRest:
        w = static_cast<int32_t>(int64_t{q} - placed_[pos]);
        if (h_ == 2 && w < 0) w = 0;
        break;
      case Rule::kFill: w = TruncI32(budget_.fill - other); break;
      case Rule::kFit: w = TruncI32(budget_.fit - other); break;
      case Rule::kFitMin: {
        const double v = budget_.fit - other;
        w = q < v ? q : TruncI32(v);
        break;
      }
      case Rule::kNone: break;
    }
    placed_[pos] += w;
    return w;
  }

  int32_t Bit(int32_t pos) const { return bits_[pos]; }

 private:
  int32_t EntryWidth(int32_t pos) const {
    const int32_t bit = bits_[pos];
    return bit >= 0 && bit < static_cast<int32_t>(kFieldPlaneCount) ? q_[bit] : 0;
  }

  const int32_t* bits_;
  int32_t h_;
  const int32_t* q_;
  FieldLineBudget budget_;
  int64_t placed_[kFieldPlaneCount] = {};
};

}  // namespace

bool LayFieldGroup(FieldSlot* slots, const int32_t* bits, int32_t h, const int32_t* q,
                   const FieldLineBudget& budget) {
  const LayoutRow* rows = FindLayout(h);
  if (rows == nullptr) return false;
  GroupLayout lay(bits, h, q, budget);
  for (int32_t k = 0; k < h; ++k) {
    const LayoutRow& row = rows[k];
    FieldSlot& slot = slots[k];
    slot.nKind = row.kind;
    slot.nPosA = row.posA;
    slot.nBitA = lay.Bit(row.posA);
    if (row.ruleB == Rule::kNone) {
      slot.nWidthA = lay.Width(row.ruleA, row.posA, 0);
      slot.nPosB = kFieldNoPulse;
      slot.nBitB = kFieldNoPulse;
      slot.nWidthB = 0;
    } else {
      slot.nPosB = row.posB;
      slot.nBitB = lay.Bit(row.posB);
      // A fill or fit pulse takes what the slot's other pulse leaves.
      if (DependsOnOther(row.ruleA)) {
        slot.nWidthB = lay.Width(row.ruleB, row.posB, 0);
        slot.nWidthA = lay.Width(row.ruleA, row.posA, slot.nWidthB);
      } else {
        slot.nWidthA = lay.Width(row.ruleA, row.posA, 0);
        slot.nWidthB = lay.Width(row.ruleB, row.posB, slot.nWidthA);
      }
    }
  }
  // Each slot after slot 0 opens one entry; the last slot points back to entry 0.
  for (int32_t k = 0; k < h; ++k) {
    int32_t next = 0;
    if (k + 1 < h) {
      const LayoutRow& row = rows[k + 1];
      next = row.posA;
      bool seenA = false;
      for (int32_t j = 0; j <= k; ++j) {
        seenA = seenA || rows[j].posA == row.posA || rows[j].posB == row.posA;
      }
      if (seenA && row.posB != kFieldNoPulse) next = row.posB;
    }
    slots[k].nNextBit = lay.Bit(next);
  }
  return true;
}

int32_t BuildFieldSchedule(FieldSchedule* schedule) {
  if (schedule == nullptr) return -1;
  FieldSchedule& s = *schedule;
  const FieldModeRecord* rec = ScheduleRecord(s);
  if (rec == nullptr || s.pBitWeight == nullptr) return -1;
  const int32_t h = static_cast<int32_t>(rec->nBitsPerGroup);
  const int64_t slots = VisitedSlots(*rec);
  const double slack = m_RefreshRateList[s.nPlanIndex].dRateSlack;
  const double* wt = s.pBitWeight;
  const double line = static_cast<double>(s.nShiftLen) * s.dFre;

  // Usable time of one group, shared among the planes by the entries of group 0.
  const double d = (line - s.dOverheadMean) * h;
  double share = 0.0;
  for (int32_t k = 0; k < h && k < slots; ++k) {
    const int32_t bit = rec->pBitSeq[k];
    if (bit < 0 || bit >= static_cast<int32_t>(kFieldPlaneCount)) continue;
    share += wt[bit] / static_cast<double>(s.nSlotCount[bit]);
  }
  double t[kFieldPlaneCount];
  const double r = wt[15] * d / share;
  for (uint32_t b = 0; b < kFieldPlaneCount; ++b) t[b] = slack * r * wt[b] / wt[15];

  // The smallest planes rise in equal steps from the minimum pulse towards the first plane
  // that reaches twice it.
  const double minPulse = static_cast<double>(m_nMinPulse);
  if (minPulse > t[0]) {
    const double twice = static_cast<double>(uint64_t{m_nMinPulse} * 2u);
    int32_t m = 0;
    for (int32_t b = 0; b < static_cast<int32_t>(kFieldPlaneCount); ++b) {
      if (t[b] >= twice) {
        m = b;
        break;
      }
    }
    t[0] = minPulse;
    for (int32_t k = 1; k < m; ++k) t[k] = (t[m] - t[0]) / m + t[k - 1];
  }

  int32_t q[kFieldPlaneCount];
  for (uint32_t b = 0; b < kFieldPlaneCount; ++b) {
    if (s.nSlotCount[b] == 0) s.nSlotCount[b] = 65535;
    q[b] = TruncI32(std::ceil(t[b] / static_cast<double>(s.nSlotCount[b])));
  }
  // The 13-bit record shows its lowest planes at fixed widths.
  if (h == 13 && rec->nGroups == 8) {
    const int32_t mp = SatI32(int64_t{m_nMinPulse});
    q[0] = mp;
    q[1] = SatI32(int64_t{mp} * 3 / 2);
    for (int32_t b = 2; b <= 12; ++b) {
      if (q[b] < mp) q[b] = mp;
    }
  }

  NoteFieldSlotsWritten(slots);
  const FieldLineBudget budget{(line - s.nOverheadSingle) * slack, (line - s.nOverheadFill) * slack,
                               (line - s.nOverheadFit) * slack};
  for (int64_t first = 0; first + h <= slots; first += h) {
    LayFieldGroup(&s.Slots[first], &rec->pBitSeq[first], h, q, budget);
  }
  return 0;
}

int32_t TrimFieldSchedule(FieldSchedule* schedule) {
  if (schedule == nullptr) return 0;
  const FieldModeRecord* rec = ScheduleRecord(*schedule);
  if (rec == nullptr) return 0;
  const int32_t last = static_cast<int32_t>(rec->nBitsPerGroup) - 1;
  const int64_t trim = schedule->nTrim;
  auto cut = [&](int32_t pos, int32_t& width) {
    if (pos != last) return;
    const int64_t w = int64_t{width} - trim;
    width = w < 1 ? 1 : SatI32(w);
  };
  const int64_t slots = VisitedSlots(*rec);
  NoteFieldSlotsWritten(slots);
  for (int64_t i = 0; i < slots; ++i) {
    FieldSlot& slot = schedule->Slots[i];
    cut(slot.nPosA, slot.nWidthA);
    cut(slot.nPosB, slot.nWidthB);
  }
  return 0;
}

void ClearFieldScheduleSlots() {
  std::memset(static_cast<void*>(m_FieldSchedule.Slots), 0,
              static_cast<size_t>(g_fieldSlotsWritten) * sizeof(FieldSlot));
  g_fieldSlotsWritten = 0;
}

void NoteFieldSlotsWritten(int64_t slots) {
  g_fieldSlotsWritten =
      std::max(g_fieldSlotsWritten, std::clamp<int64_t>(slots, 0, kFieldSlotCount));
}

int32_t SumFieldPlaneTimes(FieldSchedule* schedule, uint32_t /*colour*/) {
  if (schedule == nullptr) return 0;
  const FieldModeRecord* rec = ScheduleRecord(*schedule);
  if (rec == nullptr) return 0;
  FieldSchedule& s = *schedule;
  for (double& p : s.dPlaneTime) p = 0.0;
  auto add = [&](int32_t bit, int32_t width) {
    if (bit >= 0 && bit < static_cast<int32_t>(kFieldPlaneCount)) {
      s.dPlaneTime[15 - bit] += static_cast<double>(width);
    }
  };
  const int64_t slots = VisitedSlots(*rec);
  for (int64_t i = 0; i < slots; ++i) {
    add(s.Slots[i].nBitA, s.Slots[i].nWidthA);
    add(s.Slots[i].nBitB, s.Slots[i].nWidthB);
  }
  for (uint32_t p = 0; p < kFieldPlaneCount; ++p) {
    const int32_t count = s.nSlotCount[15 - p];
    // 65535 stands in for a plane that no entry shows: it gets no extra time.
    if (count != 65535) {
      s.dPlaneTime[p] +=
          static_cast<double>(static_cast<int32_t>(static_cast<int64_t>(s.nSlotExtra) * count));
    }
    if (s.dPlaneTime[p] < 0.0) s.dPlaneTime[p] = 0.0;
  }
  return 0;
}

void CountBitWeightUse(FieldSchedule* schedule) {
  const int32_t index = schedule->nPlanIndex;
  // Only an entry of the current plan is a candidate; later records are stale.
  const uint32_t count =
      m_nRefreshRateNum < kMaxRefreshCandidates ? m_nRefreshRateNum : kMaxRefreshCandidates;
  if (index < 0 || static_cast<uint32_t>(index) >= count) return;
  // The field-mode table lists ids 0..40 in order: the id is the row.
  const uint32_t id = m_RefreshRateList[index].nModeId;
  if (id >= kFieldModeCount) return;
  const FieldModeRecord& rec = m_FieldModeTable[id];
  if (rec.pBitSeq == nullptr) return;

  int32_t counts[kFieldPlaneCount] = {};
  const uint64_t cells = uint64_t{rec.nGroups} * rec.nBitsPerGroup;
  for (uint64_t cell = 0; cell < cells && cell < kFieldBitSeqLen; ++cell) {
    const int32_t bit = rec.pBitSeq[cell];
    if (bit >= 0 && bit < static_cast<int32_t>(kFieldPlaneCount)) ++counts[bit];
  }
  for (uint32_t b = 0; b < kFieldPlaneCount; ++b) schedule->nSlotCount[b] = counts[b];
}

}  // namespace lp
