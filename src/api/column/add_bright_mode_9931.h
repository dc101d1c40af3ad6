// The add-bright mode 0..15 of the 9931 (image word 1003 bits 7..10) and its register pattern.
#pragma once

#include <cstdint>

namespace lp {

// Stores the mode and writes its register fields (row-decoder types 6, 7, 8, 21 and 22).
// Returns the status.
uint32_t Set9931AddBrightMode(uint32_t mode);

}  // namespace lp
