// The built-in default image of each chip, as the example host builds it, for tests that take
// a host's whole round trip (load, set, generate, hand back, reopen).
#pragma once

#include <cstdint>
#include <vector>

#include "../../examples/default_images.h"

namespace lp::test {

// The built-in image of `chip` as stored bytes (little-endian words); empty when the chip has
// none.
inline std::vector<uint8_t> BuiltInImage(uint32_t chip) {
  for (const DefaultImage& image : kDefaultImages) {
    if (image.chip != chip) continue;
    std::vector<uint8_t> bytes(size_t{image.words} * image.wordBytes, 0);
    for (uint32_t i = 0; i < image.count; ++i) {
      const size_t at = size_t{image.data[i].word} * image.wordBytes;
      for (uint32_t b = 0; b < image.wordBytes; ++b) {
        bytes[at + b] = static_cast<uint8_t>(image.data[i].value >> (8 * b));
      }
    }
    return bytes;
  }
  return {};
}

}  // namespace lp::test
