// The OE calculators of chip id 8 until they are built.
#include "oe/calc_oe_placeholders.h"

namespace lp {

// PLACEHOLDER: the chip-8 calculator is not built yet; computes and writes nothing.
void CalcOeTable9935(uint32_t /*planIndex*/) {}
// PLACEHOLDER: the chip-8 calculator is not built yet; computes and writes nothing.
void CalcOeTable9935_v9(uint32_t /*planIndex*/) {}

}  // namespace lp
