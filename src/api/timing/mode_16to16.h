// The 16-to-16 mode: the internal setter the timing code calls.
#pragma once

#include <cstdint>

namespace lp {

// Stores the 16-to-16 mode of the selected chip and writes its IP-block bits; returns a status.
uint32_t Set16to16ModeInternal(int32_t mode);

}  // namespace lp
