// The OE calculators of the 9936 (chip id 17), one per fix mode.
#pragma once

#include <cstdint>

#include "engines/oe_mode_params.h"

namespace lp {

// planIndex 0xFFFFFFFF computes only; any other value also commits the selected plan.
void CalcOeTable9936Fix0(uint32_t planIndex, OeModeParams* params);

}  // namespace lp
