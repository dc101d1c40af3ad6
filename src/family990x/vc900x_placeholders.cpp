// The 990X chips' indexed current and voltage fields, not built yet.
#include "family990x/vc900x_placeholders.h"

#include "ledparam/export.h"

namespace lp {

// PLACEHOLDER: the 990X VC registers are not built yet; no 990X image loads, so 5.
uint32_t Set9832VC900x(uint32_t, uint32_t, uint32_t, uint32_t) { return LP_NOT_LOADED; }

// PLACEHOLDER: the 990X VC registers are not built yet; writes nothing.
uint32_t Get9832VC900x(uint32_t, uint32_t*, uint32_t*, uint32_t*) { return LP_NOT_LOADED; }

}  // namespace lp
