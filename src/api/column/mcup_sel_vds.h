// The MCup and SelVds settings of the column driver outputs, per colour.
#pragma once

#include <cstdint>

namespace lp {

uint32_t GetMCup(uint32_t* r, uint32_t* g, uint32_t* b);
uint32_t GetSelVds(uint32_t* r, uint32_t* g, uint32_t* b);

}  // namespace lp
