// Timing and scan parameters owned by the timing interface.
#pragma once

#include <cstdint>

namespace lp {

// Row-decoder (scan chip) type.
extern uint32_t m_n9739Mode;

}  // namespace lp
