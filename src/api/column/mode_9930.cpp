// Setting and reading back the 9930 mode: chip id 6 writes it into the image and the driver
// block; chip ids 4 and 6 reload it from the image.
#include "api/column/mode_9930.h"

#include <cstdint>

#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "ledparam/export.h"
#include "params/column.h"
#include "params/timing.h"

namespace lp {
namespace {

constexpr int32_t kModeWord = 981;  // bits 4..5
constexpr uint32_t kMaxMode = 3;    // the fields are two bits wide

struct ModeFieldRow {
  bool (*matches)(uint32_t rowType);
  int32_t offsets[6];  // driver-block words (from ICREGADDR) that take the mode
  uint32_t count;
};

// Tested from the top by row-decoder type.
constexpr ModeFieldRow kModeFieldRows[] = {
    {[](uint32_t t) { return t == 2 || t == 10 || t == 11; }, {16, 20}, 2},
    {[](uint32_t t) {
       return t == 6 || t == 7 || t == 8 || t == 21 || t == 22 || t == 24 || t == 25;
     },
     {16, 17, 18, 20, 21, 22},
     6},
    {[](uint32_t) { return true; }, {8, 9, 10}, 3},
};

// Writes the field and tells whether it held another value.
bool WriteField(int32_t word, int32_t lo, int32_t hi, uint16_t v) {
  uint16_t before = 0;
  GetRegField(word, lo, hi, &before, 0, 0);
  SetRegField(word, lo, hi, v, 0, 0);
  return before != v;
}

bool WriteDriverBlockMode(uint16_t m) {
  bool changed = false;
  for (const ModeFieldRow& row : kModeFieldRows) {
    if (!row.matches(m_n9739Mode)) continue;
    for (uint32_t k = 0; k < row.count; ++k) {
      changed |= WriteField(static_cast<int32_t>(ICREGADDR) + row.offsets[k], 4, 5, m);
    }
    break;
  }
  return changed;
}

// Writes the mode; true when the global or a field changed.
bool WriteMode(uint32_t mode) {
  bool changed = m_n9930Mode != mode;
  m_n9930Mode = mode;
  changed |= WriteField(kModeWord, 4, 5, static_cast<uint16_t>(mode));
  changed |= WriteField(static_cast<int32_t>(BLACKADDR) + 4, 0, 0, mode == 0 ? 1 : 0);
  // The driver-block fields and word 19 take mode 3 as 1.
  const uint16_t m = static_cast<uint16_t>(mode == 3 ? 1 : mode);
  changed |= WriteDriverBlockMode(m);
  changed |= WriteField(19, 3, 4, m);
  return changed;
}

}  // namespace

uint32_t Set9930ModeInternal(uint32_t mode) {
  if (nchipID != 6) return LP_OK;
  if (mode > kMaxMode) return LP_OUT_OF_RANGE;
  WriteMode(mode);
  return LP_OK;
}

}  // namespace lp

using namespace lp;

// The host's call counts as a change of the loaded image when it writes another mode.
extern "C" uint32_t Set9930Mode(uint32_t mode) {
  if (nchipID != 6) return LP_OK;
  if (mode > kMaxMode) return LP_OUT_OF_RANGE;
  if (WriteMode(mode)) bUnchangedSinceLoad = 0;
  return LP_OK;
}

extern "C" uint32_t Get9930Mode(uint32_t* mode) {
  if (mode == nullptr) return LP_OUT_OF_RANGE;
  if (nchipID == 4 || nchipID == 6) {
    m_n9930Mode = (MainWord(kModeWord) >> 4) & 3u;
    *mode = m_n9930Mode;
  }
  return LP_OK;
}
