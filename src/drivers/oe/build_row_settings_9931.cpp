// The row settings of the 9931 (chip id 20).
#include "drivers/oe/build_row_settings_9931.h"

namespace lp {

// PLACEHOLDER: the row settings are not built yet; writes nothing.
void BuildRowSettings9931() {}

}  // namespace lp
