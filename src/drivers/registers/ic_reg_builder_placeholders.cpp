// Register builders of the chips whose driver block is not built yet.
#include "drivers/registers/ic_reg_builders.h"

namespace lp {

// PLACEHOLDER: writes no driver registers yet.
void BuildIcRegs9931() {}

}  // namespace lp
