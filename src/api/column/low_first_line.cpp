// The low first-line values 0..15 of chips 8, 12 and 17: image word 46 (bits 12..14 the enable,
// the three values in colour order below), with copies that the blanking-time solver reads.
#include <cstdint>

#include "core/colour_order.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "ledparam/column.h"
#include "ledparam/export.h"
#include "params/column.h"

namespace lp {
namespace {

constexpr int32_t kLowFirstLineWord = 46;
constexpr int32_t kMaxValue = 15;

bool HasLowFirstLine(uint32_t chip) { return chip == 8 || chip == 12 || chip == 17; }

bool InRange(int32_t v) { return v >= 0 && v <= kMaxValue; }

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetLowFirstLine(int32_t red, int32_t green, int32_t blue) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (nchipID == 22) return LP_OK;
  if (!HasLowFirstLine(nchipID)) return LP_NOT_FOR_CHIP;
  if (!InRange(red) || !InRange(green) || !InRange(blue)) return LP_CANNOT_COMPUTE;
  const uint32_t v[3] = {static_cast<uint32_t>(red), static_cast<uint32_t>(green),
                         static_cast<uint32_t>(blue)};
  for (uint32_t i = 0; i < 3; ++i) {
    if (m_nLowFirstLine[i] != v[i]) bUnchangedSinceLoad = 0;
    m_nLowFirstLine[i] = v[i];
  }
  const uint16_t before = MainWord(kLowFirstLineWord);
  const bool any = v[0] != 0 || v[1] != 0 || v[2] != 0;
  SetRegField(kLowFirstLineWord, 12, 14, any ? 7 : 0, 0, 0);
  uint16_t o[3] = {};
  ReorderRgbWords(static_cast<uint16_t>(v[0]), static_cast<uint16_t>(v[1]),
                  static_cast<uint16_t>(v[2]), &o[0], &o[1], &o[2]);
  SetRegField(kLowFirstLineWord, 8, 11, o[0], 0, 0);
  SetRegField(kLowFirstLineWord, 4, 7, o[1], 0, 0);
  SetRegField(kLowFirstLineWord, 0, 3, o[2], 0, 0);
  // The copies may lag the word (a chip that cannot write it, an image changed behind them).
  if (MainWord(kLowFirstLineWord) != before) bUnchangedSinceLoad = 0;
  return LP_OK;
}

extern "C" uint32_t GetLowFirstLine(uint32_t* red, uint32_t* green, uint32_t* blue) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (red == nullptr || green == nullptr || blue == nullptr) return LP_OUT_OF_RANGE;
  if (!HasLowFirstLine(nchipID)) return LP_NOT_FOR_CHIP;
  const uint16_t w = MainWord(kLowFirstLineWord);
  uint16_t r = 0, g = 0, b = 0;
  RestoreRgbWords((w >> 8) & 15u, (w >> 4) & 15u, w & 15u, &r, &g, &b);
  m_nLowFirstLine[0] = r;
  m_nLowFirstLine[1] = g;
  m_nLowFirstLine[2] = b;
  *red = r;
  *green = g;
  *blue = b;
  return LP_OK;
}
