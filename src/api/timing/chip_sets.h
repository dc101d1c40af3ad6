// The chip groups the timing and column setters dispatch on.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/chip_groups.h"

namespace lp {

constexpr bool InChipSet(uint32_t chip, std::initializer_list<uint32_t> set) {
  for (uint32_t s : set) {
    if (s == chip) return true;
  }
  return false;
}

// The older column drivers with their register block in usMain: 4..12, 17 and 20.
constexpr bool IsOlderDriverChip(uint32_t chip) {
  return InChipSet(chip, {4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 20});
}

// The field-map chips, chip 22 and the 9937 included.
constexpr bool IsFieldMapGroupChip(uint32_t chip) {
  return InChipSet(chip, {22, 24, 28, 30, 31, 33, 36});
}

// The 9958, 9953, 6853 and 9950 (ids 28, 30, 31, 33, 36).
constexpr bool IsOeDescChip(uint32_t chip) { return InChipSet(chip, {28, 30, 31, 33, 36}); }

// The old 32-bit-word chips (ulMainWords): every id of no other group.
constexpr bool IsLongWordChip(uint32_t chip) {
  return !IsOlderDriverChip(chip) && !IsFieldMapGroupChip(chip) && !Is990XChip(chip);
}

// A chip has an IP block when image word 0 is not 0.
bool HasIpBlock();

}  // namespace lp
