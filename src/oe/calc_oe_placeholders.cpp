// The OE calculators of chip ids 8 and 12 until they are built.
#include "oe/calc_oe_placeholders.h"

namespace lp {

// PLACEHOLDER: the chip-8 calculator is not built yet; computes and writes nothing.
void CalcOeTable9935(uint32_t /*planIndex*/) {}
// PLACEHOLDER: the chip-8 calculator is not built yet; computes and writes nothing.
void CalcOeTable9935_v9(uint32_t /*planIndex*/) {}
// PLACEHOLDER: the chip-12 calculator is not built yet; computes and writes nothing.
void CalcOeTableId12Fix0(uint32_t /*planIndex*/, OeModeParams* /*params*/) {}
// PLACEHOLDER: the chip-12 calculator is not built yet; computes and writes nothing.
void CalcOeTableId12Fix1(uint32_t /*planIndex*/, OeModeParams* /*params*/) {}
// PLACEHOLDER: the chip-12 calculator is not built yet; computes and writes nothing.
void CalcOeTableId12Fix2(uint32_t /*planIndex*/, OeModeParams* /*params*/) {}

}  // namespace lp
