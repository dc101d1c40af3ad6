// Grey-step tables carried by the PWM mode records.
#include "subframe/pwm/pwm_grey_steps.h"

namespace lp {

// PLACEHOLDER: the contents come with the 16-to-16 preparation; until then the tables hold
// zeros in the sizes the records give, so every reader stays inside them.
const uint32_t kPwmStepsA[kPwmStepCodeEntries] = {};
const uint32_t kPwmStepsC[kPwmStepCodeEntries] = {};
const uint32_t kPwmStepsBLowGamma[kPwmStepsBEntries] = {};
const uint32_t kPwmStepsBBands[kPwmStepsBEntries] = {};
const uint32_t kPwmStepsB2Top3[kPwmStepsB2BandsTop3] = {};
const uint32_t kPwmStepsB2Top4[kPwmStepsB2BandsTop4] = {};
const uint32_t kPwmStepsD[kPwmStepTargetEntries] = {};
const uint32_t kPwmStepsE[kPwmStepTargetEntries] = {};

}  // namespace lp
