// The pre-current and the external resistances of the column drivers, per colour.
#pragma once

#include <cstdint>

namespace lp {

uint32_t GetPreCurrent(uint32_t* red, uint32_t* green, uint32_t* blue);
uint32_t GetResistance(uint32_t* red, uint32_t* green, uint32_t* blue);

}  // namespace lp
