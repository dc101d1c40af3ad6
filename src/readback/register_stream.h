// The driver block of the 9937 and of chip id 22 read as register streams: each colour chip
// holds a run of narrow register words, the three colours interleaved word by word.
#pragma once

#include <cstdint>

#include "core/image.h"

namespace lp {

// Stream bits bit .. bit + width - 1 of one colour, least significant first. Register word k of
// the colour is the low bitsPerWord (1..16) bits of image word firstWord + 3k, so stream bit s is
// bit s mod bitsPerWord of register word s div bitsPerWord. Words outside the image read as 0.
inline uint32_t RegisterStreamBits(int64_t firstWord, uint32_t bitsPerWord, uint32_t bit,
                                   uint32_t width) {
  uint32_t value = 0;
  for (uint32_t i = 0; i < width && i < 32; ++i) {
    const uint32_t s = bit + i;
    const uint32_t word = MainWord(firstWord + 3 * int64_t{s / bitsPerWord});
    value |= ((word >> (s % bitsPerWord)) & 1u) << i;
  }
  return value;
}

}  // namespace lp
