// The bit-plane order of the selected PWM-mode candidate.
#pragma once

#include "core/pwm_mode_record.h"

namespace lp {

// Fills m_nBitOrder, the bit shown in each sub-frame, from the selected candidate's
// PwmModeRecord copy; a null record changes nothing.
void BuildBitOrderTable(const PwmModeRecord* record);

}  // namespace lp
