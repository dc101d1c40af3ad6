// Fitting the 9935-family mode table to the scan count: the bit count of every row and the
// bit-plane order list it points to.
#include "core/mode_table_adjust.h"

#include <algorithm>
#include <cstdint>

#include "core/mode_table_9935.h"
#include "core/state.h"
#include "params/timing.h"

namespace lp {
namespace {

// The rows point at these lists, so they live as long as the table.
constexpr uint32_t kBitOrder10[10] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
constexpr uint32_t kBitOrder11[11] = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
constexpr uint32_t kBitOrder12[12] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};

const uint32_t* BitOrderFor(int32_t bits) {
  if (bits >= 12) return kBitOrder12;
  if (bits == 11) return kBitOrder11;
  return kBitOrder10;
}

void SetAllRows(int32_t bits) {
  const uint32_t* order = BitOrderFor(bits);
  for (uint32_t i = 0; i < kModeTable9935Rows && m_ModeTable9935[i].nId != kModeTable9935EndId;
       ++i) {
    m_ModeTable9935[i].nBitCount = static_cast<uint32_t>(bits);
    m_ModeTable9935[i].pBitOrder = order;
  }
}

// The red start colour takes low bits of the grey value away; the tripled row-decoder types
// keep all of them.
int32_t StartColourBits() {
  const bool tripled = m_n9739Mode == 2 || m_n9739Mode == 10 || m_n9739Mode == 11;
  const uint32_t c = tripled ? 0 : m_nStartColor[0];
  return c <= 2 ? static_cast<int32_t>(c) : 0;
}

// The bit count the rows take and the effective grey bit count.
struct ModeTableBits {
  int32_t rows;
  int32_t grey;
};

ModeTableBits FitModeTableBits() {
  const int32_t c = StartColourBits();
  const int32_t v = 12 - c;
  const uint32_t scan = m_nScanNum;
  if (nchipID != 12 && nchipID != 17) {
    const int32_t bits = scan >= 58 ? 10 : 11;
    return {bits, std::min(v, bits)};
  }
  if (scan >= 58) return {10, std::min(v, 10)};
  if (scan >= 53) return {c == 2 ? 10 : 11, std::min(v, 11)};
  return {v, v};
}

}  // namespace

int32_t AdjustModeTableBits() {
  const ModeTableBits bits = FitModeTableBits();
  SetAllRows(bits.rows);
  return bits.grey;
}

int32_t ModeTableGreyBits() { return FitModeTableBits().grey; }

}  // namespace lp
