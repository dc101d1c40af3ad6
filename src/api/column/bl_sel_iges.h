// The BlSel and Iges settings of the older column drivers, per colour.
#pragma once

#include <cstdint>

namespace lp {

uint32_t GetBlSel(uint32_t* r, uint32_t* g, uint32_t* b);
uint32_t GetIges(uint32_t* r, uint32_t* g, uint32_t* b);

}  // namespace lp
