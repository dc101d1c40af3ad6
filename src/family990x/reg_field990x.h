// Bit-field access to the 990X image usMain0x and the panel colour order of the family.
#pragma once

#include <cstdint>

namespace lp {

// Reads bits lo..hi (each clamped into 0..15) of image word `word`, shifted down, into *out;
// a word outside the image or hi below lo reads 0.
void GetRegField990X(int32_t word, int32_t lo, int32_t hi, uint16_t* out);
// The same read as a value.
uint32_t RegField990X(int32_t word, int32_t lo, int32_t hi);
// Writes the low hi - lo + 1 bits of value into bits lo..hi (each clamped into 0..15) of image
// word `word`; the other bits stay. A word outside the image is not written.
void SetRegField990X(int32_t word, int32_t lo, int32_t hi, uint16_t value);
// Whole image word `word`, 0 outside the image.
uint16_t ImageWord0x(int32_t word);

// (a, b, c) as red, green, blue into panel order by m_nRGBSeq0x, and back. An order outside
// 0..5 is taken as 0, so the outputs are always written.
void ReorderRgbWords990X(uint16_t a, uint16_t b, uint16_t c, uint16_t* out0, uint16_t* out1,
                         uint16_t* out2);
void RestoreRgbWords990X(uint16_t a, uint16_t b, uint16_t c, uint16_t* out0, uint16_t* out1,
                         uint16_t* out2);

}  // namespace lp
