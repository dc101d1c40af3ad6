// Selection of a PWM mode record's grey-step tables, target lists and fine-code lists by mode
// id and fix value, for the normal, Quom and New16to16 paths of the 16-to-16 calculation.
#pragma once

#include "core/pwm_mode_record.h"

namespace lp {

// Quom mode: pStepsC and pStepsE by fix-value band.
void SelectGreyStepsQuom(PwmModeRecord* rec, double dFixValue);

// Quom mode with New16to16: rebuilds m_nHighGammaGreySteps, then points pStepsC at it (fix value
// 4.0 and more, fine lists and targets cleared) or at GreySteps7 with the mode's fine list.
void SelectGreyStepsNew(PwmModeRecord* rec, double dFixValue);

// Normal mode: pStepsA and pStepsD.
void SelectGreyStepsNormal(PwmModeRecord* rec, double dFixValue);

// m_nHighGammaGreySteps = GreySteps7; for a record (not mode 209) at fix value 4.0 and more,
// its window becomes a thermometer code over the record's pulses per row (4 to 7).
void BuildHighGammaGreySteps(const PwmModeRecord* rec, double dFixValue);

}  // namespace lp
