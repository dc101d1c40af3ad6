// The colour-gain handler and reader of chips 7, 9 and 11, until the gain setter lands.
#pragma once

#include <cstdint>

namespace lp {

uint32_t SetErrorId7(uint32_t first, uint32_t colour, double a, double b, double c, double gain);
uint32_t GetErrorId7(uint32_t colour, double* a, double* b, double* c, double* gain);

}  // namespace lp
