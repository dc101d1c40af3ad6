// Register field access at word indices computed from the section bases: the index is
// formed in 64 bits and an index outside the image reads as 0 and writes nothing, so no
// base taken from an image can make an access wrap into the image or past it.
#pragma once

#include <cstdint>

#include "core/image.h"
#include "core/reg_field.h"

namespace lp {

inline void SetFieldAt(int64_t word, int32_t lo, int32_t hi, uint16_t value, uint8_t doubleBits) {
  if (InMainImage(word)) SetRegField(static_cast<int32_t>(word), lo, hi, value, 0, doubleBits);
}

inline uint16_t GetFieldAt(int64_t word, int32_t lo, int32_t hi, uint8_t doubleBits) {
  uint16_t out = 0;  // a chip without access leaves it untouched
  if (InMainImage(word)) GetRegField(static_cast<int32_t>(word), lo, hi, &out, 0, doubleBits);
  return out;
}

inline void SetFieldRawAt(int64_t word, int32_t lo, int32_t hi, uint32_t value) {
  if (InMainImage(word)) SetRegFieldRaw(static_cast<int32_t>(word), lo, hi, value);
}

// Number of groups of `size` words that a loop from `start` may visit before its first
// word leaves the image; caps loops whose count comes from section bases.
inline int64_t GroupsInImage(int64_t start, int64_t size) {
  if (start < 0 || start >= int64_t{kMainWords} || size <= 0) return 0;
  return (int64_t{kMainWords} - start + size - 1) / size;
}

}  // namespace lp
