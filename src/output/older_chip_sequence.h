// The generation sequence of the older column drivers (chip ids 4 to 12, 17 and 20).
#pragma once

#include <cstdint>

namespace lp {

// Re-plans the candidates, computes the OE tables, runs the chip's generators in their fixed
// order (scan program, driver block, row-decoder words, black time, start-scan codes, mirror
// copies, check bits), applies the optional files "colb.txt", "9931reg.txt" and "9931.txt",
// writes the dumps and copies lengthBytes / 2 words into buffer (none for a null buffer): the
// image as loaded when nothing has changed since a long load, else usMain. Returns 0.
uint32_t GenerateOlderChipBuffer(uint16_t* buffer, int32_t lengthBytes);

}  // namespace lp
