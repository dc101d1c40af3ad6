// The part-length query of the parameter buffer, as the dumps and test buffers ask it.
#pragma once

#include <cstdint>

// Byte lengths of the buffer parts pm, dm0, dm1 and dm2 into lengths[0..3] (count must be 4)
// and the part count into *partCount; returns the status.
extern "C" uint32_t GetGenParamBufLen6619(uint32_t count, uint32_t* lengths, uint32_t* partCount);
