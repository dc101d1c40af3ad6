// The pulse-width callbacks that the PWM mode tables point at, all with the callback
// contract of PwmPulseCallback (pwm_mode_record.h).
#pragma once

#include <cstdint>

#include "core/pwm_mode_record.h"

namespace lp {

// Standard pair and the members that differ from it in single steps (pwm_pulses.cpp).
int32_t CalcPwmPulses(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                      uint32_t* out, PwmModeRecord* record, int32_t* columnOrder);
// Shares the halving top group with CalcPwmPulsesQuomB but runs its low bits without an early
// stop. From gamma 4.0 on it hands over to CalcPwmPulsesHighGammaQuom.
int32_t CalcPwmPulsesQuom(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                          uint32_t* out, PwmModeRecord* record, int32_t* columnOrder);
// Takes gamma as given, with no high-gamma branch, and uses the normal low-bit and small-bit
// steps.
int32_t CalcPwmPulsesQuomB(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                           uint32_t* out, PwmModeRecord* record, int32_t* columnOrder);
// The Delta, Col0 and DeltaB members read no error terms, so ai stays 0 and the row time is plain
// rowUnits.
int32_t CalcPwmPulsesDelta(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                           uint32_t* out, PwmModeRecord* record, int32_t* columnOrder);
int32_t CalcPwmPulsesDeltaQuom(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra,
                               double gamma, uint32_t* out, PwmModeRecord* record,
                               int32_t* columnOrder);
int32_t CalcPwmPulsesCol0(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                          uint32_t* out, PwmModeRecord* record, int32_t* columnOrder);
int32_t CalcPwmPulsesCol0Quom(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                              uint32_t* out, PwmModeRecord* record, int32_t* columnOrder);
int32_t CalcPwmPulsesDeltaB(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                            uint32_t* out, PwmModeRecord* record, int32_t* columnOrder);
int32_t CalcPwmPulsesDeltaBQuom(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra,
                                double gamma, uint32_t* out, PwmModeRecord* record,
                                int32_t* columnOrder);

// Internal members of the standard family, reached from the callbacks above, the gamma-band
// dispatchers and the New16to16 preparation (which installs CalcPwmPulsesNew).
int32_t CalcPwmPulsesHighGamma(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra,
                               double gamma, uint32_t* out, PwmModeRecord* record,
                               int32_t* columnOrder);
// Expects a gamma already lowered by the caller, and scales bits 8 and 4 with it when they lie
// below the top group.
int32_t CalcPwmPulsesHighGammaQuom(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra,
                                   double gamma, uint32_t* out, PwmModeRecord* record,
                                   int32_t* columnOrder);
int32_t CalcPwmPulsesNew(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                         uint32_t* out, PwmModeRecord* record, int32_t* columnOrder);
int32_t CalcPwmPulsesNewHighGamma(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra,
                                  double gamma, uint32_t* out, PwmModeRecord* record,
                                  int32_t* columnOrder);

// Gamma-band dispatchers (pwm_pulses_bands.cpp).
int32_t SelectPwmPulses15(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                          uint32_t* out, PwmModeRecord* record, int32_t* columnOrder);
// A gamma of exactly 1.5 already goes to CalcPwmPulsesQuom. Gamma is passed on unchanged, so from
// 4.0 on that callee does the lowering.
int32_t SelectPwmPulses15Quom(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                              uint32_t* out, PwmModeRecord* record, int32_t* columnOrder);
int32_t SelectPwmPulses18(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                          uint32_t* out, PwmModeRecord* record, int32_t* columnOrder);
// Below 1.8 it shares CalcPwmPulsesTop3 with the normal dispatcher; only the upper band differs.
int32_t SelectPwmPulses18Quom(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                              uint32_t* out, PwmModeRecord* record, int32_t* columnOrder);
// From 4.0 on the high-gamma member gets gamma - 1, so 4.5 arrives as 3.5, whereas CalcPwmPulses
// would pass it 1.5.
int32_t SelectPwmPulsesBands(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                             uint32_t* out, PwmModeRecord* record, int32_t* columnOrder);
// Splits off 1.7 to 1.8 for CalcPwmPulsesTop4C and lowers gamma by 3 from 4.0 on, so 4.5 arrives
// as 1.5.
int32_t SelectPwmPulsesBandsQuom(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra,
                                 double gamma, uint32_t* out, PwmModeRecord* record,
                                 int32_t* columnOrder);

// Shaped variants that the gamma-band dispatchers reach (pwm_pulses_bands.cpp).
int32_t CalcPwmPulsesLowGamma(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                              uint32_t* out, PwmModeRecord* record, int32_t* columnOrder);
// When occurring bits remain below iStop, bits 0 to 3 get 2u, 3u, 2u and 4u, with u a sixth of the
// light of the bit above iStop. A light of 60 gives 20, 30, 20 and 40, unless the lower limit on u
// is above 10.
int32_t CalcPwmPulsesSmallBits(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra,
                               double gamma, uint32_t* out, PwmModeRecord* record,
                               int32_t* columnOrder);
// Starts from rowUnits without the error width, applies gamma to bit 8 below the top group and to
// u, and does not subtract ai from the top widths.
int32_t CalcPwmPulsesSmallBitsQuom(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra,
                                   double gamma, uint32_t* out, PwmModeRecord* record,
                                   int32_t* columnOrder);
int32_t CalcPwmPulsesTop4A(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                           uint32_t* out, PwmModeRecord* record, int32_t* columnOrder);
int32_t CalcPwmPulsesTop4B(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                           uint32_t* out, PwmModeRecord* record, int32_t* columnOrder);
// Four equal shares of X / 5, with only bit 12 scaled, by gamma - 0.7 but at least 1. K = 8 puts
// the weight of bit 15 at 65536 / 8 = 8192.
int32_t CalcPwmPulsesTop4C(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                           uint32_t* out, PwmModeRecord* record, int32_t* columnOrder);
// Fixes the top group at bits 13 to 15, each X / 4 plus pulseExtra. Bit 13 is also multiplied by
// gamma - 0.5, which has no effect up to gamma 1.5 because the factor is at least 1.
int32_t CalcPwmPulsesTop3(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                          uint32_t* out, PwmModeRecord* record, int32_t* columnOrder);

// Fixed-ratio and short-mode callbacks (pwm_pulses_ratio.cpp).
int32_t CalcPwmPulsesRatio10(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                             uint32_t* out, PwmModeRecord* record, int32_t* columnOrder);
int32_t CalcPwmPulsesRatio9(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                            uint32_t* out, PwmModeRecord* record, int32_t* columnOrder);
int32_t CalcPwmPulsesRatio8(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                            uint32_t* out, PwmModeRecord* record, int32_t* columnOrder);
int32_t CalcPwmPulsesShort(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                           uint32_t* out, PwmModeRecord* record, int32_t* columnOrder);

}  // namespace lp
