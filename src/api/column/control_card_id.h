// Re-applying the control-card type to the registers.
#pragma once

#include <cstdint>

namespace lp {

// Stores the control-card type and writes its register bits; 0, 5 or 7.
uint32_t SetControlCardID(int32_t type);

}  // namespace lp
