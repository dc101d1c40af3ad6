// The write step of the row-OE setting, which the OE level setters run after a level change.
#include <cstdint>

#include "ledparam/export.h"

namespace lp {

// PLACEHOLDER: the row-OE setting is not built yet; writes nothing.
uint32_t ApplyRowOEPara(uint32_t /*enable*/, uint32_t /*value*/) { return LP_OK; }

}  // namespace lp
