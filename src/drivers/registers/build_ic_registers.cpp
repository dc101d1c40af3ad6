// The column-driver register block of the selected chip.
#include "drivers/registers/build_ic_registers.h"

namespace lp {

// PLACEHOLDER: the register builders are not built yet; writes nothing.
uint32_t BuildIcRegisters() { return 0; }

}  // namespace lp
