// State of the 990X chip family that the 6619 chip selection touches.
#pragma once

#include <cstdint>

namespace lp {

// Alias flags of the 990X family: 34 (9025), 35 (9001B), 38 (9026).
extern uint32_t m_n9025;
extern uint32_t m_n9001b;
extern uint32_t m_n9026;

}  // namespace lp
