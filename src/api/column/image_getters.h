// Getters of the column-driver interface that reload their values from the loaded image.
#pragma once

#include <cstdint>

namespace lp {

uint32_t GetSunPara(uint32_t* sunSwitch, double* value);
uint32_t GetFirstLine9929(uint32_t* r, uint32_t* g, uint32_t* b);

}  // namespace lp
