// The generation step of the 9937 (chip id 24).
#include "drivers/oe/build_clock_oe_9937.h"

namespace lp {

// PLACEHOLDER: the 9937 step is not built yet; computes and writes nothing.
void BuildClockOe9937() {}

}  // namespace lp
