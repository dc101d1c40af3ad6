// The two weight sets of a grey curve: A, the luminance of each low code bit alone, from
// nBitIndex; B, the luminance each low bit adds to the base code, made in place at nBaseIndex.
#pragma once

#include <cstdint>

#include "subframe/map16t16/map16t16_params.h"

namespace lp {

// Replaces curve[nBaseIndex + 1 .. + bits] by their excess over the base (0 when negative) and
// shifts them down one entry, so that B[b] = curve[nBaseIndex + b] for b < bits; entry
// nBaseIndex + bits keeps its excess.
void MakeWeightSetB(const Map16t16Params& p, double* curve, int32_t bits);

}  // namespace lp
