// Grey-step tables that the PWM mode records carry from their mode tables. The chip data gives
// no contents of its own for them, so they are chosen: table C of every row is GreySteps8 (the
// Quom builder always works with the 8-high-bit record, whose layout it has); table A is the
// table of the row's high-bit count (GreySteps8 from 9 up, where no table is built); tables B,
// D and E are absent, so the builders search every fine code and load no targets.
#pragma once

#include <cstdint>

#include "subframe/map16t16/grey_step_tables.h"

namespace lp {

// Table A for 6 high bits: the layout of that record (base 2048 at 25, base plus bits 0..10 at
// 26..36, window k x 2048).
extern const GreyStepTable kPwmSteps6;

// Table A by high-bit count 4..8.
constexpr const GreyStepTable* kPwmStepsAByHighBits[] = {&GreySteps4, &GreySteps5, &kPwmSteps6,
                                                         &GreySteps7, &GreySteps8};

constexpr const uint32_t* PwmStepsA(uint32_t highBits) {
  return highBits >= 4 && highBits <= 8 ? kPwmStepsAByHighBits[highBits - 4]->data()
                                        : GreySteps8.data();
}

constexpr const uint32_t* PwmStepsC() { return GreySteps8.data(); }

}  // namespace lp
