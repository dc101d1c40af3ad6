// Bit-order helpers of the register serialisers and engines: bit inversion, bit reversal and
// the 64-level map in bit-reversed order.
#pragma once

#include <cstdint>

namespace lp {

// value with bits first .. first + count - 1 inverted, positions taken mod 32; a count of 0 or
// less changes nothing.
int32_t FlipBits(int32_t value, int32_t first, int32_t count);

// The low n bits of value in reverse order (bit i becomes bit n - 1 - i); bits n and up are
// dropped, and so are results beyond bit 31. n of 0 or less gives 0.
int32_t ReverseBits(int32_t value, int32_t n);

// Bits 0..5 of value reversed (bit 0 becomes bit 5); bits 6 and 7 are ignored.
uint8_t ReverseBits6(uint8_t value);

// map and rankOf hold 64 entries each. Keeps the levels 0..63 whose 6-bit reversal is below n, in
// increasing order, in map[0..]; map entries past the kept ones are left alone. rankOf[L] is the
// number of levels kept before L. Does nothing when either pointer is null.
void BuildLevelMap(uint8_t* map, uint8_t* rankOf, int32_t n);

}  // namespace lp
