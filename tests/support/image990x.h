// 990X image fixtures: select a 990X chip and load a synthetic image into usMain0x.
#pragma once

#include <cstdint>

#include "support/image_builder.h"

namespace lp::test {

// A chip-15 image with the parameter area at P and the register block at R: word 12 = P,
// word P = R, byte 18 (word 9 low byte) = 15.
ImageBuilder Chip15Image(uint16_t paramBase = 200, uint16_t regBase = 300);

// iniDLL990X(chip), then loadConfigBuffe990X of the whole image; returns the load status.
uint32_t SelectAndLoad990X(uint32_t chip, const ImageBuilder& image);
// Loads an empty (1024-word) image for a chip of fixed layout.
uint32_t SelectAndLoad990X(uint32_t chip);

// Bits lo..hi of usMain0x word n.
uint32_t Bits0x(int32_t n, int lo, int hi);

}  // namespace lp::test
