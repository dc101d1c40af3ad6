// The indexed current and voltage fields of the 990X chips 14 and 32, which Set9832VC and
// Get9832VC hand over to.
#pragma once

#include <cstdint>

namespace lp {

uint32_t Set9832VC900x(uint32_t index, uint32_t a, uint32_t b, uint32_t c);
uint32_t Get9832VC900x(uint32_t index, uint32_t* a, uint32_t* b, uint32_t* c);

}  // namespace lp
