// Reading the fix value and fix mode back from the image, by chip.
#include "api/column/fix_value.h"

#include <cstdint>

#include "api/column/state.h"
#include "core/chip_groups.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "family990x/fix_value_990x.h"
#include "ledparam/export.h"

namespace lp {
namespace {

constexpr uint32_t kFixValueWord = 1015;
constexpr uint32_t kFixModeWord = 1019;
// Chip ids 20 and 22 keep the mode in bits 3..15 of this word (the first of the OE table).
constexpr int32_t kFixModeTableWord = 1026;

double StoredValue() { return static_cast<double>(MainWord(kFixValueWord)); }
double StoredValueHundredths() { return static_cast<double>(MainWord(kFixValueWord)) / 100.0; }
uint32_t StoredMode() { return MainWord(kFixModeWord); }

void ReadId12And17(uint32_t* mode, double* value) {
  *value = StoredValue();
  m_dR0Scale = *value;
  const uint32_t m = StoredMode();
  if (nchipID == 12) m_nFixMode12 = m;
  *mode = m;
}

// The 9935 keeps no fix mode.
void ReadId8(uint32_t* /*mode*/, double* value) {
  *value = StoredValue();
  m_dR0Scale = *value;
}

void ReadFieldMap(uint32_t* mode, double* value) {
  *mode = StoredMode();
  *value = StoredValueHundredths();
  m_nFixMode = *mode;
  m_dR0Scale = *value;
}

void ReadOeTableMode(uint32_t* mode, double* value) {
  uint16_t field = 0;
  GetRegField(kFixModeTableWord, 3, 15, &field, 0, 0);
  *mode = field;
  *value = StoredValueHundredths();
  m_nFixMode = *mode;
  m_dR0Scale = *value;
}

// A scale below 1.0 is read as 1.0; the pair 0 / 1.0 (nothing set) keeps the globals.
void ReadGeneric(uint32_t* mode, double* value) {
  *mode = StoredMode();
  double v = StoredValueHundredths();
  if (v < 1.0) v = 1.0;
  *value = v;
  if (!(*mode == 0 && v == 1.0)) {
    m_nFixMode = *mode;
    m_dR0Scale = v;
  }
}

struct FixReadRow {
  bool (*matches)(uint32_t chip);
  void (*read)(uint32_t* mode, double* value);
};

constexpr FixReadRow kFixReadRows[] = {
    {[](uint32_t c) { return c == 12 || c == 17; }, ReadId12And17},
    {[](uint32_t c) { return c == 8; }, ReadId8},
    {[](uint32_t c) { return c == 24 || c == 28 || c == 30 || c == 31 || c == 33 || c == 36; },
     ReadFieldMap},
    {[](uint32_t c) { return c == 20 || c == 22; }, ReadOeTableMode},
    {[](uint32_t) { return true; }, ReadGeneric},
};

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t GetFixValue(uint32_t* mode, double* value) {
  if (Is990XChip(nchipID)) return GetFixValue990X(mode, value);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (mode == nullptr || value == nullptr) return LP_OUT_OF_RANGE;
  for (const FixReadRow& row : kFixReadRows) {
    if (row.matches(nchipID)) {
      row.read(mode, value);
      break;
    }
  }
  return LP_OK;
}

// PLACEHOLDER: the fix-value setter is not built yet; stores nothing.
extern "C" uint32_t SetFixValue(uint32_t /*mode*/, double /*value*/) { return LP_OK; }
