// The Shut level 0..31 of the older column drivers, per colour.
#pragma once

#include <cstdint>

namespace lp {

uint32_t GetShut(uint32_t* r, uint32_t* g, uint32_t* b);

}  // namespace lp
