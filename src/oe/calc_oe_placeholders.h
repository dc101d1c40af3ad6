// The OE calculators of chip ids 8 and 12, as the dispatcher calls them.
#pragma once

#include <cstdint>

#include "engines/oe_mode_params.h"

namespace lp {

// planIndex 0xFFFFFFFF computes only; any other value also commits the selected plan.
void CalcOeTable9935(uint32_t planIndex);     // chip id 8, IP versions other than 9 and 10
void CalcOeTable9935_v9(uint32_t planIndex);  // chip id 8, IP versions 9 and 10
void CalcOeTableId12Fix0(uint32_t planIndex, OeModeParams* params);
void CalcOeTableId12Fix1(uint32_t planIndex, OeModeParams* params);
void CalcOeTableId12Fix2(uint32_t planIndex, OeModeParams* params);

}  // namespace lp
