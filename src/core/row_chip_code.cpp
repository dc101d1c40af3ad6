// Row-chip code by row-decoder type: the grouped types carry two start-colour bits, the
// single types 0, every other type 4.
#include "core/row_chip_code.h"

#include "params/timing.h"

namespace lp {
namespace {

enum class RowChipKind : uint8_t { kStartColours, kSingle };

struct RowChipType {
  uint32_t type;
  RowChipKind kind;
};

constexpr RowChipType kRowChipTypes[] = {
    {6, RowChipKind::kStartColours},  {7, RowChipKind::kStartColours},
    {8, RowChipKind::kStartColours},  {21, RowChipKind::kStartColours},
    {22, RowChipKind::kStartColours}, {24, RowChipKind::kStartColours},
    {25, RowChipKind::kStartColours}, {2, RowChipKind::kSingle},
    {10, RowChipKind::kSingle},       {11, RowChipKind::kSingle},
};

constexpr int32_t kOtherTypeCode = 4;

// Bit 0 of the green start colour, then bit 1 of the blue one.
int32_t StartColourCode() {
  return static_cast<int32_t>(2 * (m_nStartColor[1] & 1u) + ((m_nStartColor[2] >> 1) & 1u));
}

}  // namespace

int32_t GetRowChipCode() {
  for (const RowChipType& t : kRowChipTypes) {
    if (t.type != m_n9739Mode) continue;
    return t.kind == RowChipKind::kStartColours ? StartColourCode() : 0;
  }
  return kOtherTypeCode;
}

}  // namespace lp
