// Gamma-band dispatchers of the hand-shaped PWM modes.
#include "subframe/pwm/pwm_pulses.h"

namespace lp {

// PLACEHOLDER: writes nothing until the pulse-width computation is built.
int32_t SelectPwmPulses15(int32_t /*rowUnits*/, int32_t /*basePulse*/, int32_t /*pulseExtra*/,
                          double /*gamma*/, uint32_t* /*out*/, PwmModeRecord* /*record*/,
                          int32_t* /*columnOrder*/) {
  return 0;
}

// PLACEHOLDER: writes nothing until the pulse-width computation is built.
int32_t SelectPwmPulses15Quom(int32_t /*rowUnits*/, int32_t /*basePulse*/, int32_t /*pulseExtra*/,
                              double /*gamma*/, uint32_t* /*out*/, PwmModeRecord* /*record*/,
                              int32_t* /*columnOrder*/) {
  return 0;
}

// PLACEHOLDER: writes nothing until the pulse-width computation is built.
int32_t SelectPwmPulses18(int32_t /*rowUnits*/, int32_t /*basePulse*/, int32_t /*pulseExtra*/,
                          double /*gamma*/, uint32_t* /*out*/, PwmModeRecord* /*record*/,
                          int32_t* /*columnOrder*/) {
  return 0;
}

// PLACEHOLDER: writes nothing until the pulse-width computation is built.
int32_t SelectPwmPulses18Quom(int32_t /*rowUnits*/, int32_t /*basePulse*/, int32_t /*pulseExtra*/,
                              double /*gamma*/, uint32_t* /*out*/, PwmModeRecord* /*record*/,
                              int32_t* /*columnOrder*/) {
  return 0;
}

// PLACEHOLDER: writes nothing until the pulse-width computation is built.
int32_t SelectPwmPulsesBands(int32_t /*rowUnits*/, int32_t /*basePulse*/, int32_t /*pulseExtra*/,
                             double /*gamma*/, uint32_t* /*out*/, PwmModeRecord* /*record*/,
                             int32_t* /*columnOrder*/) {
  return 0;
}

// PLACEHOLDER: writes nothing until the pulse-width computation is built.
int32_t SelectPwmPulsesBandsQuom(int32_t /*rowUnits*/, int32_t /*basePulse*/, int32_t /*pulseExtra*/,
                                 double /*gamma*/, uint32_t* /*out*/, PwmModeRecord* /*record*/,
                                 int32_t* /*columnOrder*/) {
  return 0;
}

}  // namespace lp
