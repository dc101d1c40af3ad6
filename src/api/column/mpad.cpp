// The MPad word: three 2-bit mode values in image word 1003 bits 0..5 (red, green, blue).
#include "api/column/mpad.h"

#include <cstdint>

#include "core/chip_groups.h"
#include "core/image.h"
#include "core/state.h"
#include "family990x/column_settings990x.h"
#include "ledparam/export.h"

namespace lp {
namespace {

constexpr int64_t kMPadWord = 1003;

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t GetMPad(uint32_t* valR, uint32_t* valG, uint32_t* valB) {
  if (Is990XChip(nchipID)) return GetMPad990X(valR, valG, valB);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (valR == nullptr || valG == nullptr || valB == nullptr) return LP_OUT_OF_RANGE;
  const uint32_t w = MainWord(kMPadWord);
  *valR = w & 3u;
  *valG = (w >> 2) & 3u;
  *valB = (w >> 4) & 3u;
  return LP_OK;
}
