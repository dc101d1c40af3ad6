// The alternative Quom pulse callbacks that the New16to16 preparation installs below fix
// value 4.0: modes 181 and 180 (halving high bits) and modes 171 and 177 (fixed ratios).
#pragma once

#include <cstdint>

#include "core/pwm_mode_record.h"

namespace lp {

// Callback contract of PwmPulseCallback: rowUnits is the frame length, basePulse the minimum
// pulse, pulseExtra the width added to each high-bit slot, gamma the fix value that scales the
// low bits. Fill the three colour slices alike from red's error terms and return 0.
int32_t CalcSlotPulsesMode181(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                              uint32_t* out, PwmModeRecord* record, int32_t* columnOrder);
int32_t CalcSlotPulsesMode180(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                              uint32_t* out, PwmModeRecord* record, int32_t* columnOrder);
int32_t CalcSlotPulsesMode171(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra, double gamma,
                              uint32_t* out, PwmModeRecord* record, int32_t* columnOrder);

}  // namespace lp
