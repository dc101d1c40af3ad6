// The OE calculator of the generic chips (the 32-bit-word chips and every id without a
// calculator of its own).
#pragma once

#include <cstdint>

namespace lp {

// Lays out the selected candidate's field schedule and writes its widths, slot codes and (when
// out3 u32[128], out4 u16[256] and out5 u32[128] are all given) the 16-to-16 tables of every
// colour into ulMainWords, copies the slots (8 words each) into slotCopy when given, stores
// the slot count in *slotCount and commits the plan, whatever planIndex is. Without a
// candidate whose field mode the words can hold nothing is written.
void CalcOeTableDefault(int32_t planIndex, uint32_t* slotCopy, uint32_t* slotCount, uint32_t* out3,
                        uint16_t* out4, uint32_t* out5);

}  // namespace lp
