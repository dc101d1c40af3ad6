// The add-bright mode of the 9931.
#include "api/column/add_bright_mode_9931.h"

namespace lp {

// PLACEHOLDER: the add-bright setter is not built yet; stores and writes nothing.
uint32_t Set9931AddBrightMode(uint32_t /*mode*/) { return 0; }

}  // namespace lp
