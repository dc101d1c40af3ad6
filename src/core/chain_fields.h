// One field of the serial configuration chain that the 6853, the 9950 and the 9958 family
// keep in their driver block, read and written bit by bit through the chips' bit tables.
#pragma once

#include <cstdint>

namespace lp {

// Field `field` of chain channel 0..2 (the red, green or blue word of each triple). A field
// index outside the chip's table, or a field of width 0, reads 0.
uint16_t GetChainField6853(int32_t field, int32_t channel);
uint16_t GetChainField9950(int32_t field, int32_t channel);
uint16_t GetChainField9958(int32_t field, int32_t channel);

// Writes the low `width` bits of value into the field; bits above the width are dropped. A
// field index outside the table, or a field of width 0, writes nothing. The first argument of
// the 6853 and 9950 setters has no effect; that of the 9958 selects chain copy 0 or 1.
void SetChainField6853(int32_t ignored, int32_t field, int32_t channel, uint16_t value);
void SetChainField9950(int32_t ignored, int32_t field, int32_t channel, uint16_t value);
void SetChainField9958(int32_t chain, int32_t field, int32_t channel, uint16_t value);

}  // namespace lp
