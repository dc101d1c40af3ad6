// Grey curves: the luminance (or, after a window load, the target level) of each entry of a
// grey-step table, f64[256] per colour, normalised so that entry 255 holds exactly 65535.0.
#pragma once

#include <cstdint>

#include "core/pwm_mode_record.h"
#include "subframe/map16t16/map16t16_params.h"

namespace lp {

// Window loads of LoadGreyStepCurve: none, the codes of pStepsA, the targets of pStepsD, the
// codes of pStepsC, the targets of pStepsE.
enum GreyWindowLoad : int32_t {
  kWindowNone = 0,
  kWindowStepsA = 1,
  kWindowTargetsD = 2,
  kWindowStepsC = 3,
  kWindowTargetsE = 4,
};

// Scales the curve so that its first lit and its last window step add up to 65535, unless
// entry 255 already marks it as normalised (65535.0 or more).
void NormaliseGreyCurve(const Map16t16Params* params, double* curve);

// Scales entries 0 .. count-1 (at most 256) the same way unless entry 255 is exactly 65535.0,
// loads the window by mode and marks entry 255.
void LoadGreyStepCurve(const PwmModeRecord* rec, const Map16t16Params* params, double* curve,
                       int32_t count, int32_t mode);
void LoadGreyStepCurveDefault(const PwmModeRecord* rec, const Map16t16Params* params, double* curve,
                              int32_t count);
// Quom mode: by fix-value band, the window codes or targets of the Quom tables.
void LoadGreyStepCurveByGamma(const PwmModeRecord* rec, const Map16t16Params* params, double* curve,
                              int32_t count, double dFixValue);
// Normal mode: by fix-value band, the window codes or targets of the normal tables.
void LoadGreyStepCurveNormal(const PwmModeRecord* rec, const Map16t16Params* params, double* curve,
                             int32_t count, double dFixValue);

// curve[i] = the summed bit weights of the set bits of pStepsC[i]; entry 255 is marked in any case.
void FillCurveFromBitLuminance(const PwmModeRecord* rec, double* curve);

}  // namespace lp
