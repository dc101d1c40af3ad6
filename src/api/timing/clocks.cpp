// The system clock, the shift clock and the clock phase. The system clock and the divider are
// inputs of the timing plan, so every accepted change of either re-plans.
#include "api/timing/clocks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "api/timing/replan.h"
#include "core/black_time.h"
#include "core/chip_groups.h"
#include "core/image.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "family990x/timing_twins990x.h"
#include "ledparam/export.h"
#include "params/timing.h"
#include "timingplan/blanking_solver.h"
#include "timingplan/default_timing.h"

namespace lp {
namespace {

constexpr int32_t kSysClockWord = 1000;     // bits 8..15
constexpr int32_t kLongSysClockWord = 100;  // bits 16..31
constexpr int32_t kDividerWord = 3;         // bits 0..7: the divider without an IP block
constexpr int32_t kDividerCopyWord = 1011;  // bits 0..7
constexpr int32_t kLongDividerWord = 64;    // bits 11..15: F - 1
constexpr int32_t kLongPhaseWord = 66;      // bits 0..4
constexpr uint32_t kMaxDivider = 255;
constexpr uint32_t kMaxLongDividerCode = 31;

int32_t IpWord(int32_t offset) { return static_cast<int32_t>(IPREGADDR) + offset; }
void Field(int32_t word, int32_t lo, int32_t hi, uint32_t value) {
  SetRegField(word, lo, hi, static_cast<uint16_t>(value), 0, 0);
}

// ---- System clock

uint32_t SetSystemClock(uint32_t clock) {
  const int32_t signedClock = static_cast<int32_t>(clock);
  if (signedClock < 0 || signedClock > 255) return LP_OUT_OF_RANGE;
  const uint32_t minimum = IsLongWordChip(nchipID) ? 1 : 20;
  if (clock < minimum) return LP_OUT_OF_RANGE;
  if (clock == m_nSysClock) return LP_OK;
  PlanSettings trial = CurrentPlanSettings();
  trial.sysClock = clock;
  if (!PlanKeepsCandidate(trial)) return LP_CANNOT_COMPUTE;
  bUnchangedSinceLoad = 0;
  if (IsOlderDriverChip(nchipID)) {
    Field(kSysClockWord, 8, 15, clock);
    m_nSysClock = clock;
    PlanRefresh();
    SetDefaultValue();
    calcBlack();
  } else if (IsFieldMapGroupChip(nchipID)) {
    m_nSysClock = clock;
    PlanRefresh();
    SetDefaultValue();
    Field(kSysClockWord, 8, 15, clock);
  } else {
    SetLongField(kLongSysClockWord, 16, 31, clock);
    m_nSysClock = clock;
    PlanRefresh();
    SetDefaultValue();
  }
  return LP_OK;
}

// ---- Shift-clock list

struct DividerRun {
  bool (*matches)(uint32_t chip);
  uint32_t first, last, step;  // dividers first, first - step, ... down to last
  enum Limit : uint8_t { kNone, kFrameBudget, kMaxDivider22 } limit;
};

// clang-format off
constexpr DividerRun kDividerRuns[] = {
    {[](uint32_t c) { return c == 24; }, 63, 3, 1, DividerRun::kNone},
    {[](uint32_t c) { return c == 22; }, 0, 8, 1, DividerRun::kMaxDivider22},
    {[](uint32_t c) { return InChipSet(c, {4, 5, 6, 7, 10, 11}) && nSclk_mode == 1; }, 128, 8, 2,
     DividerRun::kNone},
    {[](uint32_t c) { return InChipSet(c, {4, 5, 6, 7, 10, 11}); }, 64, 7, 1, DividerRun::kNone},
    {[](uint32_t c) { return c == 20 || IsOeDescChip(c); }, 40, 8, 1, DividerRun::kNone},
    {[](uint32_t c) { return InChipSet(c, {8, 12, 17}) && nSclk_mode == 1; }, 40, 8, 2,
     DividerRun::kNone},
    {[](uint32_t c) { return InChipSet(c, {8, 12, 17}); }, 64, 4, 1, DividerRun::kFrameBudget},
    {[](uint32_t c) { return c == 9; }, 64, 4, 1, DividerRun::kNone},
    {[](uint32_t c) { return c == 3; }, 64, 8, 2, DividerRun::kNone},
    {[](uint32_t) { return true; }, 32, 7, 1, DividerRun::kNone},
};
// clang-format on

// The dividers of chips 8, 12 and 17 that still fit one frame; false when a divisor is 0.
bool FrameBudget(uint64_t* budget) {
  const bool tripled = InChipSet(m_n9739Mode, {2, 10, 11});
  const uint64_t scans = tripled ? uint64_t{3} * m_nScanNum : m_nScanNum;
  if (m_nFieldFrequence == 0 || scans == 0 || m_nShiftLen == 0) return false;
  *budget = ((uint64_t{m_nSysClock} * 1000000 / m_nFieldFrequence) / scans / 12) / m_nShiftLen;
  return true;
}

uint32_t GetShiftClockList(double* list, int32_t* count) {
  const DividerRun* run = &kDividerRuns[0];
  for (const DividerRun& r : kDividerRuns) {
    if (r.matches(nchipID)) {
      run = &r;
      break;
    }
  }
  *count = 0;
  uint64_t first = run->first;
  uint64_t limit = 0;
  // The chip-22 limit rewrites word 7 bits 0..7; an empty list puts them back.
  uint16_t scanField = 0;
  GetRegField(7, 0, 7, &scanField, 0, 0);
  if (run->limit == DividerRun::kMaxDivider22) {
    if (m_nFieldFrequence == 0 || m_nScanNum == 0 || m_nShiftLen == 0) return LP_CANNOT_COMPUTE;
    limit = CalcMaxShiftDivider(m_nShiftLen, m_nSysClock, m_nFieldFrequence);
    if (limit > kMaxDivider) limit = kMaxDivider;
    first = limit;
  } else if (run->limit == DividerRun::kFrameBudget) {
    if (!FrameBudget(&limit)) return LP_CANNOT_COMPUTE;
    if (limit < first) first = limit;
  }
  const double scale = nchipID == 24 ? 3.0 : 1.0;
  int32_t n = 0;
  for (uint64_t d = first; d >= run->last && n < static_cast<int32_t>(kShiftClockListEntries);
       d -= run->step) {
    list[n++] = static_cast<double>(m_nSysClock) / static_cast<double>(d) / scale;
  }
  *count = n;
  if (n == 0) {
    if (run->limit == DividerRun::kMaxDivider22) SetRegField(7, 0, 7, scanField, 0, 0);
    return LP_CANNOT_COMPUTE;
  }
  if (run->limit != DividerRun::kNone && limit < m_nShiftClockDiv) ::SetShiftClock6619(list[0]);
  return LP_OK;
}

// ---- Shift clock

// The divider for a wanted clock; false unless it is finite, positive and gives 1..255.
bool DividerFor(double wanted, uint32_t* divider) {
  if (!std::isfinite(wanted) || wanted <= 0.0) return false;
  const double perClock = nchipID == 24 ? 3.0 * wanted : wanted;
  const double d = std::trunc(static_cast<double>(m_nSysClock) / perClock + 0.5);
  if (!(d >= 1.0 && d <= kMaxDivider)) return false;
  *divider = static_cast<uint32_t>(d);
  return true;
}

// Within 0.01 MHz of the current shift clock (a divider of 0 gives no current clock).
bool IsCurrentClock(double wanted) {
  if (m_nShiftClockDiv == 0) return false;
  const double perClock = nchipID == 24 ? 3.0 * wanted : wanted;
  const double diff =
      perClock - static_cast<double>(m_nSysClock) / static_cast<double>(m_nShiftClockDiv);
  return diff > -0.01 && diff < 0.01;
}

void StoreDivider(uint32_t d, double divider) {
  m_nShiftClockDiv = d;
  fre = divider;
}

// The divider F - 1 of the IP block: bits 4..8 and bit 1 of word + 13.
void WriteIpDivider(int64_t code) {
  Field(IpWord(0), 4, 8, static_cast<uint32_t>(code & 31));
  Field(IpWord(13), 1, 1, static_cast<uint32_t>((code >> 5) & 1));
}

uint32_t SetShiftClockId22(uint32_t d) {
  StoreDivider(d, d);
  Field(kDividerWord, 0, 7, d);
  const int64_t quarter = int64_t{d} / 4 - 1;
  const uint32_t q = quarter < 1 ? 0 : static_cast<uint32_t>(quarter);
  Field(5, 0, 7, q);
  Field(5, 8, 15, q);
  return LP_OK;
}

uint32_t SetShiftClockOeDesc(uint32_t d) {
  const double divider = d / 2.0;
  if (PlanRefreshWith(m_nShiftLen, divider) == 0) return LP_CANNOT_COMPUTE;
  StoreDivider(d, divider);
  if (HasIpBlock()) {
    Field(28, 15, 15, d % 2);
    WriteIpDivider(int64_t{d} - 1);
  } else {
    Field(kDividerWord, 0, 7, d);
  }
  Field(kDividerCopyWord, 0, 7, d);
  SetDefaultValue();
  return LP_OK;
}

// The plan reads none of the divider fields, so it runs first: a divider without a candidate
// is refused before anything is stored.
uint32_t SetShiftClockId24(uint32_t d) {
  if (PlanRefreshWith(m_nShiftLen, d) == 0) return LP_CANNOT_COMPUTE;
  StoreDivider(d, d);
  if (HasIpBlock()) WriteIpDivider(int64_t{TruncI32(fre)} - 1);
  else Field(kDividerWord, 0, 7, d);
  SetDefaultValue();
  return LP_OK;
}

uint32_t SetShiftClockOlder(uint32_t d) {
  const double divider = nSclk_mode == 1 ? d / 2.0 : static_cast<double>(d);
  if (PlanRefreshWith(m_nShiftLen, divider) == 0) return LP_CANNOT_COMPUTE;
  StoreDivider(d, divider);
  SetDefaultValue();
  const int32_t f = TruncI32(fre);
  if (nchipID == 20) Field(28, 15, 15, d % 2);
  Field(kDividerCopyWord, 0, 7, static_cast<uint32_t>(f));
  WriteIpDivider(int64_t{f} - 1);
  CalcBlackTime();
  return LP_OK;
}

uint32_t SetShiftClockLongWord(uint32_t d) {
  const double divider = nchipID == 3 ? d / 2.0 : static_cast<double>(d);
  const int32_t f = TruncI32(divider);
  // F - 1 goes into a five-bit field.
  if (f < 1 || static_cast<uint32_t>(f - 1) > kMaxLongDividerCode) return LP_OUT_OF_RANGE;
  const double planned = nchipID == 3 ? static_cast<double>(d / 2) : static_cast<double>(d);
  if (PlanRefreshWith(m_nShiftLen, planned) == 0) return LP_CANNOT_COMPUTE;
  if (d != m_nShiftClockDiv || divider != fre) bUnchangedSinceLoad = 0;
  StoreDivider(d, divider);
  SetDefaultValue();
  SetLongField(kLongDividerWord, 11, 15, static_cast<uint32_t>(f - 1));
  return LP_OK;
}

// Runs a chip's row; a divider that no candidate fits changes nothing: the candidate table
// of the current divider is put back.
uint32_t KeepPlanOnFailure(uint32_t (*row)(uint32_t), uint32_t d) {
  const CandidateTableCopy table;
  const uint32_t status = row(d);
  if (status != LP_OK) table.Restore();
  return status;
}

uint32_t SetShiftClock(double wanted) {
  uint32_t d = 0;
  if (!DividerFor(wanted, &d)) return LP_OUT_OF_RANGE;
  // The clock the getter reports, written back, changes nothing (no re-plan either).
  if (IsCurrentClock(wanted)) return LP_OK;
  if (IsLongWordChip(nchipID)) return KeepPlanOnFailure(SetShiftClockLongWord, d);
  uint32_t status = LP_OK;
  if (nchipID == 22) status = SetShiftClockId22(d);
  else if (nchipID == 24) status = KeepPlanOnFailure(SetShiftClockId24, d);
  else if (IsOeDescChip(nchipID)) status = KeepPlanOnFailure(SetShiftClockOeDesc, d);
  else status = KeepPlanOnFailure(SetShiftClockOlder, d);
  if (status == LP_OK) bUnchangedSinceLoad = 0;
  return status;
}

// ---- Clock phase

uint32_t SetClockPhase(int32_t phase) {
  if (static_cast<int64_t>(phase) == int64_t{m_nClockPhase}) return LP_OK;
  if (nchipID == 22) {
    bUnchangedSinceLoad = 0;
    return LP_OK;
  }
  // The phase field of word 66 of the 32-bit-word chips has five bits; bits 5..9 hold another
  // field. A phase outside the chip's range changes nothing.
  const int32_t maxPhase = nchipID == 24 ? 7 : IsLongWordChip(nchipID) ? 31 : 63;
  if (phase < 0 || phase > maxPhase) return LP_CANNOT_COMPUTE;
  bUnchangedSinceLoad = 0;
  const uint32_t p = static_cast<uint32_t>(phase);
  if (nchipID == 24) {
    m_nClockPhase = p;
    Field(28, 5, 7, p);
    return LP_OK;
  }
  if (IsLongWordChip(nchipID)) {
    m_nClockPhase = p;
    SetLongField(kLongPhaseWord, 0, 4, p);
    return LP_OK;
  }
  m_nClockPhase = p;
  Field(IpWord(0), 14, 15, p & 3u);
  Field(IpWord(1), 0, 2, (p >> 2) & 7u);
  Field(IpWord(13), 2, 2, (p >> 5) & 1u);
  return LP_OK;
}

}  // namespace

uint32_t CalcMaxShiftDivider(uint32_t shiftLen, uint32_t clockMHz, uint32_t fieldFrequency) {
  if (fieldFrequency == 0) return 0;
  const int64_t frameClocks =
      TruncI32(static_cast<double>(clockMHz) / static_cast<double>(fieldFrequency) * 1000000.0);
  const int64_t scan = m_nScanNum;
  const int64_t len = shiftLen;
  const bool manyScans = m_nScanNum > 8;
  const int64_t perLine = manyScans ? 16 : 32;
  const int64_t lineClocks = (len + scan * (perLine * len + 3) + 39) * 10;
  SetRegField(7, 0, 7, manyScans ? 15 : 31, 0, 0);
  return static_cast<uint32_t>(frameClocks / lineClocks);
}

}  // namespace lp

using namespace lp;

extern "C" uint32_t GetSystemClock6619(uint32_t* clock) {
  if (Is990XChip(nchipID)) return GetSystemClock990X(clock);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (clock == nullptr) return LP_OUT_OF_RANGE;
  *clock = m_nSysClock;
  return LP_OK;
}

extern "C" uint32_t SetSystemClock6619(uint32_t clock) {
  if (Is990XChip(nchipID)) return SetSystemClock990X(clock);
  if (bLoad == 0) return LP_NOT_LOADED;
  return SetSystemClock(clock);
}

extern "C" uint32_t GetShiftClock6619(double* clock) {
  if (Is990XChip(nchipID)) return GetShiftClock990X(clock);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (clock == nullptr) return LP_OUT_OF_RANGE;
  if (m_nShiftClockDiv == 0) return LP_CANNOT_COMPUTE;
  double v = static_cast<double>(m_nSysClock) / static_cast<double>(m_nShiftClockDiv);
  if (nchipID == 24) v /= 3.0;
  *clock = v;
  return LP_OK;
}

extern "C" uint32_t GetShiftClockList6619(double* list, int32_t* count) {
  if (Is990XChip(nchipID)) return GetShiftClockList990X(list, count);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (list == nullptr || count == nullptr) return LP_OUT_OF_RANGE;
  return GetShiftClockList(list, count);
}

extern "C" uint32_t SetShiftClock6619(double clock) {
  if (Is990XChip(nchipID)) return SetShiftClock990X(clock);
  if (bLoad == 0) return LP_NOT_LOADED;
  return SetShiftClock(clock);
}

extern "C" uint32_t GetClockPhase6619(uint32_t* phase) {
  if (Is990XChip(nchipID)) return GetClockPhase990X(phase);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (phase == nullptr) return LP_OUT_OF_RANGE;
  *phase = m_nClockPhase;
  return LP_OK;
}

extern "C" uint32_t SetClockPhase6619(int32_t phase) {
  if (Is990XChip(nchipID)) return SetClockPhase990X(phase);
  if (bLoad == 0) return LP_NOT_LOADED;
  return SetClockPhase(phase);
}
