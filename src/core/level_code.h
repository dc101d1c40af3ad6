// Level codes: the 15-bit float code (mantissa and exponent), the 3072-entry level index,
// the 1024-level compression and the 12-bit level code.
#pragma once

#include <cstdint>

namespace lp {

// v as m x 2^(-e), m in 512..1023 and e in -15..15: m in bits 0..9, |e| in bits 10..13, bit 14
// set for a negative e. 1 when no exponent fits (v below 1/64, 2^25 and more, not positive, NaN).
int32_t EncodeFloatCode(double v);

// The same search, with the exponent written into the code limited to -maxNeg .. maxPos. A limited
// positive exponent leaves the mantissa below 512; a limited negative one leaves it at 1024 or
// more, adding into the exponent bits.
int32_t EncodeFloatCodeClamped(double v, int32_t maxPos, int32_t maxNeg);

// The lowest level of a 3072-entry table index: below 512 the index itself, then 256 steps
// per octave. The shift count is taken mod 32.
int32_t DecodeLevelIndex3072(int32_t index);

// The 3072-entry table index of a grey value up to 20 bits: below 512 (negatives too) the value
// itself, 3071 from 0x80000 up.
int32_t CompressGray(int32_t v);

// Four linear segments of 256 codes, steps 1, 2, 4 and 8, capped at 1023; negatives unchanged.
int32_t CompressLevel1024(int32_t v);

// A 3-bit exponent k (bits 9..11) and the mantissa v >> k (bits 0..8) for the smallest k with
// v < 2^(k+9); 0 from 65536 up, negatives unchanged.
int32_t EncodeLevelCode12(int32_t v);

}  // namespace lp
