// Constant tables of the 990X currents: where chip 14 keeps each bit of its current codes,
// the 9025 gear scales, the chip-32 common-current codes and EFUSE scales, and the chip-26
// current polynomials.
#pragma once

#include <cstdint>

namespace lp {

// One register bit: word.bit of usMain0x.
struct RegBit990X {
  int32_t word;
  int32_t bit;
};

// Indexed [panel output 0..2][code bit]: the 6-bit codes of the 9001 and 9001B (table A) and
// the 8-bit codes of the 9025 (table B).
extern const RegBit990X CurrentBitsA9001[3][6];
extern const RegBit990X CurrentBitsB9025[3][8];

extern const double GearScale9025[8];
// Index XOR 5 below 8, the index itself from 8; its own inverse.
extern const uint32_t CommonCurrentCode9001H[16];
extern const double EfuseScale9001H[64];
// [gear 0..6, then the row of every other gear][red, green, blue][a3, a2, a1, a0].
extern const double CurrentPoly9905[8][3][4];

}  // namespace lp
