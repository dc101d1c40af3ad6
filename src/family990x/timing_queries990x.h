// Timing result queries of the 990X family, to which the 6619 queries hand over for a 990X chip.
#pragma once

#include <cstdint>

namespace lp {

// Bits per sub-frame, sub-frames and repeats of the 990X timing.
uint32_t GetBitsSubFrameNum990X(uint32_t* bits, uint32_t* subFrames, uint32_t* repeats);
// The 990X sub-frame bit table (bytes) into the caller's buffer.
uint32_t GetParaTable990X(void* table);
// The largest shift length of the 990X timing.
uint32_t GetMaxShiftLen990X(uint32_t* shiftLen);

}  // namespace lp
