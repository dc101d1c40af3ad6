// The power-down enable of the column drivers.
#pragma once

#include <cstdint>

namespace lp {

uint32_t GetLowPower(uint32_t* v);

}  // namespace lp
