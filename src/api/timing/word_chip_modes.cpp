// The decode mode and the level enable of the 32-bit-word chips (ulMainWords words 66 and 67).
// Both work on every chip and without a loaded configuration.
#include <cstdint>

#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "ledparam/export.h"
#include "ledparam/timing.h"
#include "params/timing.h"

namespace lp {
namespace {

constexpr int64_t kDecodeModeWord = 66;   // bits 15..16
constexpr int64_t kLevelEnableWord = 67;  // bit 16

// Stores value and writes it into bits lo..hi of the long word; a change clears the
// image-unchanged flag.
void StoreLongField(uint32_t* stored, uint32_t value, int64_t word, int32_t lo, int32_t hi) {
  const uint32_t before = LongWord(word);
  if (*stored != value) bUnchangedSinceLoad = 0;
  *stored = value;
  SetLongField(word, lo, hi, value);
  if (LongWord(word) != before) bUnchangedSinceLoad = 0;
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetDecodeMode(int32_t mode) {
  if (mode < 0 || mode > 2) return LP_OUT_OF_RANGE;
  StoreLongField(&m_nDecodeMode, static_cast<uint32_t>(mode), kDecodeModeWord, 15, 16);
  return LP_OK;
}

extern "C" uint32_t GetDecodeMode(uint32_t* mode) {
  if (mode == nullptr) return LP_OUT_OF_RANGE;
  *mode = m_nDecodeMode;
  return LP_OK;
}

extern "C" uint32_t SetLevelEnable(int32_t enable) {
  if (enable < 0 || enable > 1) return LP_OUT_OF_RANGE;
  StoreLongField(&m_nLevelEnable, static_cast<uint32_t>(enable), kLevelEnableWord, 16, 16);
  return LP_OK;
}

extern "C" uint32_t GetLevelEnable(uint32_t* enable) {
  if (enable == nullptr) return LP_OUT_OF_RANGE;
  *enable = m_nLevelEnable;
  return LP_OK;
}
