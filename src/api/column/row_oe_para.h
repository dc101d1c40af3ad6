// The row-OE extension of the grouped row decoders (image word 1003 bits 11..15); the
// export GetRowOEPara reads it.
#pragma once

#include <cstdint>

#include "ledparam/column.h"

namespace lp {

// The write step of SetRowOEPara: lengthens the row-OE counts of the chip by the width while
// enable is 1 (after an OE level change too, so that the counts follow the levels) and stores
// enable and width in word 1003. 1 for a row-decoder type without the extension, else 0.
uint32_t ApplyRowOEPara(uint32_t enable, uint32_t value);

}  // namespace lp
