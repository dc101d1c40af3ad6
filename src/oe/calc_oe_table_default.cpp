// The OE calculator until it is built.
#include "oe/calc_oe_table_default.h"

namespace lp {

// PLACEHOLDER: not built yet; computes and writes nothing.
void CalcOeTableDefault(int32_t /*planIndex*/, uint32_t* /*slotCopy*/, uint32_t* /*slotCount*/,
         uint32_t* /*out3*/, uint16_t* /*out4*/, uint32_t* /*out5*/) {}

}  // namespace lp
