// The small chip-mode exports: the 9931's custom shift-length mode, the flicker level of the
// field-map chips, the requested chip id, the test mode of the 32-bit-word chips and the
// library version.
#include "api/column/chip_modes.h"

#include <cstdint>

#include "core/chip_groups.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "family990x/state.h"
#include "ledparam/timing.h"
#include "params/column.h"
#include "params/timing.h"

namespace lp {
namespace {

constexpr int32_t kLineLengthWord = 10;  // bits 0..6: the line length / 16 - 1
constexpr uint32_t kLineLengthMax = 127;
constexpr int32_t kCustomModeWord = 1020;  // bit 15, written without remapping
constexpr uint32_t kCustomModeBit = 15;

uint16_t FieldValue(int32_t word, int32_t lo, int32_t hi) {
  uint16_t v = 0;
  GetRegField(word, lo, hi, &v, 0, 0);
  return v;
}

// The line length the card counts in units of 16 clocks, minus 1, held in its 7-bit field.
uint16_t LineLengthCode(uint32_t mode) {
  const int64_t code = int64_t{m_nShiftLen} * (mode + 1) / 16 - 1;
  if (code < 0) return 0;
  return static_cast<uint16_t>(code > kLineLengthMax ? kLineLengthMax : code);
}

bool HasShowFlicker(uint32_t chip) { return IsOeDescChip(chip); }

// The flicker level's fields: word 14 bit 2 is always cleared, word 33 bit 15 switches the
// flicker on, words 16 and 17 take level - 1 (two bits and one).
struct FlickerFields {
  uint16_t on, low, high;
};
FlickerFields FlickerFor(uint32_t level) {
  if (level == 0) return {0, 0, 0};
  return {1, static_cast<uint16_t>((level - 1) & 3u), static_cast<uint16_t>((level - 1) >> 2)};
}

constexpr uint32_t kMaxFlickerLevel = 8;

// The id the host asked for: the first alias flag set, in this order.
struct ChipAlias {
  const uint32_t* flag;
  uint32_t id;
};
const ChipAlias kChipAliases[] = {
    {&m_nAlias13, 13}, {&m_nAlias19, 19}, {&m_nAlias18, 18}, {&m_nAlias21, 21},
    {&m_nAlias23, 23}, {&m_nAlias27, 27}, {&m_nAlias29, 29}, {&m_nAlias25, 25},
    {&m_n9025, 34},    {&m_n9001b, 35},   {&m_n9950, 37},    {&m_n9026, 38},
};

constexpr int64_t kTestModeWord = 67;       // bits 0..1 the 16-to-16 mode, 2..4 gamma maximum
constexpr int64_t kTestModeCopyWord = 107;  // bits 0..1 the test mode
constexpr uint32_t kMaxTestMode = 3;        // what word 107's two bits hold

constexpr uint32_t kLibVersion[3] = {10, 53, 13};

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetCustomShiftLenMode(uint32_t mode) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (nchipID != 20) return LP_NOT_FOR_CHIP;
  if (mode > 1) return LP_OUT_OF_RANGE;  // one bit of word 1020
  const uint16_t code = LineLengthCode(mode);
  const uint16_t bit = static_cast<uint16_t>(mode << kCustomModeBit);
  if (m_nCustomMode != mode || FieldValue(kLineLengthWord, 0, 6) != code ||
      (MainWord(kCustomModeWord) & (1u << kCustomModeBit)) != bit) {
    bUnchangedSinceLoad = 0;
  }
  m_nCustomMode = mode;
  SetRegField(kLineLengthWord, 0, 6, code, 0, 0);
  SetRegFieldRaw(kCustomModeWord, kCustomModeBit, kCustomModeBit, mode);
  return LP_OK;
}

extern "C" uint32_t GetCustomShiftLenMode(uint32_t* mode) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (mode == nullptr) return LP_OUT_OF_RANGE;
  if (nchipID != 20) {
    *mode = 0;
    return LP_NOT_FOR_CHIP;
  }
  *mode = m_nCustomMode;
  return LP_OK;
}

extern "C" uint32_t SetShowFlicker(uint32_t level) {
  if (!HasShowFlicker(nchipID)) return LP_OK;
  if (bLoad == 0) return LP_NOT_LOADED;
  if (level > kMaxFlickerLevel) return LP_OUT_OF_RANGE;
  bUnchangedSinceLoad = 0;
  m_nShowFlicker = level;
  const FlickerFields f = FlickerFor(level);
  SetRegField(14, 2, 2, 0, 0, 0);
  SetRegField(33, 15, 15, f.on, 0, 0);
  SetRegField(16, 14, 15, f.low, 0, 0);
  SetRegField(17, 0, 0, f.high, 0, 0);
  return LP_OK;
}

extern "C" uint32_t GetShowFlicker(uint32_t* level) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (level == nullptr) return LP_OUT_OF_RANGE;
  *level = HasShowFlicker(nchipID) ? m_nShowFlicker : 0;
  return LP_OK;
}

extern "C" uint32_t GetChipMode(uint32_t* id) {
  if (id == nullptr) return LP_OUT_OF_RANGE;
  *id = nchipID;
  for (const ChipAlias& a : kChipAliases) {
    if (*a.flag != 0) {
      *id = a.id;
      break;
    }
  }
  return LP_OK;
}

extern "C" uint32_t SetTestMode6619(uint32_t mode) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (mode > kMaxTestMode) return LP_OUT_OF_RANGE;
  const uint32_t before[] = {m_nTestMode, m_n16to16Mode, LongWord(kTestModeWord),
                             LongWord(kTestModeCopyWord)};
  m_nTestMode = mode;
  if (mode == 0 || mode == 2) {
    m_n16to16Mode = 1;
    uint32_t discarded = 0;
    GetGammaMax6619(&discarded);  // rewrites the gamma-maximum code for the new mode
  } else if (mode == 1) {
    m_n16to16Mode = 0;
    m_nGammaMaxCode = 0;
    SetLongField(kTestModeWord, 2, 4, 0);
  }
  SetLongField(kTestModeWord, 0, 1, m_n16to16Mode & 3u);
  SetLongField(kTestModeCopyWord, 0, 1, mode & 3u);
  const uint32_t after[] = {m_nTestMode, m_n16to16Mode, LongWord(kTestModeWord),
                            LongWord(kTestModeCopyWord)};
  for (size_t i = 0; i < 4; ++i) {
    if (before[i] != after[i]) bUnchangedSinceLoad = 0;
  }
  return LP_OK;
}

extern "C" uint32_t GetTestMode6619(uint32_t* mode) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (mode == nullptr) return LP_OUT_OF_RANGE;
  *mode = m_nTestMode;
  return LP_OK;
}

extern "C" uint32_t GetLibVerion(uint32_t* a, uint32_t* b, uint32_t* c) {
  if (a == nullptr || b == nullptr || c == nullptr) return LP_OUT_OF_RANGE;
  *a = kLibVersion[0];
  *b = kLibVersion[1];
  *c = kLibVersion[2];
  return LP_OK;
}
