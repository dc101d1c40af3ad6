// The 9930 mode of chip id 6 (image word 981 bits 4..5 and its driver-block fields).
#pragma once

#include <cstdint>

#include "ledparam/column.h"

namespace lp {

// Set9930Mode for the library's own calls (the default-timing selection, the high-bits
// setters): the same writes, and the change flag is left as it is.
uint32_t Set9930ModeInternal(uint32_t mode);

}  // namespace lp
