// The entry of the OE table calculation of the older column drivers.
#pragma once

#include <cstdint>

namespace lp {

// Computes the OE tables and the per-row OE words of the selected candidate for the current
// m_dDeltaK; a plan index of -1 computes without committing the plan. slotCopy is null at
// every call; the four further pointers may point to scratch arrays. Returns 0.
uint32_t CalcOeTable6619(int32_t planIndex, uint32_t* slotCopy, uint32_t* out1, uint32_t* out2,
                         uint16_t* out3, uint32_t* out4);

}  // namespace lp
