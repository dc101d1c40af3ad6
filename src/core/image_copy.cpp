// Whole-range steps of a load and a hand-back: the loaded range is copied in one step, the
// rest of the images cleared.
#include <bit>
#include <cstring>

#include "core/image.h"
#include "core/reset_value.h"

namespace lp {

// The images are cleared with the 16-byte stores of ZeroBytes, not the runtime's memset (its
// string instruction form for 128 KB costs as much as the whole decode on the instruction
// counts the benchmarks take).
void ClearWords(uint16_t* words, size_t from, size_t to) {
  if (to > from) ZeroBytes(words + from, (to - from) * sizeof(uint16_t));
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
