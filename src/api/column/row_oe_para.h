// The row-OE extension of the grouped row decoders (image word 1003 bits 11..15).
#pragma once

#include <cstdint>

namespace lp {

// Reads the row-OE enable and width; the third pointer is not used. Status 5 without a
// loaded configuration (outputs untouched), else 0.
uint32_t GetRowOEPara(uint32_t* enable, uint32_t* width, uint32_t* unused);

}  // namespace lp
