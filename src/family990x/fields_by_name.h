// Register fields of chips 15 and 16 set and read by their names, on the image and base that
// the field target points at.
#pragma once

#include <cstdint>

namespace lp {

// Points the field operations at image (16384 words, or null) with field word n at base + n.
void SetRegFieldTarget(uint16_t* image, int32_t base);

// Chip-15 table: 0 when name is known (the field is written), 7 otherwise.
uint32_t SetRegField15(const char* name, uint32_t value);
// Chip-15 table: the field's value, 0 for an unknown name.
uint32_t GetRegField15(const char* name);
// Chip-16 table (11 names to set, 10 to read; N2_LAST cannot be read).
uint32_t SetRegField16(const char* name, uint32_t value);
uint32_t GetRegField16(const char* name);
// The chip-16 setter as the 9904-new gamma step calls it.
uint32_t SetRegField16New(const char* name, uint32_t value);

// value cut to hi - lo + 1 bits into bits lo..hi of words[index] (bits clamped into 0..15);
// nothing for a null array, hi below lo, or an index outside the 16384-word image.
void SetWordBits(uint16_t* words, int32_t index, int32_t lo, int32_t hi, uint32_t value);
// Bits lo..hi of words[index] shifted down; 0 where SetWordBits would write nothing.
int32_t GetWordBits(uint16_t* words, int32_t index, int32_t lo, int32_t hi);

}  // namespace lp
