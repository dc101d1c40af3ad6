// Fixed-ratio and short-mode pulse-width callbacks.
#include "subframe/pwm/pwm_pulses.h"

namespace lp {

// PLACEHOLDER: writes nothing until the pulse-width computation is built.
int32_t CalcPwmPulsesRatio10(int32_t /*rowUnits*/, int32_t /*basePulse*/, int32_t /*pulseExtra*/,
                             double /*gamma*/, uint32_t* /*out*/, PwmModeRecord* /*record*/,
                             int32_t* /*columnOrder*/) {
  return 0;
}

// PLACEHOLDER: writes nothing until the pulse-width computation is built.
int32_t CalcPwmPulsesRatio9(int32_t /*rowUnits*/, int32_t /*basePulse*/, int32_t /*pulseExtra*/,
                            double /*gamma*/, uint32_t* /*out*/, PwmModeRecord* /*record*/,
                            int32_t* /*columnOrder*/) {
  return 0;
}

// PLACEHOLDER: writes nothing until the pulse-width computation is built.
int32_t CalcPwmPulsesRatio8(int32_t /*rowUnits*/, int32_t /*basePulse*/, int32_t /*pulseExtra*/,
                            double /*gamma*/, uint32_t* /*out*/, PwmModeRecord* /*record*/,
                            int32_t* /*columnOrder*/) {
  return 0;
}

// PLACEHOLDER: writes nothing until the pulse-width computation is built.
int32_t CalcPwmPulsesShort(int32_t /*rowUnits*/, int32_t /*basePulse*/, int32_t /*pulseExtra*/,
                           double /*gamma*/, uint32_t* /*out*/, PwmModeRecord* /*record*/,
                           int32_t* /*columnOrder*/) {
  return 0;
}

}  // namespace lp
