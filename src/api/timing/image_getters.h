// Getters of the timing interface that reload their values from the loaded image.
#pragma once

#include <cstdint>

namespace lp {

uint32_t Get65535Align(uint32_t* flag);

}  // namespace lp
