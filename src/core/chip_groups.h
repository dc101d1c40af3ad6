// The chip groups: the 6619 register chips, the 990X family and the 32-bit-word chips, and the
// groups the setters and generators dispatch on within them.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace lp {

constexpr bool InChipSet(uint32_t chip, std::initializer_list<uint32_t> set) {
  for (uint32_t s : set) {
    if (s == chip) return true;
  }
  return false;
}

// Chips whose image is usMain.
constexpr bool IsRegisterChip(uint32_t id) {
  switch (id) {
    // clang-format off
    case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12:
    case 17: case 20: case 22: case 24: case 28: case 30: case 31: case 33: case 36:
      return true;
    default:
      return false;
      // clang-format on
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
constexpr bool IsWordChip(uint32_t id) { return !IsRegisterChip(id) && !Is990XRequest(id); }

// The older column drivers with their register block in usMain: 4..12, 17 and 20.
constexpr bool IsOlderDriverChip(uint32_t chip) {
  return InChipSet(chip, {4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 20});
}

// The field-map chips, chip 22 and the 9937 included.
constexpr bool IsFieldMapGroupChip(uint32_t chip) {
  return InChipSet(chip, {22, 24, 28, 30, 31, 33, 36});
}

// Chip 22, whose register block holds its own fields, which its generation rebuilds: a value
// written there in the older chips' layout is gone at the next generation or lands in one of
// chip 22's fields, so MCup, BlSel, Iges, Shut and the first line store nothing (and their
// getters leave the caller's values).
constexpr bool RebuildsRegisterBlock(uint32_t chip) { return chip == 22; }

// The 9958, 9953, 6853 and 9950 (ids 28, 30, 31, 33, 36).
constexpr bool IsOeDescChip(uint32_t chip) { return InChipSet(chip, {28, 30, 31, 33, 36}); }

// The old 32-bit-word chips (ulMainWords): every id of no other group.
constexpr bool IsLongWordChip(uint32_t chip) {
  return !IsOlderDriverChip(chip) && !IsFieldMapGroupChip(chip) && !Is990XChip(chip);
}

}  // namespace lp
