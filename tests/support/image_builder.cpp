// Builders of synthetic register images.
#include "support/image_builder.h"

#include <cstddef>

namespace lp::test {

ImageBuilder& ImageBuilder::Word(uint32_t n, uint16_t value) {
  // Writing past the end grows the image, with zeros in the gap.
  if (n >= words_.size()) words_.resize(n + 1, 0);
  words_[n] = value;
  return *this;
}

ImageBuilder& ImageBuilder::Field(uint32_t n, int lo, int hi, uint32_t value) {
  // Bits 3..7 give 31 << 3 = 0xF8; the field must be narrower than 32 bits.
  const uint32_t mask = ((1u << (hi - lo + 1)) - 1u) << lo;
  const uint32_t w = At(n);
  return Word(n, static_cast<uint16_t>((w & ~mask) | ((value << lo) & mask)));
}

ImageBuilder& ImageBuilder::StoredChipId(uint32_t id) {
  // Id 37 stores 5 here and 1 in bit 13; higher id bits are dropped.
  Field(1017, 8, 12, id & 31u);
  return Field(1020, 13, 13, (id >> 5) & 1u);
}

std::vector<uint8_t> ImageBuilder::Bytes() const {
  std::vector<uint8_t> out;
  out.reserve(words_.size() * 2);
  for (uint16_t w : words_) {
    out.push_back(static_cast<uint8_t>(w & 0xFF));
    out.push_back(static_cast<uint8_t>(w >> 8));
  }
  return out;
}

uint16_t WordAt(const std::vector<uint8_t>& bytes, uint32_t n) {
  // Testing the high byte's index makes a lone trailing byte read as 0.
  if (std::size_t{n} * 2 + 1 >= bytes.size()) return 0;
  return static_cast<uint16_t>(bytes[2 * n] | (bytes[2 * n + 1] << 8));
}

}  // namespace lp::test
