// The colour-gain coefficients of the 990X family, to which the 6619 reader forwards.
#pragma once

#include <cstdint>

namespace lp {

// Colour 0..2: its three 990X coefficients into e0, e1, e2; returns the status.
uint32_t GetError990X(int32_t colour, double* e0, double* e1, double* e2);

}  // namespace lp
