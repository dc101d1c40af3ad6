// Reading the stored parameter summary: fields of image words read directly (no remapping),
// and the tail flag words 978..984, which live m_nTailShift words lower.
#pragma once

#include <cstdint>

#include "core/image.h"
#include "core/loaded_layout.h"

namespace lp {

// Bits lo..hi (0 <= lo <= hi <= 15) of image word `word`; 0 outside the image.
inline uint32_t ImageBits(int64_t word, uint32_t lo, uint32_t hi) {
  const uint32_t width = hi - lo + 1;
  return (static_cast<uint32_t>(MainWord(word)) >> lo) & ((1u << width) - 1u);
}

// Index of tail flag word n (978..984) for the current m_nTailShift.
inline int64_t TailFlagWord(uint32_t n) { return int64_t{n} - m_nTailShift; }

// Bits lo..hi of tail flag word n (978..984).
inline uint32_t TailFlagBits(uint32_t n, uint32_t lo, uint32_t hi) {
  return ImageBits(TailFlagWord(n), lo, hi);
}

// A stored 16-bit value as a signed number (the error terms are stored so).
inline int32_t SignedWord(int64_t word) { return static_cast<int16_t>(MainWord(word)); }

}  // namespace lp
