// Services the current-code encoders call whose owners are not built yet.
#pragma once

#include <cstdint>

namespace lp {

// Range codes 0..3 of the external resistances (ohm) of red, green and blue.
void CalcResistanceCode(int32_t ohmRed, int32_t ohmGreen, int32_t ohmBlue, uint16_t* codeRed,
                        uint16_t* codeGreen, uint16_t* codeBlue);

}  // namespace lp

// Reads the open-detection values of red, green and blue. Not exported while it is a
// stand-in, so the library's export list stays that of the public headers.
