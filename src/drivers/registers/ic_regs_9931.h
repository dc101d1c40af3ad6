// The two code conversions of the 9931 register builder.
#pragma once

#include <cstdint>

namespace lp {

// The range code of an external resistance in ohm: 0 from 8000 up, 1 from 4000, 2 from 2000,
// 3 below.
int32_t ResistanceRangeCode(int32_t ohm);

// The BlSel code as the chip takes it when the pad-mode bit is on (enable not 0): 0 and 1 up by
// one, 2..13 up by two, 14 to 0, 15 to 3; other values, and every value with enable 0, as given.
int32_t RemapBlSelCode(uint32_t enable, uint32_t code);

}  // namespace lp
