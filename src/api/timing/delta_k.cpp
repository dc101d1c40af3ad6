// The deltaK factor of the timing plan.
#include "api/timing/delta_k.h"

namespace lp {

// PLACEHOLDER: the deltaK setter is not built yet; changes nothing.
uint32_t SetDeltaK(double /*value*/) { return 0; }

}  // namespace lp
