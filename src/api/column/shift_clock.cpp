// The shift clock's settings: the high-frequency mode, the duty ratio and the default clock
// phase.
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "api/column/change_watch.h"
#include "api/timing/replan.h"
#include "core/black_time.h"
#include "core/chip_groups.h"
#include "core/image.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "family990x/card_settings990x.h"
#include "ledparam/column.h"
#include "ledparam/export.h"
#include "ledparam/family990x.h"
#include "params/timing.h"
#include "regfields/reg_fields_9937.h"
#include "rowdecoder/row_chip_regs.h"
#include "timingplan/default_timing.h"

namespace lp {
namespace {

constexpr int64_t kSclkOffset = 2;       // IPREGADDR + 2 bit 6: the high-frequency mode
constexpr int64_t kHighBitsOffset = 13;  // IPREGADDR + 13: bit 1 divider bit 5, bit 2 phase bit 5
constexpr int64_t kPhaseOffset = 1;      // IPREGADDR + 1 bits 0..2: phase bits 2..4
constexpr int32_t kPhaseBits = 6;        // the phase over IPREGADDR, IPREGADDR + 1 and + 13
constexpr int32_t kDividerTailWord = 1011;  // bits 0..7: the divider
constexpr int32_t kDutyWord = 6;            // bits 13..14 magnitude, bit 15 sign
constexpr uint32_t kMaxDutyStep = 6;
constexpr int32_t kDutyCentre = 3;  // step 3 is the plain duty
constexpr uint16_t kSpareOn = 65535;
constexpr int32_t kMinDivider = 7;  // the normal mode runs at a divider of at least 7

bool In(uint32_t v, std::initializer_list<uint32_t> set) {
  for (uint32_t s : set) {
    if (s == v) return true;
  }
  return false;
}

void Field(int64_t word, int32_t lo, int32_t hi, uint32_t value) {
  if (!InMainImage(word)) return;
  SetRegField(static_cast<int32_t>(word), lo, hi, static_cast<uint16_t>(value), 0, 0);
}

uint32_t FieldOf(int64_t word, int32_t lo, int32_t hi) {
  if (!InMainImage(word)) return 0;
  uint16_t v = 0;
  GetRegField(static_cast<int32_t>(word), lo, hi, &v, 0, 0);
  return v;
}

int64_t Ip(int64_t offset) { return int64_t{IPREGADDR} + offset; }

// ---- High-frequency mode

bool SkipsHighFrequency() {
  const uint32_t c = nchipID;
  if ((c == 4 || c == 7 || c == 11) && In(m_n9739Mode, {6, 7, 8, 10, 11})) return true;
  if (In(c, {6, 8, 9, 12, 13, 17, 20})) return true;
  if (c == 4 && (m_nVersionID == 3 || m_nVersionID == 8)) return true;
  return c == 10 && m_nVersionID == 8;
}

void Words(std::initializer_list<int64_t> words, uint16_t value) {
  for (int64_t w : words) SetMainWord(w, value);
}

// The spare words beside the row and OE blocks follow the mode.
void WriteSpareWords(uint32_t on) {
  const int64_t b = BLACKADDR, f = FLEXOEADDR, z = ZQ9737ADDR;
  const uint16_t x = on == 1 ? kSpareOn : 0;
  if (nchipID == 5) {
    Words({f - 4, f - 3, f - 2, b - 4, b - 3, b - 2}, x);
  } else if (nchipID == 7 || nchipID == 11) {
    for (int64_t w : {931, 933, 935}) Field(w, 6, 6, on);
  } else if (m_nControlCardID == 3) {
    Words({z - 4, z - 3, z - 2}, x);
  } else if (on == 1 && m_n9739Mode == 2) {
    Words({z - 8}, kSpareOn);
    Words({z - 7, z - 6}, 0);
  } else {
    Words({z - 8, z - 7, z - 6}, x);
  }
}

// The divider doubles in the high-frequency mode; the normal mode keeps at least 7.
void SetDivider(uint32_t on) {
  const int64_t t = std::max<int64_t>(TruncI32(fre), 0);
  if (on == 1) {
    m_nShiftClockDiv = static_cast<uint32_t>(2 * t);
    return;
  }
  m_nShiftClockDiv = static_cast<uint32_t>(t);
  if (t < kMinDivider) {
    m_nShiftClockDiv = kMinDivider;
    fre = kMinDivider;
  }
}

// A switch on trial, with the mode and the divider it leaves: a switch no refresh candidate fits
// is refused before anything changes.
bool SwitchKeepsCandidate(uint32_t on) {
  PlanSettings trial = CurrentPlanSettings();
  if (on == 0 && std::max<int64_t>(TruncI32(fre), 0) < kMinDivider) trial.divider = kMinDivider;
  const uint32_t mode = nSclk_mode;
  nSclk_mode = on;
  const bool fits = PlanKeepsCandidate(trial);
  nSclk_mode = mode;
  return fits;
}

void WriteDividerFields() {
  const int32_t t = TruncI32(fre);
  const int32_t d = t - 1;
  Field(Ip(0), 4, 8, static_cast<uint32_t>(d) & 31u);
  Field(Ip(kHighBitsOffset), 1, 1, (static_cast<uint32_t>(d) >> 5) & 1u);
  Field(kDividerTailWord, 0, 7, static_cast<uint32_t>(t));
}

// ---- Duty ratio

// The shift clock's duty at offset d from the centre step, for divider div.
double Duty(int32_t d, uint32_t div) {
  const double dd = div;
  if (div % 2 == 1) return 0.5 + 0.5 / dd + d / dd;
  return 0.5 + d / dd;
}

// ---- Clock phase

void WritePhase(int32_t p) {
  const uint32_t u = static_cast<uint32_t>(p);
  m_nClockPhase = u;
  Field(Ip(0), 14, 15, u & 3u);
  Field(Ip(kPhaseOffset), 0, 2, (u >> 2) & 7u);
  Field(Ip(kHighBitsOffset), 2, 2, (u >> 5) & 1u);
}

int32_t DefaultPhase() {
  if (In(nchipID, {28, 30, 31, 33, 36})) return 3;
  const double f = nSclk_mode == 1 ? 1.5 : 1.4;
  const bool narrow = In(nchipID, {4, 6, 10, 20});
  int32_t p = 0;
  if (m_nControlCardID == 2) {
    p = TruncI32(fre * f) - (narrow ? 1 : 0);
    p = std::min(p, 63);
  } else {
    const double o = nchipID == 7 || nchipID == 11 ? 2.0 : 0.0;
    p = TruncI32((fre - o) * f);
    p = std::min(p, narrow ? 31 : 63);
  }
  // The phase is 6 bits over three fields: a negative one keeps its low 6 bits.
  return FieldBits(p, kPhaseBits);
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetHighFrequenceStatus(uint32_t on) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (In(nchipID, {22, 28, 30, 31, 33, 36})) return LP_OK;
  if (nchipID == 24) {
    if (on > 1) return LP_OUT_OF_RANGE;  // M_EFUSE is one bit beside N_DLY_CRAM
    if (M_EFUSE.v[0] != on || M_EFUSE.v[1] != on || M_EFUSE.v[2] != on) bUnchangedSinceLoad = 0;
    M_EFUSE = {{on, on, on}};
    return LP_OK;
  }
  if (SkipsHighFrequency()) return LP_OK;
  if (on > 1) return LP_OUT_OF_RANGE;
  if (on == nSclk_mode) return LP_OK;
  if (!SwitchKeepsCandidate(on)) return LP_CANNOT_COMPUTE;
  bUnchangedSinceLoad = 0;
  nSclk_mode = on;
  Field(Ip(kSclkOffset), 6, 6, on);
  BuildRowChipRegs6619();
  WriteSpareWords(on);
  SetDivider(on);
  CalcBlackTime();
  PlanRefresh();
  SetDefaultValue();
  WriteDividerFields();
  return LP_OK;
}

extern "C" uint32_t GetHighFrequenceStatus(uint32_t* on) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (on == nullptr) return LP_OUT_OF_RANGE;
  *on = nchipID == 24 ? M_EFUSE.v[0] : nSclk_mode;
  return LP_OK;
}

extern "C" uint32_t SetDutyRation(uint32_t step) {
  if (Is990XChip(nchipID)) return SetDutyRation990X(step);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (step > kMaxDutyStep) return LP_OUT_OF_RANGE;  // bits 13..14 hold magnitudes 0..3
  const uint32_t div = m_nShiftClockDiv;
  if (div == 0) return LP_OK;  // no duty without a divider
  // From d = -3..3 each loop moves d towards 0 and stops within three steps.
  int32_t d = static_cast<int32_t>(step) - kDutyCentre;
  for (int32_t i = 0; i <= kDutyCentre && Duty(d, div) <= 0.0; ++i) ++d;
  for (int32_t i = 0; i <= kDutyCentre && Duty(d, div) >= 1.0; ++i) --d;
  ChangeWatch watch;
  watch.Word(kDutyWord);
  Field(kDutyWord, 15, 15, d < 0 ? 1u : 0u);
  Field(kDutyWord, 13, 14, static_cast<uint32_t>(d < 0 ? -d : d));
  watch.ClearFlagIfChanged();
  return LP_OK;
}

extern "C" uint32_t GetDutyRation(double* ratios, uint32_t* step) {
  if (Is990XChip(nchipID)) {
    // The twin may write up to kMaxDutyRatios990X entries; the caller's list holds 7.
    double list[kMaxDutyRatios990X] = {};
    if (ratios != nullptr) std::copy(ratios, ratios + 7, list);
    const uint32_t status = GetDutyRation990X(ratios != nullptr ? list : nullptr, step);
    if (status == LP_OK && ratios != nullptr) std::copy(list, list + 7, ratios);
    return status;
  }
  if (bLoad == 0) return LP_NOT_LOADED;
  if (ratios == nullptr || step == nullptr) return LP_OUT_OF_RANGE;
  const uint32_t div = m_nShiftClockDiv;
  if (div != 0) {
    for (int32_t i = 0; i < 7; ++i) ratios[i] = Duty(i - kDutyCentre, div) * 100;
    // A duty of 100 % or more takes its lower neighbour's, one of 0 % or less its upper's.
    for (int32_t i = 4; i <= 6; ++i) {
      if (ratios[i] >= 100.0) ratios[i] = ratios[i - 1];
    }
    for (int32_t i = 2; i >= 0; --i) {
      if (ratios[i] <= 0.0) ratios[i] = ratios[i + 1];
    }
  }
  const int32_t m = static_cast<int32_t>(FieldOf(kDutyWord, 13, 14));
  const int32_t sign = FieldOf(kDutyWord, 15, 15) != 0 ? -1 : 1;
  *step = static_cast<uint32_t>(kDutyCentre + sign * m);
  return LP_OK;
}

extern "C" uint32_t GetDefaultPhase9929(int32_t* phase) {
  if (Is990XChip(nchipID)) return GetDefaultPhase990X(phase);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (phase == nullptr) return LP_OUT_OF_RANGE;
  if (nchipID == 22) return LP_NOT_FOR_CHIP;
  if (nchipID == 24) {
    *phase = 0;
    return LP_OK;
  }
  bUnchangedSinceLoad = 0;
  const int32_t p = DefaultPhase();
  WritePhase(p);
  *phase = p;
  return LP_OK;
}
