// The IC chain table of chips 16 and 26: one 6-bit code per driver IC of the cascade.
#pragma once

#include <cstdint>

namespace lp {

// Writes the table from word 237 of usMain0x for a pre-pull value (never past word 1023);
// nothing when the image has no ICs per line.
void BuildIcChainTable990X(uint32_t prePull);

}  // namespace lp
