// Sub-frame scheduling state shared with the timing plan and the OE calculation.
#pragma once

#include <cstdint>

namespace lp {

// ---- Field and slot schedules (field-mode and slot-mode records)

// ---- PWM-mode schedules

}  // namespace lp
