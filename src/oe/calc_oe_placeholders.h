// The OE calculators of chip ids 8 and 12, as the dispatcher calls them.
#pragma once

#include <cstdint>

#include "engines/oe_mode_params.h"
#include "oe/calc_oe_table_id12.h"

namespace lp {

// planIndex 0xFFFFFFFF computes only; any other value also commits the selected plan.
void CalcOeTable9935(uint32_t planIndex);     // chip id 8, IP versions other than 9 and 10
void CalcOeTable9935_v9(uint32_t planIndex);  // chip id 8, IP versions 9 and 10

}  // namespace lp
