// Bit inversion and reversal, and the map of the levels kept in bit-reversed order.
#include "core/bit_order.h"

namespace lp {

int32_t FlipBits(int32_t value, int32_t first, int32_t count) {
  if (count <= 0) return value;
  // Positions repeat every 32 bits, so 64 flips restore every bit: only count mod 64 matters.
  const uint32_t flips = static_cast<uint32_t>(count) % 64u;
  uint32_t bits = static_cast<uint32_t>(value);
  for (uint32_t i = 0; i < flips; ++i) {
    bits ^= 1u << ((static_cast<uint32_t>(first) + i) & 31u);
  }
  return static_cast<int32_t>(bits);
}

int32_t ReverseBits(int32_t value, int32_t n) {
  if (n <= 0) return 0;
  const uint32_t bits = static_cast<uint32_t>(value);
  uint32_t out = 0;
  // A 32-bit value has no bits from 32 up to move.
  const int32_t last = n < 32 ? n : 32;
  for (int32_t i = 0; i < last; ++i) {
    const int32_t to = n - 1 - i;
    if (to < 32 && ((bits >> i) & 1u)) out |= 1u << to;
  }
  return static_cast<int32_t>(out);
}

uint8_t ReverseBits6(uint8_t value) {
  uint32_t out = 0;
  for (uint32_t i = 0; i < 6; ++i) out = out * 2 + ((value >> i) & 1u);
  return static_cast<uint8_t>(out);
}

void BuildLevelMap(uint8_t* map, uint8_t* rankOf, int32_t n) {
  if (map == nullptr || rankOf == nullptr) return;
  uint8_t kept = 0;
  for (uint32_t level = 0; level < 64; ++level) {
    rankOf[level] = kept;
    if (ReverseBits6(static_cast<uint8_t>(level)) < n) map[kept++] = static_cast<uint8_t>(level);
  }
}

}  // namespace lp
