// The resistance range codes: each colour's external resistance in ohm falls into one of four
// ranges, and each chip case gives every range its 2-bit code.
#include <cstddef>
#include <cstdint>

#include "api/column/pre_current.h"
#include "core/image.h"
#include "core/state.h"
#include "params/column.h"

namespace lp {
namespace {

// Highest resistance of the first three ranges; the fourth takes everything above.
constexpr int32_t kRangeTops[] = {1500, 2999, 5999};
constexpr size_t kRanges = std::size(kRangeTops) + 1;

struct ResistanceCodeRow {
  bool (*applies)();
  uint16_t code[kRanges];
};

// Tested from the top.
constexpr ResistanceCodeRow kResistanceCodeRows[] = {
    {[] { return nchipID == 17 && m_nResistanceEnable != 0; }, {3, 2, 1, 0}},
    {[] { return nchipID == 6 && m_nResistanceEnable != 0; }, {1, 0, 3, 2}},
    {[] { return (nchipID == 7 || nchipID == 11) && m_nVersionID == 12; }, {3, 1, 0, 0}},
};

size_t RangeOf(int32_t ohm) {
  size_t k = 0;
  while (k < std::size(kRangeTops) && ohm > kRangeTops[k]) ++k;
  return k;
}

}  // namespace

void CalcResistanceCode(int32_t red, int32_t green, int32_t blue, uint16_t* codeR, uint16_t* codeG,
                        uint16_t* codeB) {
  for (const ResistanceCodeRow& row : kResistanceCodeRows) {
    if (!row.applies()) continue;
    if (codeR != nullptr) *codeR = row.code[RangeOf(red)];
    if (codeG != nullptr) *codeG = row.code[RangeOf(green)];
    if (codeB != nullptr) *codeB = row.code[RangeOf(blue)];
    return;
  }
}

}  // namespace lp
