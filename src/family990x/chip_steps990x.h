// The per-chip steps of the 990X buffer generation: each runs the chip's engine and writes its
// results and fixed values into the chip's register words of usMain0x.
#pragma once

#include <cstdint>

namespace lp {

// Chip 14.
void Steps9001();
void Steps9025();
void Steps9001B();
// Chip 32.
void Steps9001H();
void Steps9026();
// Chips 15, 16 and 26.
void Steps15();
void Steps16();
void Steps26();

}  // namespace lp
