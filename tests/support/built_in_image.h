// The built-in default images the example host ships, and a host's calls on them: select the
// chip, load its image, generate, hand the image back.
#pragma once

#include <cstdint>
#include <vector>

extern "C" {
#include "../../examples/default_images.h"
}
#include "core/chip_groups.h"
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

// The buffer without the packet counter that every generation advances (word 12 bits 12..15,
// word 28 bits 12..13), so that two generations of one image compare equal.
inline std::vector<uint16_t> WithoutCounter(std::vector<uint16_t> words) {
  if (words.size() > 28) {
    words[12] &= 0x0FFF;
    words[28] &= 0xCFFF;
  }
  return words;
}

// The same steps through a chip's own family of exports: the 990X ids select, load,
// generate and hand back through their 990X exports.
inline uint32_t Open(uint32_t chip, const std::vector<uint8_t>& image) {
  const int32_t bytes = static_cast<int32_t>(image.size());
  if (Is990XRequest(chip)) {
    iniDLL990X(chip);
    return loadConfigBuffe990X(reinterpret_cast<const uint16_t*>(image.data()), bytes);
  }
  iniDLL6619(chip);
  return loadConfigBuffer6619(image.data(), bytes);
}

inline Generation Generate(uint32_t chip) {
  if (!Is990XRequest(chip)) return Generate();
  Generation g;
  uint32_t lengths[4] = {0, 0, 0, 0};
  uint32_t parts = 0;
  g.status = GetGenParamBufLen990X(4, lengths, &parts);
  const uint32_t total = lengths[0] + lengths[1] + lengths[2] + lengths[3];
  g.words.assign(total / 2 + 1, 0);
  g.status |= GetGenParamToBuf990X(g.words.data(), static_cast<int32_t>(total));
  return g;
}

// The image as the chip's family hands it back, in `bytes` bytes, with the call's status.
inline std::vector<uint8_t> HandBack(uint32_t chip, size_t bytes, uint32_t* status) {
  std::vector<uint8_t> out(bytes, 0);
  auto* words = reinterpret_cast<uint16_t*>(out.data());
  const int32_t n = static_cast<int32_t>(bytes);
  *status = Is990XRequest(chip) ? getConfigBuffer990X(words, n) : getConfigBuffer6619(words, n);
  return out;
}

}  // namespace lp::test
