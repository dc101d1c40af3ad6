// Preparation of a PWM mode record: slot-map expansion, the New16to16 Quom callback and the
// stored pulse table.
#include "subframe/pwm/pwm_prepare.h"

#include <algorithm>

#include "subframe/pwm/pwm_pulses.h"
#include "subframe/pwm/pwm_slot_callbacks.h"
#include "subframe/state.h"

namespace lp {
namespace {

// The ruler sequence: how often each middle bit recurs over a block (offset 3 the highest).
constexpr uint32_t kRuler[kSlotMapMaxHead] = {3, 2, 3, 1, 3, 2, 3, 0, 3, 2, 3, 1, 3, 2, 3};

bool WithinLimits(uint64_t a, uint64_t b, uint64_t c, uint64_t d) {
  if (a > kSlotMapMaxCount || b > kSlotMapMaxCount || b == 0 || a + b > kSlotMapMaxHead) {
    return false;
  }
  if (c > kExpandedSlotMapEntries || d > kExpandedSlotMapEntries) return false;
  const uint64_t rows = (a + b + c) * d;
  return rows <= kSlotMapMaxRows && rows * (a + 1) <= kExpandedSlotMapEntries;
}

// The record's counts as unsigned values; a negative count reads as a huge one and fails the
// limits.
struct Counts {
  uint32_t a, b, c, d;
};
Counts CountsOf(const PwmModeRecord& r) {
  return {static_cast<uint32_t>(r.nPrefixBits), static_cast<uint32_t>(r.nGroupBits),
          static_cast<uint32_t>(r.nRowBits), static_cast<uint32_t>(r.nGroups)};
}

// One row of the New16to16 Quom-callback choice below fix value 4.0: a null callback keeps
// the record's own, a null map keeps the record's compact map.
struct QuomCallbackRule {
  uint32_t modeId;
  PwmPulseCallback callback;
  const uint32_t* compactMap;
};

constexpr QuomCallbackRule kQuomCallbackRules[] = {
    {171, CalcSlotPulsesMode171, SlotMapQuomNew},
    {177, CalcSlotPulsesMode171, SlotMapQuomNew},
    {181, CalcSlotPulsesMode181, nullptr},
    {180, CalcSlotPulsesMode180, nullptr},
    {172, nullptr, nullptr},
    {84, nullptr, nullptr},
};

// From this fix value on every mode takes the default New16to16 callback.
constexpr double kNewCallbackFixValue = 4.0;

// Entries of m_nExpandedSlotMap at or past it hold kNoSlotBit; the map starts as zeros.
uint32_t g_expandedSlotMapWritten = kExpandedSlotMapEntries;

// Sets out[from, kExpandedSlotMapEntries) to kNoSlotBit; for the shared map only the part
// below its mark needs it.
void FillNoSlotBit(uint32_t* out, uint32_t from) {
  uint32_t end = kExpandedSlotMapEntries;
  if (out == m_nExpandedSlotMap) {
    end = g_expandedSlotMapWritten;
    g_expandedSlotMapWritten = from;
  }
  if (from < end) std::fill(out + from, out + end, kNoSlotBit);
}

}  // namespace

void ExpandSlotMap(const uint32_t* compact, uint32_t* out, uint32_t a, uint32_t b, uint32_t c,
                   uint32_t d, int32_t packed) {
  if (compact == nullptr || out == nullptr) return;
  if (!WithinLimits(a, b, c, d)) {
    FillNoSlotBit(out, 0);
    return;
  }
  const uint32_t head = a + b;
  const uint32_t block = head + c;
  const uint32_t rows = block * d;
  // The rows below fill out[0, rows x (a + 1)) entirely.
  FillNoSlotBit(out, rows * (a + 1));
  // With three middle bits the ruler's offsets 1..3 must land on them, so the base drops by one.
  const uint32_t base = compact[head - 1] - (b == 3 ? 1u : 0u);
  uint32_t seq[kSlotMapMaxRows];
  for (uint32_t r = 0; r < d; ++r) {
    uint32_t* s = seq + r * block;
    for (uint32_t j = 0; j < head; ++j) s[j] = kRuler[kSlotMapMaxHead - head + j] + base;
    const uint32_t low = packed != 0 ? head + r * c : head + r * block;
    for (uint32_t k = 0; k < c; ++k) s[head + k] = compact[low + k];
  }
  // The rows take the sequence backwards: row 0 shows the last slot of the last group.
  for (uint32_t t = 0; t < rows; ++t) {
    uint32_t* row = out + t * (a + 1);
    std::copy(compact, compact + a, row);
    row[a] = seq[rows - 1 - t];
  }
}

void NoteExpandedSlotMapWritten(uint32_t entries) {
  g_expandedSlotMapWritten =
      std::max(g_expandedSlotMapWritten, std::min(entries, kExpandedSlotMapEntries));
}

int32_t IsPackedSlotMap(const PwmModeRecord* rec) {
  if (rec == nullptr || rec->pCompactMap == nullptr) return 0;
  const Counts n = CountsOf(*rec);
  if (n.d < 2 || !WithinLimits(n.a, n.b, n.c, n.d)) return 0;
  return rec->pCompactMap[0] != rec->pCompactMap[n.a + n.b + n.c] ? 1 : 0;
}

void PreparePwmMode(PwmModeRecord* rec, double /*dFixValue*/) {
  if (rec == nullptr) return;
  const Counts n = CountsOf(*rec);
  ExpandSlotMap(rec->pCompactMap, m_nExpandedSlotMap, n.a, n.b, n.c, n.d, IsPackedSlotMap(rec));
  rec->pSlotMap = m_nExpandedSlotMap;
}

void PreparePwmModeNew(PwmModeRecord* rec, double dFixValue) {
  if (rec == nullptr) return;
  PwmPulseCallback callback = CalcPwmPulsesNew;
  if (!(dFixValue >= kNewCallbackFixValue)) {
    for (const QuomCallbackRule& rule : kQuomCallbackRules) {
      if (rule.modeId != rec->nModeId) continue;
      callback = rule.callback != nullptr ? rule.callback : rec->pfnPulsesQuom;
      if (rule.compactMap != nullptr) rec->pCompactMap = rule.compactMap;
      break;
    }
  }
  rec->pfnPulsesQuom = callback;
  PreparePwmMode(rec, dFixValue);
}

int32_t StoreModePulseTable(const uint32_t* table, int32_t pulsesPerRow, int32_t rows,
                            int32_t colours) {
  if (table == nullptr || pulsesPerRow < 2 || pulsesPerRow > 16 || rows < 1 || colours < 1 ||
      colours > 3) {
    return -1;
  }
  const uint64_t entries = uint64_t(pulsesPerRow) * uint64_t(rows) * uint64_t(colours);
  if (entries > kStoredPulseTableEntries) return -1;
  std::copy(table, table + entries, m_nStoredPulseTable);
  return 0;
}

uint32_t* GetModePulseTable() { return m_nStoredPulseTable; }

}  // namespace lp
