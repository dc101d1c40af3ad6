// The pre-pull mode of the selected chip.
#pragma once

#include <cstdint>

namespace lp {

// Switches the pre-pull mode (0 off, 1 on; chip ids 7, 9, 11: the red pre-pull value, non-zero
// for on) and writes its register fields.
void SetPrePullMode(uint32_t v);

}  // namespace lp
