// 990X image fixtures.
#include "support/image990x.h"

#include <vector>

#include "family990x/reg_field990x.h"
#include "ledparam/family990x.h"

namespace lp::test {

// Builds synthetic images and loads them through the 990X exports. The chip 15 image is a pointer
// chain: by default word 12 holds 200 and word 200 holds 300.
ImageBuilder Chip15Image(uint16_t paramBase, uint16_t regBase) {
  ImageBuilder b(1200);
  b.Word(12, paramBase).Word(paramBase, regBase).Field(9, 0, 7, 15);
  return b;
}

// The chip is selected before its image is loaded.
uint32_t SelectAndLoad990X(uint32_t chip, const ImageBuilder& image) {
  iniDLL990X(chip);
  const std::vector<uint8_t> bytes = image.Bytes();
  return loadConfigBuffe990X(reinterpret_cast<const uint16_t*>(bytes.data()),
                             static_cast<int32_t>(bytes.size()));
}

// The image has 1100 words.
uint32_t SelectAndLoad990X(uint32_t chip) { return SelectAndLoad990X(chip, ImageBuilder(1100)); }

uint32_t Bits0x(int32_t n, int lo, int hi) { return RegField990X(n, lo, hi); }

}  // namespace lp::test
