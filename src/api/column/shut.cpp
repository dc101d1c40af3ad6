// The Shut level 0..31 of the older column drivers, per colour.
#include "api/column/shut.h"

#include <cstdint>

#include "api/timing/state.h"
#include "core/colour_order.h"
#include "core/image.h"
#include "core/state.h"
#include "ledparam/export.h"
#include "readback/blank_code_table.h"

namespace lp {
namespace {

// First of the three driver-block words (in channel order) that hold the Shut codes of the
// 9935-type chips, as an offset from ICREGADDR.
int64_t ShutWordOffset9935() {
  if (nchipID == 8 && m_nVersionID == 9) return 108;
  if (nchipID == 8 && m_nVersionID != 10) return 104;
  return 100;
}

// Chip ids 8, 12 and 17: three 5-bit codes put back into red, green, blue order; with the
// row-decoder types 2, 10 and 11 the chips other than the older 9935 versions keep one code.
void GetShut9935(uint32_t* r, uint32_t* g, uint32_t* b) {
  const int64_t first = int64_t{ICREGADDR} + ShutWordOffset9935();
  uint16_t code[3];
  for (int64_t i = 0; i < 3; ++i) code[i] = MainWord(first + i) & 31u;
  uint16_t red = 0, green = 0, blue = 0;
  RestoreRgbWords(code[0], code[1], code[2], &red, &green, &blue);
  *r = BlankTimeOfCode(red);
  *g = BlankTimeOfCode(green);
  *b = BlankTimeOfCode(blue);
  const bool olderVersion = nchipID == 8 && m_nVersionID != 9 && m_nVersionID != 10;
  const bool oneCode = m_n9739Mode == 2 || m_n9739Mode == 10 || m_n9739Mode == 11;
  if (oneCode && !olderVersion) *g = *b = *r;
}

}  // namespace

uint32_t GetShut(uint32_t* r, uint32_t* g, uint32_t* b) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (r == nullptr || g == nullptr || b == nullptr) return LP_OUT_OF_RANGE;
  if (nchipID == 8 || nchipID == 12 || nchipID == 17) {
    GetShut9935(r, g, b);
    return LP_OK;
  }
  // PLACEHOLDER: the other chips reload nothing from the image yet.
  return LP_OK;
}

}  // namespace lp
