// The pre-current, the external resistances and the current gear of the column drivers
// (exports in ledparam/column.h), and the resistance range codes.
#pragma once

#include <cstdint>

#include "ledparam/column.h"

namespace lp {

// The 2-bit range code of each colour's resistance (ohm) for chip 17 and chip 6 with the
// resistance switch on, and chips 7 and 11 at IP version 12; for every other chip the three
// codes are left as the caller set them (callers start from 0).
void CalcResistanceCode(int32_t red, int32_t green, int32_t blue, uint16_t* codeR, uint16_t* codeG,
                        uint16_t* codeB);

}  // namespace lp
