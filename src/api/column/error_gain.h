// The colour-gain reader and writer: a colour's three correction coefficients and its gain,
// by chip.
#pragma once

#include <cstdint>

#include "ledparam/column.h"

namespace lp {

// The gain writer of chip ids 7 and 11 (SetError's handler, without its load test): 6 for a
// colour other than 0..2 or a gain outside the OE low level .. 63; the first argument is not
// used. It writes the gain entries even when a, c and the gain are unchanged, so that a new
// first line reaches them; bUnchangedSinceLoad is cleared only when a value differs.
uint32_t SetErrorId7(uint32_t reserved, uint32_t colour, double a, double b, double c, double gain);
// The gain reader of chip ids 7, 9 and 11 (GetError's reader, without its load test): 6 for a
// null pointer; a colour other than 0..2 writes nothing.
uint32_t GetErrorId7(uint32_t colour, double* a, double* b, double* c, double* gain);

}  // namespace lp
