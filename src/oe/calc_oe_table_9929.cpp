// The OE calculator of the 9929 group until it is built.
#include "oe/calc_oe_table_9929.h"

namespace lp {

// PLACEHOLDER: the 9929-group calculator is not built yet; computes and writes nothing.
void oe_16t16_calc_for_9929_9926_9961_9930(int32_t /*planIndex*/, uint32_t* /*slotCopy*/,
                                           uint32_t* /*slotCount*/, uint32_t* /*out3*/,
                                           uint16_t* /*out4*/, uint32_t* /*out5*/) {}

}  // namespace lp
