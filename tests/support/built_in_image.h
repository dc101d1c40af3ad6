// The built-in default images the example host ships, and a host's calls on them: select the
// chip, load its image, generate, hand the image back.
#pragma once

#include <cstdint>
#include <vector>

extern "C" {
#include "../../examples/default_images.h"
}
#include "ledparam.h"

namespace lp::test {

// The image bytes of a chip's built-in image (empty when the chip has none).
inline std::vector<uint8_t> BuiltInImage(uint32_t chip) {
  for (const DefaultImage& image : kDefaultImages) {
    if (image.chip != chip) continue;
    std::vector<uint8_t> out(size_t{image.words} * image.wordBytes, 0);
    for (uint32_t i = 0; i < image.count; ++i) {
      const size_t at = size_t{image.data[i].word} * image.wordBytes;
      for (uint32_t b = 0; b < image.wordBytes; ++b) {
        out[at + b] = static_cast<uint8_t>(image.data[i].value >> (8 * b));
      }
    }
    return out;
  }
  return {};
}

inline uint32_t LoadBytes(const std::vector<uint8_t>& image) {
  return loadConfigBuffer6619(image.data(), static_cast<int32_t>(image.size()));
}

// One generation: its status and the buffer of the four parts.
struct Generation {
  uint32_t status = 0;
  std::vector<uint16_t> words;
};

inline Generation Generate() {
  Generation g;
  uint32_t lengths[4] = {0, 0, 0, 0};
  uint32_t parts = 0;
  g.status = GetGenParamBufLen6619(4, lengths, &parts);
  const uint32_t total = lengths[0] + lengths[1] + lengths[2] + lengths[3];
  g.words.assign(total / 2 + 1, 0);
  g.status |= GetGenParamToBuf6619(g.words.data(), static_cast<int32_t>(total));
  return g;
}

// The image as the library hands it back, in as many bytes as the loaded one.
inline std::vector<uint8_t> HandBack(size_t bytes) {
  std::vector<uint16_t> words(bytes / 2 + 1, 0);
  getConfigBuffer6619(words.data(), static_cast<int32_t>(bytes));
  const auto* p = reinterpret_cast<const uint8_t*>(words.data());
  return std::vector<uint8_t>(p, p + bytes);
}

}  // namespace lp::test
