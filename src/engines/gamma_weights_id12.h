// The gamma weights of chip id 12: the grey curve and its step widths, the first entries of
// every sub-frame, the OE table through the segment split, the weight of every entry with its
// latch mark, and the share of 512 field units of each entry column.
#pragma once

#include <cstdint>

#include "engines/oe_calc_state.h"
#include "engines/oe_gamma_tables.h"

namespace lp {

// Each builder reads the parameter area of state and writes the curve, the split and the
// weights into state and the head, oetable and gammalevel into tables. curveFromFile /
// r0FromFile are 1 when gammaCurve / r0 came from the data files; fixValue is the truncated fix
// value. Null records or a sub-frame count outside 1..64 leave everything alone.
void CalcGammaWeightsId12Fix0(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                              int32_t r0FromFile, int32_t fixValue);
void CalcGammaWeightsId12Fix1Mode0(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                                   int32_t r0FromFile, int32_t fixValue);
void CalcGammaWeightsId12Fix1Mode1(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                                   int32_t r0FromFile, int32_t fixValue);
void CalcGammaWeightsId12Fix1Mode2(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                                   int32_t r0FromFile, int32_t fixValue);
void CalcGammaWeightsId12Fix1Mode3(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                                   int32_t r0FromFile, int32_t fixValue);
void CalcGammaWeightsId12Fix2Mode0(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                                   int32_t r0FromFile, int32_t fixValue);
void CalcGammaWeightsId12Fix2Mode1(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                                   int32_t r0FromFile, int32_t fixValue);
void CalcGammaWeightsId12Fix2Mode2(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                                   int32_t r0FromFile, int32_t fixValue);

}  // namespace lp
