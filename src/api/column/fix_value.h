// The fix value (the chip's fixed OE scale) and the fix mode kept in image words 1015 and
// 1019; GetFixValue also refreshes m_dR0Scale and the fix-mode globals from the image.
#pragma once

#include <cstdint>

#include "ledparam/column.h"

namespace lp {

// SetFixValue for the library's own re-application of the pair: chip ids 12 and 17 then take
// only a new value as a change, not a new mode.
uint32_t SetFixValueInternal(uint32_t mode, double value);

// Chip id 20 keeps its fix mode in the OE table (words 1026, 1034, ... bits 3..15), which an
// image ending before word 1026 does not hold: the mode of word 1019 goes back into it.
void RestoreOeTableMode9931();

}  // namespace lp
