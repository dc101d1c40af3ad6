// Check bits of the driver and row-decoder blocks of the older column drivers.
#pragma once

namespace lp {

// Sets the spare black-time words of the chip to 31 (bits 3..15), then writes the four
// check bits of the (15, 11) Hamming code into every protected codeword of the driver
// block and of the row-decoder block.
void FillRegCheckBits6619();

}  // namespace lp
