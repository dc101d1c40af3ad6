// Pulse-width callbacks of the standard pair and of the members that differ from it in
// single steps.
#include "subframe/pwm/pwm_pulses.h"

namespace lp {

// PLACEHOLDER: writes nothing until the pulse-width computation is built.
int32_t CalcPwmPulses(int32_t /*rowUnits*/, int32_t /*basePulse*/, int32_t /*pulseExtra*/,
                      double /*gamma*/, uint32_t* /*out*/, PwmModeRecord* /*record*/,
                      int32_t* /*columnOrder*/) {
  return 0;
}

// PLACEHOLDER: writes nothing until the pulse-width computation is built.
int32_t CalcPwmPulsesQuom(int32_t /*rowUnits*/, int32_t /*basePulse*/, int32_t /*pulseExtra*/,
                          double /*gamma*/, uint32_t* /*out*/, PwmModeRecord* /*record*/,
                          int32_t* /*columnOrder*/) {
  return 0;
}

// PLACEHOLDER: writes nothing until the pulse-width computation is built.
int32_t CalcPwmPulsesQuomB(int32_t /*rowUnits*/, int32_t /*basePulse*/, int32_t /*pulseExtra*/,
                           double /*gamma*/, uint32_t* /*out*/, PwmModeRecord* /*record*/,
                           int32_t* /*columnOrder*/) {
  return 0;
}

// PLACEHOLDER: writes nothing until the pulse-width computation is built.
int32_t CalcPwmPulsesDelta(int32_t /*rowUnits*/, int32_t /*basePulse*/, int32_t /*pulseExtra*/,
                           double /*gamma*/, uint32_t* /*out*/, PwmModeRecord* /*record*/,
                           int32_t* /*columnOrder*/) {
  return 0;
}

// PLACEHOLDER: writes nothing until the pulse-width computation is built.
int32_t CalcPwmPulsesDeltaQuom(int32_t /*rowUnits*/, int32_t /*basePulse*/, int32_t /*pulseExtra*/,
                               double /*gamma*/, uint32_t* /*out*/, PwmModeRecord* /*record*/,
                               int32_t* /*columnOrder*/) {
  return 0;
}

// PLACEHOLDER: writes nothing until the pulse-width computation is built.
int32_t CalcPwmPulsesCol0(int32_t /*rowUnits*/, int32_t /*basePulse*/, int32_t /*pulseExtra*/,
                          double /*gamma*/, uint32_t* /*out*/, PwmModeRecord* /*record*/,
                          int32_t* /*columnOrder*/) {
  return 0;
}

// PLACEHOLDER: writes nothing until the pulse-width computation is built.
int32_t CalcPwmPulsesCol0Quom(int32_t /*rowUnits*/, int32_t /*basePulse*/, int32_t /*pulseExtra*/,
                              double /*gamma*/, uint32_t* /*out*/, PwmModeRecord* /*record*/,
                              int32_t* /*columnOrder*/) {
  return 0;
}

// PLACEHOLDER: writes nothing until the pulse-width computation is built.
int32_t CalcPwmPulsesDeltaB(int32_t /*rowUnits*/, int32_t /*basePulse*/, int32_t /*pulseExtra*/,
                            double /*gamma*/, uint32_t* /*out*/, PwmModeRecord* /*record*/,
                            int32_t* /*columnOrder*/) {
  return 0;
}

// PLACEHOLDER: writes nothing until the pulse-width computation is built.
int32_t CalcPwmPulsesDeltaBQuom(int32_t /*rowUnits*/, int32_t /*basePulse*/, int32_t /*pulseExtra*/,
                                double /*gamma*/, uint32_t* /*out*/, PwmModeRecord* /*record*/,
                                int32_t* /*columnOrder*/) {
  return 0;
}

}  // namespace lp
