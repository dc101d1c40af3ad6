// Open-circuit detection of the LED outputs: the switches and the per-colour levels (exports in
// ledparam/column.h).
#pragma once

#include <cstdint>

#include "ledparam/column.h"

namespace lp {

// The detection levels of red, green and blue placed again as SetOpenDetectionNew places them
// under the current colour order, column count and MPad value, the switches, the detection
// flag and the level override file left alone (chips 28, 30, 31, 33, 36; others: nothing).
// Runs the register build; a changed level marks the image changed.
void StoreOpenDetectionLevels(uint32_t r, uint32_t g, uint32_t b);

}  // namespace lp
