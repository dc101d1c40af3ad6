// The parameter buffer of the 990X family: its part lengths and its generation.
#pragma once

#include <cstdint>

namespace lp {

// Byte lengths of the four parts into lengths and 4 into *partCount. Returns the status.
uint32_t GetGenParamBufLen990X(uint32_t count, uint32_t* lengths, uint32_t* partCount);
// Builds the 990X buffer in usMain0x and copies lengthBytes / 2 words of it (none for a null
// buffer). Returns the status.
uint32_t GetGenParamToBuf990X(uint16_t* buffer, int32_t lengthBytes);

}  // namespace lp
