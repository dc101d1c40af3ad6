// Bit-field access to the register image: the chip's address remapping, the raw accessor,
// the doubled-bit form, the 32-bit bit-range operation and the override pairs.
#pragma once

#include <cstdint>

namespace lp {

// Writes value into bits lo..hi of word, moved to where the selected chip keeps the field.
// The value is not masked to the field's width. Writes outside the image are dropped.
void SetRegField(int32_t word, int32_t lo, int32_t hi, uint16_t value, uint8_t shiftBits,
                 uint8_t doubleBits);

// One bit of the image: word and bit position, as SetRegField takes them.
struct RegBit {
  int64_t word;
  int32_t bit;
};

// Bit k of value into bits[k] for k < count, each as SetRegField(word, bit, bit, ..., 0, 0)
// writes it, in that order; the chip's remapping is looked up once for them all.
void SetRegBits(const RegBit* bits, int32_t count, uint32_t value);

// Reads the field written by SetRegField into *out; for a chip without access *out is
// left as the caller set it; a word outside the image reads as 0.
void GetRegField(int32_t word, int32_t lo, int32_t hi, uint16_t* out, uint8_t shiftBits,
                 uint8_t doubleBits);

// True when the selected chip keeps every field in its own word, unmoved (the field-map
// chips, 22 and 24): a reader may then take the bits from the word directly.
bool RegFieldReadsDirect();

// Where a whole logical word goes when every one of its bits is accessed alone, unshifted
// (the check-bit pass): kWords gives the physical word a read takes and the one a write
// replaces (either may lie outside the image: that access then reads 0 or writes nothing);
// kNone: the chip has no access (reads 0, writes nothing); kBitByBit: the chip moves bits
// within the word or keeps override copies, so the caller goes bit by bit.
struct RegWordAccess {
  enum Kind : uint8_t { kWords, kNone, kBitByBit } kind;
  int64_t readWord;
  int64_t writeWord;
};
RegWordAccess RegFieldWordAccess(int64_t word, bool doubleBits);

// RegFieldWordAccess for a run of words at once: true when every word first .. last reaches
// kWords at one distance, *shift (word w reads and writes word w + *shift); false when some
// word does not (no access, bits moved within the word, or the run crosses the edge of a
// moved window), and the caller asks word by word.
bool RegFieldRunShift(int64_t first, int64_t last, int64_t* shift);

// Bits lo..hi (each clamped into 0..15) of usMain[word] take value, without remapping.
void SetRegFieldRaw(int32_t word, int32_t lo, int32_t hi, uint32_t value);

// Sets (set == 1) or clears bits lo..hi of *target; positions taken mod 32.
void SetBitRange32(uint32_t* target, int32_t lo, int32_t hi, int32_t set);

// Bits lo..hi (0..31) of ulMainWords[word] take value: the field is cleared with SetBitRange32
// and the value shifted by lo is ORed in, unmasked (bits past 31 are lost). A word outside the
// image or a lo outside 0..31 writes nothing.
void SetLongField(int64_t word, int32_t lo, int32_t hi, uint32_t value);

// A computed value for a register field of `bits` bits (1..16). From 0 up it keeps its low 16
// bits, unmasked (a wide count spills into the bits above, as the card has always read it);
// below 0 it keeps only the field's own low bits, so no ones reach the neighbouring fields.
constexpr uint16_t FieldBits(int64_t v, int32_t bits) {
  if (v >= 0) return static_cast<uint16_t>(static_cast<uint64_t>(v) & 0xFFFFu);
  const int32_t width = bits < 1 ? 1 : (bits > 16 ? 16 : bits);
  return static_cast<uint16_t>(static_cast<uint64_t>(v) & ((uint64_t{1} << width) - 1u));
}

// The same with a value past 16 bits held at 0xFFFF, so that a field that takes the value's
// low bits shows its maximum rather than a small wrapped value.
constexpr uint16_t CappedFieldBits(int64_t v, int32_t bits) {
  return v > 0xFFFF ? uint16_t{0xFFFF} : FieldBits(v, bits);
}

// The same for a count held at its field's maximum from above (the OE counts of bits 3..15).
constexpr int32_t kOeCountBits = 13;
constexpr uint16_t SaturatedFieldBits(int64_t v, int32_t bits) {
  const int32_t width = bits < 1 ? 1 : (bits > 16 ? 16 : bits);
  const int64_t max = (int64_t{1} << width) - 1;
  return v > max ? static_cast<uint16_t>(max) : FieldBits(v, width);
}

// Bit i of the low byte becomes bits 2i and 2i+1.
constexpr uint16_t ExpandDoubleBits(uint16_t value) {
  uint32_t out = 0;
  for (uint32_t i = 0; i < 8; ++i) {
    if ((value >> i) & 1u) out |= 3u << (2 * i);
  }
  return static_cast<uint16_t>(out);
}

// Bit i of the result is 1 when bit 2i or 2i+1 of value is 1.
constexpr uint16_t CompactDoubleBits(uint16_t value) {
  uint32_t out = 0;
  for (uint32_t i = 0; i < 8; ++i) {
    if ((value >> (2 * i)) & 3u) out |= 1u << i;
  }
  return static_cast<uint16_t>(out);
}

// Copies the value word of each non-empty override pair into the word it names.
void ApplyRegOverrides();

}  // namespace lp
