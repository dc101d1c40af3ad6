// Definitions of the sub-frame scheduling state.
#include "subframe/state.h"

namespace lp {

// ---- Field and slot schedules (field-mode and slot-mode records)

// ---- PWM-mode schedules

}  // namespace lp
