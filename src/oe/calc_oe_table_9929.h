// The OE calculator of the 9929 group (chip ids 4, 5, 6, 10 and 13).
#pragma once

#include <cstdint>

namespace lp {

// planIndex -1 computes only; the five pointers are not read.
void oe_16t16_calc_for_9929_9926_9961_9930(int32_t planIndex, uint32_t* slotCopy,
                                           uint32_t* slotCount, uint32_t* out3, uint16_t* out4,
                                           uint32_t* out5);

}  // namespace lp
