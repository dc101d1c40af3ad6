// The gamma weights of the 9936 (chip id 17): the grey target curve and its step widths, the
// head entries of every sub-frame, the OE table through the segment split, the weight of every
// entry and the share of 512 level units of each entry.
#pragma once

#include <cstdint>

#include "engines/oe_calc_state.h"
#include "engines/oe_gamma_tables.h"

namespace lp {

// Each builder reads the parameter fields of state, fills m_SegSplitParams9936 and runs its
// splitter. curveFromFile / r0FromFile are 1 when gammaCurve / r0 came from the data files.
// Null records, a sub-frame count outside 1..64 or nsub x oelen below 1 leave everything alone.
void CalcGammaWeights9936Fix2Mode0(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                                   int32_t r0FromFile, int32_t fixvalue);
void CalcGammaWeights9936Fix1Mode0(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                                   int32_t r0FromFile, int32_t fixvalue);
void CalcGammaWeights9936Fix0(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                              int32_t r0FromFile, int32_t fixvalue);
void CalcGammaWeights9936Fix2Mode2(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                                   int32_t r0FromFile, int32_t fixvalue);
void CalcGammaWeights9936Fix1Mode2(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                                   int32_t r0FromFile, int32_t fixvalue);

// The share of 512 level units of each entry k < realnt from colWeight: rounded (at least 1
// when minimumOne), then the difference to 512 corrected one unit at a time from entry
// realnt - 1 down to entry 2 and round again.
void ShareLevelUnits9936(OeCalcState& s, int32_t realnt, bool minimumOne);
void CorrectLevelUnits9936(int32_t* units, int32_t realnt, int64_t d);

}  // namespace lp
