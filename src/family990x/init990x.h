// Initialisation of the 990X family.
#pragma once

#include <cstdint>

namespace lp {

// Selects a 990X chip (the id as the host requested it); returns 0.
uint32_t iniDLL990X(uint32_t id);
// Ends the use of the 990X chip; returns 0.
uint32_t uniniDLL990X(uint32_t id);

}  // namespace lp
