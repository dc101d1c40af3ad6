// The 13-bit OE counts (bits 3..15 of a register word) written straight into their image
// words: the OE calculators write several hundred of them on every pass of a blanking solve.
#pragma once

#include <cstdint>

#include "core/image.h"
#include "core/reg_field.h"

namespace lp {

// Bits 3..15 of the word itself take count, bits 0..2 stay (the write of
// SetRegFieldRaw(word, 3, 15, count)); a word outside the image is dropped.
inline void PutOeCountRaw(int64_t word, uint32_t count) {
  SetMainWord(word, static_cast<uint16_t>((MainWord(word) & 0x7u) | (count << 3)));
}

// The same field where SetRegField(word, 3, 15, count, 0, 0) puts it, with the chip's word map
// looked up for the word alone; chips that move bits within a word go through SetRegField.
inline void PutOeCountMapped(int64_t word, uint16_t count) {
  const RegWordAccess access = RegFieldWordAccess(word, false);
  switch (access.kind) {
    case RegWordAccess::kWords:
      PutOeCountRaw(access.writeWord, count);
      return;
    case RegWordAccess::kNone:
      return;
    case RegWordAccess::kBitByBit:
      break;
  }
  SetRegField(static_cast<int32_t>(word), 3, 15, count, 0, 0);
}

}  // namespace lp
