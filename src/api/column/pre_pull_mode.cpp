// The pre-pull mode of the selected chip.
#include "api/column/pre_pull_mode.h"

namespace lp {

// PLACEHOLDER: the pre-pull mode is not built yet; writes nothing.
void SetPrePullMode(uint32_t /*v*/) {}

}  // namespace lp
