// Whole-range steps of a load and a hand-back: the loaded range is copied in one step, the
// rest of the images cleared.
#include <bit>
#include <cstring>

#include "core/image.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lp {

// The images are cleared with 16-byte stores, not the runtime's memset: its string
// instruction form for 128 KB costs as much as the whole decode on the instruction counts
// the benchmarks take.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-tree-loop-distribute-patterns")))
#endif
void ClearWords(uint16_t* words, size_t from, size_t to) {
  size_t i = from;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 32 <= to; i += 32) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(words + i), zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(words + i + 8), zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(words + i + 16), zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(words + i + 24), zero);
  }
#endif
  for (; i < to; ++i) words[i] = 0;
}

void ClearMainImagesFrom(size_t from) {
  ClearWords(usMain, from, kMainWords);
  ClearWords(usMainBak, from, kMainWords);
}

void LoadMainImages(const uint8_t* bytes, size_t words) {
  if (words > kMainWords) words = kMainWords;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(usMain, bytes, words * 2);
  } else {
    for (size_t i = 0; i < words; ++i) {
      usMain[i] = static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
  }
  std::memcpy(usMainBak, usMain, words * 2);
}

void CopyMainImage(uint16_t* out, size_t words) {
  if (words > kMainWords) words = kMainWords;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, usMain, words * 2);
  } else {
    uint8_t* bytes = reinterpret_cast<uint8_t*>(out);
    for (size_t i = 0; i < words; ++i) {
      bytes[2 * i] = static_cast<uint8_t>(usMain[i] & 0xFFu);
      bytes[2 * i + 1] = static_cast<uint8_t>(usMain[i] >> 8);
    }
  }
}

}  // namespace lp
