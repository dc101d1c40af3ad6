// The OE calculators of chip id 12, one per fix mode.
#pragma once

#include <cstdint>

#include "engines/oe_mode_params.h"

namespace lp {

// planIndex 0xFFFFFFFF computes only; any other value also commits the selected plan. The
// engines follow m_nDeltaMode (fix modes 1 and 2 also read it from "usepuredelta.dat").
void CalcOeTableId12Fix0(uint32_t planIndex, OeModeParams* params);
void CalcOeTableId12Fix1(uint32_t planIndex, OeModeParams* params);
// Also writes the mode-parameter table "jx9935bmodefilter.txt".
void CalcOeTableId12Fix2(uint32_t planIndex, OeModeParams* params);

}  // namespace lp
