// Selection of the default refresh candidate and its timing summary, and the bit-plane order
// of the selected PWM-mode candidate.
#pragma once

#include "core/pwm_mode_record.h"

namespace lp {

// Chooses m_nDefaultIndex by the chip family's rule and copies the candidate's summary into
// m_DefaultPara; chip id 6 also switches the 9930 mode, chip ids 4 and 10 the 3D delay.
void SetDefaultValue();

// The summary of a 9935-family candidate (chip ids 8, 12, 17) into m_DefaultPara, as
// SetDefaultValue takes it.
struct RefreshRatePara;
void CopyDefaultPara9935(const RefreshRatePara& c);

// Fills m_nBitOrder, the bit shown in each sub-frame, from the selected candidate's
// PwmModeRecord copy; a null record changes nothing.
void BuildBitOrderTable(const PwmModeRecord* record);

}  // namespace lp
