// The three chip groups: the 6619 register chips, the 990X family and the 32-bit-word chips.
#pragma once

#include <cstdint>

namespace lp {

// Chips whose image is usMain.
constexpr bool IsRegisterChip(uint32_t id) {
  switch (id) {
    case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12:
    case 17: case 20: case 22: case 24: case 28: case 30: case 31: case 33: case 36:
      return true;
    default:
      return false;
  }
}

// 990X family ids after folding (14, 15, 16, 26, 32).
constexpr bool Is990XChip(uint32_t id) {
  return id == 14 || id == 15 || id == 16 || id == 26 || id == 32;
}

// 990X ids as the host may request them, the three 990X aliases included.
constexpr bool Is990XRequest(uint32_t id) {
  return Is990XChip(id) || id == 34 || id == 35 || id == 38;
}

// Every id in no other group is treated as an old 32-bit-word chip (ulMainWords).
constexpr bool IsWordChip(uint32_t id) {
  return !IsRegisterChip(id) && !Is990XRequest(id);
}

}  // namespace lp
