// The power-down enable of the column drivers: bit 5 of driver-block words on the register
// chips, word 961 bit 15 on chip 20, a register field on the field-map chips.
#include "api/column/low_power.h"

#include <cstdint>

#include "api/column/column_words.h"
#include "core/chip_groups.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "family990x/column_settings990x.h"
#include "ledparam/export.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/reg_fields_9832.h"
#include "regfields/reg_fields_9937.h"
#include "regfields/reg_fields_9950.h"
#include "regfields/reg_fields_9953.h"
#include "regfields/reg_fields_9958.h"

namespace lp {
namespace {

bool IsChip6() { return nchipID == 6; }

// Bit 5 of the driver-block words; the getter reads the first word of the row.
// clang-format off
constexpr ColumnRow kLowPowerRows[] = {
    {Is9935Group, IsSecondRowGroup, {{100, 1, 5, 5, Src::kRed}}, 1, false, ReadKind::kFieldToAll,
     {{100, 5, 5}}},
    {Is9935Group, AnyRowType, {{100, 3, 5, 5, Src::kRed}}, 1, false, ReadKind::kFieldToAll,
     {{100, 5, 5}}},
    {Is9935WithVersion9, IsSecondRowGroup, {{108, 1, 5, 5, Src::kRed}}, 1, false,
     ReadKind::kFieldToAll, {{108, 5, 5}}},
    {Is9935WithVersion9, AnyRowType, {{108, 3, 5, 5, Src::kRed}}, 1, false, ReadKind::kFieldToAll,
     {{108, 5, 5}}},
    {IsChip8, IsRowType2, {{104, 1, 5, 5, Src::kRed}}, 1, false, ReadKind::kFieldToAll,
     {{104, 5, 5}}},
    {IsChip8, AnyRowType, {{104, 3, 5, 5, Src::kRed}}, 1, false, ReadKind::kFieldToAll,
     {{104, 5, 5}}},
    {IsChip5, AnyRowType, {{76, 3, 5, 5, Src::kRed}}, 1, false, ReadKind::kFieldToAll,
     {{76, 5, 5}}},
    {IsChip6, IsSecondRowGroup, {{32, 1, 5, 5, Src::kRed}}, 1, true, ReadKind::kFieldToAll,
     {{32, 5, 5}}},
    {IsChip6, IsGroupedRowType, {{32, 3, 5, 5, Src::kRed}}, 1, true, ReadKind::kFieldToAll,
     {{32, 5, 5}}},
    {IsChip6, AnyRowType, {{16, 3, 5, 5, Src::kRed}}, 1, false, ReadKind::kFieldToAll,
     {{16, 5, 5}}},
};
// clang-format on

constexpr int32_t kLowPowerWord9931 = 961;  // bit 15

bool HasLowPowerBits(uint32_t chip) {
  return chip == 5 || chip == 6 || chip == 8 || chip == 12 || chip == 17 || chip == 20;
}

// The field-map chip's triple, or null (chip 22 keeps a single field).
RegFieldTriple* LowPowerTriple() {
  switch (nchipID) {
    case 24: return &EN_PWOFF;
    case 28:
    case 30:
    case 31: return &PDN_A2_EN;
    case 33:
    case 36: return m_n9950 != 0 ? &ZQ9950_PDN_A0_EN : &PDN_A1_EN_9953;
    default: return nullptr;
  }
}

// Stores v as given; the builders pack it when the buffer is generated.
void StoreFieldMapLowPower(uint32_t v) {
  if (nchipID == 22) {
    if (reg9832::EN_PWOFF != v) bUnchangedSinceLoad = 0;
    reg9832::EN_PWOFF = v;
  } else if (RegFieldTriple* t = LowPowerTriple()) {
    if (t->v[0] != v || t->v[1] != v || t->v[2] != v) bUnchangedSinceLoad = 0;
    *t = {{v, v, v}};
  }
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetLowPower(uint32_t v) {
  if (Is990XChip(nchipID)) return SetLowPower990X(v);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (IsFieldMapGroupChip(nchipID)) {
    StoreFieldMapLowPower(v);
    return LP_OK;
  }
  if (m_nVersionID == 8 || nchipID == 13 || !HasLowPowerBits(nchipID)) return LP_NOT_FOR_CHIP;
  if (v > 1) return LP_OUT_OF_RANGE;  // one bit wide
  uint32_t current = v;
  GetLowPower(&current);
  if (current == v) return LP_OK;
  bUnchangedSinceLoad = 0;
  if (nchipID == 20) {
    m_nLowPower9931 = v;
    SetRegField(kLowPowerWord9931, 15, 15, static_cast<uint16_t>(v), 0, 0);
    return LP_OK;
  }
  if (const ColumnRow* row = FindColumnRow(kLowPowerRows)) {
    const uint16_t bit = static_cast<uint16_t>(v);
    WriteColumnRow(*row, {bit, bit, bit});  // the flag is already cleared
  }
  return LP_OK;
}

extern "C" uint32_t GetLowPower(uint32_t* v) {
  if (Is990XChip(nchipID)) return GetLowPower990X(v);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (v == nullptr) return LP_OUT_OF_RANGE;
  if (nchipID == 22) {
    *v = reg9832::EN_PWOFF;
    return LP_OK;
  }
  if (const RegFieldTriple* t = LowPowerTriple()) {
    *v = t->v[0];
    return LP_OK;
  }
  if (!HasLowPowerBits(nchipID)) return LP_NOT_FOR_CHIP;
  if (nchipID == 20) {
    m_nLowPower9931 = RegFieldValue(kLowPowerWord9931, 15, 15);
    *v = m_nLowPower9931;
    return LP_OK;
  }
  if (const ColumnRow* row = FindColumnRow(kLowPowerRows)) *v = ReadColumnRow(*row).r;
  return LP_OK;
}
