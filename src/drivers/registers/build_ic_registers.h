// The column-driver register block of the selected chip.
#pragma once

#include <cstdint>

namespace lp {

// Writes the column-driver register block of usMain (from ICREGADDR) for the selected chip and
// IP version. Returns 0.
uint32_t BuildIcRegisters();

}  // namespace lp
