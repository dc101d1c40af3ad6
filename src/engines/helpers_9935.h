// Helpers shared by the 9935-family engines and OE calculators (chip ids 8, 12 and 17): the
// bit-reversed sub-frame order, the filled 6-bit level map, the readers of the optional
// grey-scale data files "jx9935gamma.dat" and "jx9935r0oe.dat" and the gamma curve's powers.
#pragma once

#include <cstdint>
#include <cstdio>

#include "engines/oe_calc_state.h"

namespace lp {

// rowOrderRaw[i] = the 6-bit reversal of i (64 entries); rowOrder[0..n-1] = the rank of that
// reversal among the reversals of 0..n-1 (entries from n on are left alone). n is clamped
// into 0..64; null arrays are left alone.
void BuildRowOrder9935(uint8_t* rowOrderRaw, uint8_t* rowOrder, int32_t n);

// map[0..k-1] = the k levels 0..63 whose 6-bit reversal is below n, ascending, and the rest of
// the 64 entries repeat the last kept level (0 when none); rankOf[L] = the kept levels below L.
void BuildLevelMapFilled(uint8_t* map, uint8_t* rankOf, int32_t n);

// Read 256 (gamma) or 64 (first-entry widths) "%lf" values from an open stream into gammaCurve
// or r0 of state (r0 truncated toward zero). From the first value that does not read on, the
// remaining entries repeat the last value read (0.0 when none). Return 1, or 0 without
// reading when stream or state is null.
int32_t ReadGammaFile9935(std::FILE* stream, OeCalcState* state);
int32_t ReadR0OeFile9935(std::FILE* stream, OeCalcState* state);

// Entry i (1..255; entry 0 is 0) is platform::Pow((i + start) / (start + 255.0), gamma), the
// shape of the computed gamma curve. The entries of the last 32 starts and gammas asked for are
// kept, so that the blanking solver's passes, which ask for the same ones again, compute them
// once; the pointer holds until the next call.
const double* GammaCurvePowers(int64_t start, double gamma);

}  // namespace lp
