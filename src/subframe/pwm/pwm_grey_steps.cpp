// The chosen table A of the 6-high-bit PWM modes.
#include "subframe/pwm/pwm_grey_steps.h"

namespace lp {

constexpr GreyStepTable kPwmSteps6 = LayGreySteps(2048, 25, 11, {{32, 0, 2048, 1}});

}  // namespace lp
