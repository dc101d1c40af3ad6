// The decoder of the 990X image: section bases and every parameter global, chip by chip.
#pragma once

#include <cstdint>

namespace lp {

// Chips whose parameter area starts at word 1024 and register block at word 0; every other id
// is decoded as chip 15, with both bases taken from the image.
constexpr bool HasFixedLayout0x(uint32_t id) {
  return id == 14 || id == 16 || id == 26 || id == 32;
}

// The chip-15 bases P (word 12) and R (word P) leave room for the words the family uses.
bool Chip15BasesFit(uint32_t paramBase, uint32_t regBase);

// Decodes usMain0x into the 990X parameter globals; 7 when the chip-15 bases do not fit or
// chip 32 finds no clock mode, else 0.
uint32_t LoadParamsFromImage990X();

}  // namespace lp
