// Bit inversion and reversal, and the map of the levels kept in bit-reversed order.
#include "core/bit_order.h"

#include <array>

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

namespace {

// Each byte with its bits in reverse order.
constexpr std::array<uint8_t, 256> BuildByteReversal() {
  std::array<uint8_t, 256> t{};
  for (uint32_t v = 0; v < 256; ++v) {
    uint32_t r = 0;
    for (uint32_t i = 0; i < 8; ++i) r |= ((v >> i) & 1u) << (7 - i);
    t[v] = static_cast<uint8_t>(r);
  }
  return t;
}

constexpr std::array<uint8_t, 256> kByteReversal = BuildByteReversal();

uint32_t Reverse32(uint32_t v) {
  return uint32_t{kByteReversal[v & 0xFF]} << 24 | uint32_t{kByteReversal[(v >> 8) & 0xFF]} << 16 |
         uint32_t{kByteReversal[(v >> 16) & 0xFF]} << 8 | kByteReversal[v >> 24];
}

}  // namespace

int32_t ReverseBits(int32_t value, int32_t n) {
  if (n <= 0) return 0;
  // Bit i of the 32-bit reversal sits at 31 - i; it belongs at n - 1 - i.
  const uint32_t r = Reverse32(static_cast<uint32_t>(value));
  if (n <= 32) return static_cast<int32_t>(r >> (32 - n));
  return n - 32 < 32 ? static_cast<int32_t>(r << (n - 32)) : 0;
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
