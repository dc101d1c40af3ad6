// Getters of the column-driver interface that reload their values from the loaded image.
#pragma once

#include <cstdint>

namespace lp {

uint32_t Get9930SetValue(uint32_t* red, uint32_t* green, uint32_t* blue);

}  // namespace lp
