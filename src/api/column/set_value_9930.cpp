// The per-colour pre-pull values: register-field triples on the field-map chips, tail words
// 1007, 1010, 1018 with driver-block codes or the pre-pull mode on the register chips.
#include "api/column/set_value_9930.h"

#include <cstdint>

#include "api/column/pre_pull_mode.h"
#include "core/chip_groups.h"
#include "core/colour_order.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "drivers/registers/ic_regs_9937.h"
#include "family990x/column_settings990x.h"
#include "ledparam/export.h"
#include "ledparam/family990x.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/reg_field_table.h"
#include "regfields/reg_fields_9832.h"
#include "regfields/reg_fields_9937.h"
#include "regfields/reg_fields_9950.h"
#include "regfields/reg_fields_9953.h"
#include "regfields/reg_fields_9958.h"
#include "timingplan/blanking_solver.h"

namespace lp {
namespace {

constexpr int32_t kPrePullWords[3] = {1007, 1010, 1018};  // red, green, blue
constexpr int64_t kTailWordMax = 0xFFFF;
constexpr int64_t kBlackFieldMax = 0x1FFF;  // BLACKADDR + 14 bits 3..15 of chip ids 7, 9, 11
constexpr uint32_t kMaxIopAmp = 3;
constexpr int32_t kPrePullFlagWord = 12;  // bit 8 the switch, bits 7, 6, 5 red, green, blue on

struct Rgb {
  int32_t v[3];
};

int64_t OeLevelSum() { return int64_t{m_nOEHiLevel} + m_nOELoLevel; }

// The IOP_AMP triple of chip ids 28 to 36; null for the others.
RegFieldTriple* IopAmpTriple() {
  switch (nchipID) {
    case 28:
    case 30:
    case 31: return &IOP_AMP;
    case 33:
    case 36: return m_n9950 != 0 ? &ZQ9950_IOP_AMP : &IOP_AMP_9953;
    default: return nullptr;
  }
}

// Chip ids 22 and 24 keep one bit per colour.
uint32_t ClampToBit(int32_t v) { return v < 0 ? 0u : (v > 1 ? 1u : static_cast<uint32_t>(v)); }

// Stores the three values into the three fields, clearing the change flag when one differs.
void StoreFields(uint32_t* const fields[3], const uint32_t values[3]) {
  for (int32_t k = 0; k < 3; ++k) {
    if (*fields[k] != values[k]) bUnchangedSinceLoad = 0;
    *fields[k] = values[k];
  }
}

uint32_t SetFieldMapValues(const Rgb& in) {
  if (nchipID == 22 || nchipID == 24) {
    uint32_t* const id22[3] = {&reg9832::M_CDN_R, &reg9832::M_CDN_G, &reg9832::M_CDN_B};
    uint32_t* const id24[3] = {&M_CDN.v[0], &M_CDN.v[1], &M_CDN.v[2]};
    const uint32_t values[3] = {ClampToBit(in.v[0]), ClampToBit(in.v[1]), ClampToBit(in.v[2])};
    StoreFields(nchipID == 22 ? id22 : id24, values);
    return LP_OK;
  }
  RegFieldTriple* t = IopAmpTriple();
  for (int32_t v : in.v) {
    if (v < 0 || static_cast<uint32_t>(v) > kMaxIopAmp) return LP_OUT_OF_RANGE;
  }
  uint32_t* const fields[3] = {&t->v[0], &t->v[1], &t->v[2]};
  const uint32_t values[3] = {static_cast<uint32_t>(in.v[0]), static_cast<uint32_t>(in.v[1]),
                              static_cast<uint32_t>(in.v[2])};
  StoreFields(fields, values);
  return LP_OK;
}

bool IsFieldMapValueChip(uint32_t chip) {
  return chip == 22 || chip == 24 || chip == 28 || chip == 30 || chip == 31 || chip == 33 ||
         chip == 36;
}

bool IsRegisterValueChip(uint32_t chip) {
  switch (chip) {
    case 4:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 17:
    case 20: return true;
    default: return false;
  }
}

bool IsSlotChip(uint32_t chip) { return chip == 7 || chip == 9 || chip == 11; }
bool IsPwmChip(uint32_t chip) { return chip == 4 || chip == 6 || chip == 10; }
bool PrePullSelected() { return m_DefaultPara.nModeVariant == 1; }

// A value between 0 and the sum of the OE levels is raised to that sum.
int32_t Raise(int32_t v) {
  const int64_t sum = OeLevelSum();
  return v > 0 && v < sum ? static_cast<int32_t>(sum) : v;
}

// The values as the chip stores them: chip ids 7, 9, 11 raise red; 4, 6, 10 raise all three
// while the selected timing wants pre-pull.
Rgb Raised(const Rgb& in) {
  Rgb out = in;
  if (IsSlotChip(nchipID)) {
    out.v[0] = Raise(in.v[0]);
  } else if (IsPwmChip(nchipID) && PrePullSelected()) {
    for (int32_t& v : out.v) v = Raise(v);
  }
  return out;
}

// Every stored value must fit its tail word, and on chip ids 7, 9, 11 red its black-block
// field.
bool Storable(const Rgb& stored) {
  for (int32_t v : stored.v) {
    if (v < 0 || v > kTailWordMax) return false;
  }
  return !IsSlotChip(nchipID) || stored.v[0] <= kBlackFieldMax;
}

void StoreTailWords(const Rgb& v) {
  for (int32_t k = 0; k < 3; ++k) SetMainWord(kPrePullWords[k], static_cast<uint16_t>(v.v[k]));
}

void StoreGlobals(const Rgb& v) {
  m_nPrePullR = static_cast<uint32_t>(v.v[0]);
  m_nPrePullG = static_cast<uint32_t>(v.v[1]);
  m_nPrePullB = static_cast<uint32_t>(v.v[2]);
}

// The 2-bit pre-pull codes of chip ids 8, 12 and 17: min(2v, 3).
uint16_t CodeOf(int32_t v) { return static_cast<uint16_t>(v >= 2 ? 3 : 2 * v); }

bool IsCodeChip(uint32_t chip) { return chip == 8 || chip == 12 || chip == 17; }

// Chip ids 8, 12 and 17 take values 0..3 only.
bool CodesFit(const Rgb& in) {
  for (int32_t v : in.v) {
    if (v > 3) return false;
  }
  return true;
}

void SetCodeChip(const Rgb& in) {
  const bool version10 = nchipID == 8 && m_nVersionID == 10;
  const int32_t ic = static_cast<int32_t>(ICREGADDR);
  const int32_t base = nchipID != 8 ? ic + 120 : (version10 ? ic + 104 : ic + 136);
  const int32_t words[6] = {base, base + 4, ic, ic + 4, 900, 920};
  const bool single = m_n9739Mode == 2 || m_n9739Mode == 10 || m_n9739Mode == 11;
  uint16_t codes[3] = {CodeOf(in.v[0]), 0, 0};
  if (!single) {
    ReorderRgbWords(CodeOf(in.v[0]), CodeOf(in.v[1]), CodeOf(in.v[2]), &codes[0], &codes[1],
                    &codes[2]);
  }
  for (int32_t k = 0; k < (single ? 1 : 3); ++k) {
    for (int32_t w : words) SetRegField(w + k, 0, 1, codes[k], 0, 0);
  }
  StoreTailWords(in);
  StoreGlobals(in);
  if (nchipID != 8 || version10) calcBlack();
}

void SetPwmChip(const Rgb& stored) {
  if (PrePullSelected()) {
    SetRegField(kPrePullFlagWord, 8, 8, 1, 0, 0);
    StoreGlobals(stored);
    const uint16_t on = static_cast<uint16_t>(
        (stored.v[0] >= 1 ? 4 : 0) | (stored.v[1] >= 1 ? 2 : 0) | (stored.v[2] >= 1 ? 1 : 0));
    SetRegField(kPrePullFlagWord, 5, 7, on, 0, 0);
  } else {
    SetRegField(kPrePullFlagWord, 8, 8, 0, 0, 0);
  }
  StoreTailWords(stored);
}

uint32_t SetRegisterChipValues(const Rgb& in) {
  const Rgb stored = Raised(in);
  if (!Storable(stored)) return LP_OUT_OF_RANGE;
  uint32_t r = 0, g = 0, b = 0;
  ::Get9930SetValue(&r, &g, &b);
  if (int64_t{r} == in.v[0] && int64_t{g} == in.v[1] && int64_t{b} == in.v[2]) return LP_OK;
  const uint32_t chip = nchipID;
  // A refused value changes nothing, the flag included.
  if (IsCodeChip(chip) && !CodesFit(in)) return LP_OUT_OF_RANGE;
  bUnchangedSinceLoad = 0;
  if (chip == 20) {
    StoreTailWords(in);
    StoreGlobals(in);
  } else if (IsCodeChip(chip)) {
    SetCodeChip(in);
  } else if (IsSlotChip(chip)) {
    SetPrePullMode(static_cast<uint32_t>(stored.v[0]));
    StoreGlobals(stored);
    StoreTailWords(stored);
  } else {
    SetPwmChip(stored);
  }
  return LP_OK;
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t Set9930SetValue(int32_t red, int32_t green, int32_t blue) {
  if (Is990XChip(nchipID)) return SetPrePullValue990X(red, green, static_cast<uint32_t>(blue));
  if (bLoad == 0) return LP_NOT_LOADED;
  const Rgb in{{red, green, blue}};
  if (IsFieldMapValueChip(nchipID)) return SetFieldMapValues(in);
  if (!IsRegisterValueChip(nchipID)) return LP_NOT_FOR_CHIP;
  return SetRegisterChipValues(in);
}

extern "C" uint32_t Get9930SetValue(uint32_t* red, uint32_t* green, uint32_t* blue) {
  if (Is990XChip(nchipID)) return GetPrePullValue990X(red, green, blue);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (red == nullptr || green == nullptr || blue == nullptr) return LP_OUT_OF_RANGE;
  const RegFieldTriple* t = nullptr;
  if (nchipID == 22) {
    *red = reg9832::M_CDN_R, *green = reg9832::M_CDN_G, *blue = reg9832::M_CDN_B;
    return LP_OK;
  }
  RegFieldTriple used9937{};
  if (nchipID == 24) {
    // In MPad mode the 9937 takes red's value for every colour.
    used9937 = ValuesAsBuilt9937(M_CDN);
    t = &used9937;
  }
  if (const RegFieldTriple* iop = IopAmpTriple()) t = iop;
  if (t != nullptr) {
    *red = t->v[0], *green = t->v[1], *blue = t->v[2];
    return LP_OK;
  }
  const uint32_t chip = nchipID;
  if ((chip >= 4 && chip <= 13) || chip == 17 || chip == 20) {
    m_nPrePullR = MainWord(kPrePullWords[0]);
    m_nPrePullG = MainWord(kPrePullWords[1]);
    m_nPrePullB = MainWord(kPrePullWords[2]);
  } else {
    const uint32_t sum = m_nOEHiLevel + m_nOELoLevel;
    m_nPrePullR = m_nPrePullG = m_nPrePullB = sum;
  }
  *red = m_nPrePullR, *green = m_nPrePullG, *blue = m_nPrePullB;
  return LP_OK;
}
