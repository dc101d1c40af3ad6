// Getters of the column-driver interface that reload their values from the loaded image.
#pragma once

#include <cstdint>

namespace lp {

uint32_t GetSunPara(uint32_t* sunSwitch, double* value);

}  // namespace lp
