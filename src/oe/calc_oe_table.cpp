// The entry of the OE table calculation of the older column drivers.
#include "oe/calc_oe_table.h"

namespace lp {

// PLACEHOLDER: the OE table calculation is not built yet; computes and writes nothing.
uint32_t CalcOeTable6619(int32_t /*planIndex*/, uint32_t* /*slotCopy*/, uint32_t* /*out1*/,
                         uint32_t* /*out2*/, uint16_t* /*out3*/, uint32_t* /*out4*/) {
  return 0;
}

}  // namespace lp
