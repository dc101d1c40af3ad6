// Row timing relative to the column drivers: the row phase (in the IP register block, in
// black-time words for row-decoder types 9 and 19, or in a direct layout of words 23 and 24),
// the duty-ratio step and the row OE delay in word 18 (word 13 for type 19), the row
// level-lowering switch and whether the selected chip and row decoder run the rows reversed.
#include "api/timing/row_timing.h"
#include "api/timing/replan.h"

#include <cstdint>
#include <initializer_list>

#include "api/timing/black_block.h"
#include "core/black_time.h"
#include "core/chip_groups.h"
#include "core/image.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "drivers/registers/build_ic_registers.h"
#include "ledparam/column.h"
#include "ledparam/export.h"
#include "params/timing.h"
#include "regfields/reg_fields_9937.h"
#include "timingplan/blanking_solver.h"

namespace lp {
namespace {

constexpr uint32_t kMaxPhase = 63;

void WriteField(int64_t word, int32_t lo, int32_t hi, uint32_t value) {
  if (!InMainImage(word)) return;
  SetRegField(static_cast<int32_t>(word), lo, hi, static_cast<uint16_t>(value), 0, 0);
}

// Chips 24, 28, 30, 31, 33 and 36 keep the phase in their IP block, when they have one.
bool IsIpBlockPhaseChip(uint32_t chip) { return InChipSet(chip, {24, 28, 30, 31, 33, 36}); }

// Control card 0 with the level-lowering switch on: the phase bits sit in words 23 and 24.
bool DirectLayout() { return m_nControlCardID == 0 && m_nRowDurbel == 1; }

// Chips whose black-time block repeats every nine words.
bool TripleBlock(uint32_t chip, uint32_t version) {
  return chip == 12 || chip == 17 || (chip == 8 && (version == 9 || version == 10));
}

// ---- Row phase fields

struct PhaseBits {
  int32_t word, lo, hi, shift;  // bits lo..hi of word hold (phase >> shift) & mask
};
constexpr PhaseBits kDirectPhase[] = {{23, 14, 15, 0}, {24, 0, 1, 2}, {24, 13, 14, 4}};

uint32_t ReadDirectPhase() {
  uint32_t p = 0;
  for (const PhaseBits& f : kDirectPhase) p |= ReadImageField(f.word, f.lo, f.hi) << f.shift;
  return p;
}

void WriteDirectPhase(uint32_t phase) {
  for (const PhaseBits& f : kDirectPhase) WriteField(f.word, f.lo, f.hi, (phase >> f.shift) & 3u);
}

uint32_t ReadIpPhase() {
  return ReadImageField(int64_t{IPREGADDR} + 13, 12, 15) |
         (ReadImageField(int64_t{IPREGADDR} + 14, 0, 1) << 4);
}

void WriteIpPhase(uint32_t phase) {
  WriteField(int64_t{IPREGADDR} + 13, 12, 15, phase & 15u);
  WriteField(int64_t{IPREGADDR} + 14, 0, 1, (phase >> 4) & 3u);
}

// Black-time words of the phase for row-decoder types 9 and 19, with the raise mark cleared.
using blackrow::C;
using blackrow::Steps;
using blackrow::T;
constexpr Steps kPhaseType9Triple = {{T(4), T(13), T(22), C(0)}};
constexpr Steps kPhaseType9 = {{T(4), C(4)}};
constexpr Steps kPhaseType19Triple = {{T(8), T(17), T(26), C(4)}};
constexpr Steps kPhaseType19 = {{T(8), C(8)}};

uint32_t CurrentRowPhase() {
  const uint32_t chip = nchipID;
  if (DirectLayout()) return ReadDirectPhase();
  if (chip == 22) return 0;
  if (IsIpBlockPhaseChip(chip)) return HasIpBlock() ? ReadIpPhase() : 0;
  if (m_n9739Mode == 9) return BlackWord(4);
  if (m_n9739Mode == 19) return BlackWord(8);
  return ReadIpPhase();
}

uint32_t ApplyRowPhase(uint32_t phase) {
  const uint32_t chip = nchipID;
  if (DirectLayout()) {
    if (ReadDirectPhase() != (phase & kMaxPhase)) bUnchangedSinceLoad = 0;
    WriteDirectPhase(phase);
    return LP_OK;
  }
  if (chip == 22) return LP_OK;
  if (IsIpBlockPhaseChip(chip)) {
    if (!HasIpBlock() || CurrentRowPhase() == phase) return LP_OK;
    bUnchangedSinceLoad = 0;
    WriteIpPhase(phase);
    return LP_OK;
  }
  if (phase > kMaxPhase) return LP_OUT_OF_RANGE;
  if (CurrentRowPhase() == phase) return LP_OK;
  bUnchangedSinceLoad = 0;
  const uint32_t type = m_n9739Mode;
  if (type == 9 || type == 19) {
    // The phase never falls below the OE level sum.
    const uint32_t stored = RaisedTo(phase, int64_t{m_nOEHiLevel} + m_nOELoLevel);
    const bool triple = TripleBlock(chip, m_nVersionID);
    const Steps& steps = type == 9 ? (triple ? kPhaseType9Triple : kPhaseType9)
                                   : (triple ? kPhaseType19Triple : kPhaseType19);
    blackrow::RunSteps(steps, stored, stored);
    calcBlack();
    return LP_OK;
  }
  WriteIpPhase(phase);
  return LP_OK;
}

// ---- Duty ratio: word 18 bits 2..3 the size of the step offset, bit 4 its sign

constexpr int32_t kDutyWord = 18;
constexpr int32_t kSteps = 7;  // offsets -3..+3
constexpr int32_t kStepCentre = 3;

// The row clock's duty for offset d with shift-clock divider n (not 0).
double Duty(int64_t d, uint32_t n) {
  const double nd = static_cast<double>(n);
  const double dd = static_cast<double>(d);
  return n % 2 != 0 ? 0.5 + 0.5 / nd + dd / nd : 0.5 + dd / nd;
}

// The smallest x in [lo, hi] for which pred holds; pred is monotone and holds at hi.
template <class Pred>
int64_t FirstWhere(int64_t lo, int64_t hi, Pred pred) {
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    if (pred(mid)) hi = mid;
    else lo = mid + 1;
  }
  return lo;
}

// Raises d one at a time while the duty is at most 0, then lowers it while the duty is at
// least 1. The duty rises with d and lies outside (0, 1) beyond +-(n + 1), so a search gives
// the value the single steps reach, at once for any step.
int64_t FitDutyOffset(int64_t d, uint32_t n) {
  const int64_t bound = int64_t{n} + 2;
  if (Duty(d, n) <= 0.0) {
    d = FirstWhere(d, d > bound ? d : bound, [n](int64_t x) { return Duty(x, n) > 0.0; });
  }
  if (Duty(d, n) >= 1.0) {
    const int64_t from = d < -bound ? d : -bound;
    d = FirstWhere(from, d, [n](int64_t x) { return Duty(x, n) >= 1.0; }) - 1;
  }
  return d;
}

uint32_t ReadDutyStep() {
  const int32_t size = static_cast<int32_t>(ReadImageField(kDutyWord, 2, 3));
  const bool negative = ReadImageField(kDutyWord, 4, 4) != 0;
  return static_cast<uint32_t>(kStepCentre + (negative ? -size : size));
}

// ---- Row OE delay

constexpr int32_t kOeDelayWord = 18;        // bits 5..6
constexpr int32_t kOeDelayWordType19 = 13;  // bits 8..13

uint32_t CurrentRowOEDelay() {
  if (nchipID == 22) return 0;
  if (m_n9739Mode == 19) return ReadImageField(kOeDelayWordType19, 8, 13);
  return ReadImageField(kOeDelayWord, 5, 6);
}

// ---- Level-lowering switch

bool IsNoSwitchChip(uint32_t chip) { return InChipSet(chip, {22, 28, 30, 31, 33, 36}); }
bool IsSwitchChip(uint32_t chip) { return InChipSet(chip, {4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 20}); }
bool AliasOf24() { return m_nAlias29 != 0 || m_nAlias25 != 0; }

constexpr int32_t kSwitchWord = 18;         // bit 8, control cards other than 0
constexpr int32_t kSwitchWordCard0 = 1009;  // bit 9
constexpr int32_t kSwitchWord9937 = 24;     // bit 15, mirrored in word 31 bit 9

// The switch of a chip that has one; chip 24 reads it only from an image with an IP block.
uint32_t CurrentRowDurbel() {
  if (nchipID == 24) return HasIpBlock() ? ReadImageField(kSwitchWord9937, 15, 15) : 0;
  return m_nControlCardID != 0 ? ReadImageField(kSwitchWord, 8, 8)
                               : ReadImageField(kSwitchWordCard0, 9, 9);
}

uint32_t SetRowDurbel9937(uint32_t on) {
  if (!HasIpBlock()) return LP_OK;
  if (AliasOf24()) return LP_NOT_FOR_CHIP;
  if (on > 1) return LP_OUT_OF_RANGE;
  if (CurrentRowDurbel() == on) return LP_OK;
  bUnchangedSinceLoad = 0;
  // The currents are scaled by EN_JZ: read them before the switch and set them again after.
  uint32_t r = 0, g = 0, b = 0;
  GetCurrent6619(&r, &g, &b);
  WriteField(kSwitchWord9937, 15, 15, on);
  WriteField(31, 9, 9, on);
  for (uint32_t& v : EN_JZ.v) v = on;
  SetCurrent6619(r, g, b);
  BuildIcRegisters();
  return LP_OK;
}

// ---- Reverse row order

enum class Type8 : uint8_t { kNo, kYes, kScanFrom8, kScanBelow8 };

struct ReverseRow {
  bool (*matches)(uint32_t chip);
  uint32_t types;  // bit t: row-decoder type t runs reversed
  Type8 type8;     // the rule of type 8, which overrides bit 8
};

constexpr uint32_t Types(std::initializer_list<uint32_t> list) {
  uint32_t m = 0;
  for (uint32_t t : list) m |= 1u << t;
  return m;
}

constexpr ReverseRow kReverseRows[] = {
    {[](uint32_t c) {
       return InChipSet(c, {4, 6, 10});
     },
     Types({3, 4, 9, 13, 14, 15, 16, 17, 18, 19, 21, 22, 24, 25}), Type8::kScanFrom8},
    {[](uint32_t c) { return c == 24; }, ~Types({0, 12}), Type8::kYes},
    {[](uint32_t c) {
       return InChipSet(c, {28, 30, 31, 33, 36});
     },
     Types({0, 12}), Type8::kNo},
    {[](uint32_t c) { return c == 20; }, Types({0, 1, 5, 6, 7, 12}), Type8::kScanBelow8},
    {[](uint32_t c) {
       return InChipSet(c, {7, 8, 9, 11, 12, 17});
     },
     Types({0, 1, 2, 5, 12}), Type8::kScanBelow8},
};

uint32_t RowReversed() {
  const uint32_t type = m_n9739Mode;
  for (const ReverseRow& row : kReverseRows) {
    if (!row.matches(nchipID)) continue;
    if (type == 8) {
      switch (row.type8) {
        case Type8::kNo: return 0;
        case Type8::kYes: return 1;
        case Type8::kScanFrom8: return m_nScanNum >= 8 ? 1 : 0;
        case Type8::kScanBelow8: return m_nScanNum < 8 ? 1 : 0;
      }
    }
    return type < 32 && ((row.types >> type) & 1u) != 0 ? 1 : 0;
  }
  return 0;
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetRowPhase(uint32_t phase) {
  if (bLoad == 0) return LP_NOT_LOADED;
  return ApplyRowPhase(phase);
}

extern "C" uint32_t GetRowPhase(uint32_t* phase) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (phase == nullptr) return LP_OUT_OF_RANGE;
  *phase = CurrentRowPhase();
  return LP_OK;
}

extern "C" uint32_t GetDefaultRowPhase9929(uint32_t* phase) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (phase == nullptr) return LP_OUT_OF_RANGE;
  const uint32_t chip = nchipID;
  if (chip == 22) {
    *phase = 0;
    return LP_OK;
  }
  if (IsIpBlockPhaseChip(chip)) {
    *phase = CurrentRowPhase();
    return LP_OK;
  }
  bUnchangedSinceLoad = 0;
  if (m_n9739Mode == 9 || m_n9739Mode == 19) {
    *phase = CurrentRowPhase();
    return LP_OK;
  }
  const bool narrow = InChipSet(chip, {4, 10, 6, 20}) && m_nControlCardID != 2;
  const int32_t limit = narrow ? 31 : 63;
  int32_t d = InChipSet(chip, {8, 12, 17}) ? TruncI32(fre * 1.5) : TruncI32(fre * 2.0 - 3.0);
  if (d > limit) d = limit;
  if (d < 0) d = 0;  // a divider below 1.5 gives no negative phase
  *phase = static_cast<uint32_t>(d);
  ApplyRowPhase(*phase);
  return LP_OK;
}

extern "C" uint32_t SetRowDutyRation(uint32_t step) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (nchipID == 22) return LP_OK;
  const uint32_t n = m_nShiftClockDiv;
  if (n == 0) return LP_CANNOT_COMPUTE;
  const int64_t d = FitDutyOffset(int64_t{step} - kStepCentre, n);
  const uint32_t size = static_cast<uint32_t>(d < 0 ? -d : d) & 3u;
  const uint32_t before = ReadImageField(kDutyWord, 2, 4);
  WriteField(kDutyWord, 4, 4, d < 0 ? 1 : 0);
  WriteField(kDutyWord, 2, 3, size);
  if (ReadImageField(kDutyWord, 2, 4) != before) bUnchangedSinceLoad = 0;
  return LP_OK;
}

extern "C" uint32_t GetRowDutyRation(double* ratios, uint32_t* step) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (ratios == nullptr || step == nullptr) return LP_OUT_OF_RANGE;
  if (nchipID == 22) return LP_OK;
  const uint32_t n = m_nShiftClockDiv;
  if (n == 0) return LP_CANNOT_COMPUTE;
  for (int32_t k = -kStepCentre; k <= kStepCentre; ++k) {
    ratios[k + kStepCentre] = Duty(k, n) * 100;
  }
  // A ratio the row clock cannot run takes its neighbour's value.
  for (int32_t i = kStepCentre + 1; i < kSteps; ++i) {
    if (ratios[i] >= 100) ratios[i] = ratios[i - 1];
  }
  for (int32_t i = kStepCentre - 1; i >= 0; --i) {
    if (ratios[i] <= 0) ratios[i] = ratios[i + 1];
  }
  *step = ReadDutyStep();
  return LP_OK;
}

extern "C" uint32_t SetRowOEDelay(uint32_t delay) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (nchipID == 22) return LP_OK;
  const bool type19 = m_n9739Mode == 19;
  if (delay > (type19 ? 63u : 3u)) return LP_OUT_OF_RANGE;
  if (CurrentRowOEDelay() != delay) bUnchangedSinceLoad = 0;
  if (type19) WriteField(kOeDelayWordType19, 8, 13, delay);
  else WriteField(kOeDelayWord, 5, 6, delay);
  return LP_OK;
}

extern "C" uint32_t GetRowOEDelay(uint32_t* delay) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (delay == nullptr) return LP_OUT_OF_RANGE;
  *delay = CurrentRowOEDelay();
  return LP_OK;
}

extern "C" uint32_t SetRowDurbel(uint32_t on) {
  if (bLoad == 0) return LP_NOT_LOADED;
  const uint32_t chip = nchipID;
  if (IsNoSwitchChip(chip)) return LP_OK;
  if (chip == 24) return SetRowDurbel9937(on);
  if (!IsSwitchChip(chip)) return LP_CANNOT_COMPUTE;
  if (on > 1) return LP_OUT_OF_RANGE;
  if (CurrentRowDurbel() == on) return LP_OK;
  bUnchangedSinceLoad = 0;
  if (m_nControlCardID != 0) {
    WriteField(kSwitchWord, 8, 8, on);
    CalcBlackTime();
    calcBlack();
  } else {
    m_nRowDurbel = on;
    WriteField(kSwitchWordCard0, 9, 9, on);
  }
  return LP_OK;
}

extern "C" uint32_t GetRowDurbel(uint32_t* on) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (on == nullptr) return LP_OUT_OF_RANGE;
  const uint32_t chip = nchipID;
  uint32_t status = LP_OK;
  if (IsNoSwitchChip(chip)) {
    *on = 0;
  } else if (chip == 24 && AliasOf24()) {
    *on = 0;
    status = LP_NOT_FOR_CHIP;
  } else if (chip == 24 || IsSwitchChip(chip)) {
    *on = CurrentRowDurbel();
  } else {
    status = LP_CANNOT_COMPUTE;
  }
  return status;
}

extern "C" uint32_t GetRowReverseFlag(uint32_t* isReverse) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (isReverse == nullptr) return LP_OUT_OF_RANGE;
  *isReverse = RowReversed();
  return LP_OK;
}
