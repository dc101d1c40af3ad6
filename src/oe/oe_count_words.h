// The 13-bit OE counts (bits 3..15 of a register word) written straight into their image
// words: the OE calculators write several hundred of them on every pass of a blanking solve.
#pragma once

#include <cstdint>

#include "core/image.h"

namespace lp {

// Bits 3..15 of the word itself take count, bits 0..2 stay (the write of
// SetRegFieldRaw(word, 3, 15, count)); a word outside the image is dropped.
inline void PutOeCountRaw(int64_t word, uint32_t count) {
  SetMainWord(word, static_cast<uint16_t>((MainWord(word) & 0x7u) | (count << 3)));
}

}  // namespace lp
