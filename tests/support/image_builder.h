// Builders of synthetic register images: word n at bytes 2n..2n+1, little endian.
#pragma once

#include <cstdint>
#include <vector>

namespace lp::test {

class ImageBuilder {
 public:
  // An all-zero image of the given number of 16-bit words.
  explicit ImageBuilder(uint32_t words = 1024) : words_(words, 0) {}

  ImageBuilder& Word(uint32_t n, uint16_t value);
  // Bits lo..hi of word n take value (masked to the field).
  ImageBuilder& Field(uint32_t n, int lo, int hi, uint32_t value);
  // Header word 0 of the older column drivers.
  ImageBuilder& Header8044() { return Word(0, 0x8044); }
  // Stored chip id: bits 0..4 in word 1017 bits 8..12, bit 5 in word 1020 bit 13.
  ImageBuilder& StoredChipId(uint32_t id);
  // Row-decoder type, word 1020 bits 3..7.
  ImageBuilder& RowDecoderType(uint32_t type) { return Field(1020, 3, 7, type); }
  // IP version, word 1020 bits 8..12.
  ImageBuilder& IpVersion(uint32_t version) { return Field(1020, 8, 12, version); }

  uint16_t At(uint32_t n) const { return n < words_.size() ? words_[n] : 0; }
  const std::vector<uint16_t>& Words() const { return words_; }
  std::vector<uint8_t> Bytes() const;

 private:
  std::vector<uint16_t> words_;
};

// Reads word n of a little-endian byte buffer (0 outside it).
uint16_t WordAt(const std::vector<uint8_t>& bytes, uint32_t n);

}  // namespace lp::test
