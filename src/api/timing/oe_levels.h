// The OE high and low levels, which set the chip minimum of the black-time counts, and the
// minimum OE pulse that follows the low level.
#pragma once

#include <cstdint>

namespace lp {

// True when black-time entry i of the selected chip counts twice the OE level sum (the lines
// of chip ids 4 and 10, and of the 9930 group's version 5 layout, that carry two OE pulses).
bool IsDoubleOeLine(uint32_t i);

}  // namespace lp
