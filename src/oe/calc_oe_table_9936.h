// The OE calculators of the 9936 (chip id 17), one per fix mode.
#pragma once

#include <cstdint>

#include "engines/oe_mode_params.h"

namespace lp {

// planIndex 0xFFFFFFFF computes only; any other value also commits the selected plan.
void CalcOeTable9936Fix0(uint32_t planIndex, OeModeParams* params);
// Fix mode 1: engines by m_nDeltaMode, minimum pulses from min and step, the filter table dump.
void CalcOeTable9936Fix1(uint32_t planIndex, OeModeParams* params);
// Fix mode 2 and above: as fix mode 1, the minimum pulses and colour blocks shaped by the sun
// level; step of params is doubled at sun levels 2 and 3.
void CalcOeTable9936Fix2(uint32_t planIndex, OeModeParams* params);

}  // namespace lp
