// The gamma weights of the 9935 (chip id 8) on its weighted path: the grey target curve and its
// integer steps, the R0 width of every sub-frame, the OE table through the segment split, the
// weight of every entry and the share of 512 level units of each entry.
#pragma once

#include <cstdint>

#include "engines/oe_calc_state.h"
#include "engines/oe_gamma_tables.h"

namespace lp {

// fieldflag 0 for sub-frame 0 and 1 for sub-frames 1..63, in all three copies; null: nothing.
void InitFieldFlags9935(OeCalcState* state);

// The builders read the parameter fields of state; curveFromFile / r0FromFile non-zero keep
// gammaCurve / r0 as the data files left them. Null records or a sub-frame count outside 1..64
// leave everything alone.
// R0 entries from the grey steps: a step above r0Threshold becomes an R0 entry of its own
// (fieldflag 1), otherwise four minimum steps whenever the steps pass the R0 total.
void CalcGammaWeights9935(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                          int32_t r0FromFile);
// The IP-camera form: widths floored at minwidth, R0 entries the grey steps themselves.
void CalcGammaWeights9935Ip(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                            int32_t r0FromFile);

}  // namespace lp
