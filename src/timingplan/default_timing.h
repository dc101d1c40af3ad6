// Selection of the default refresh candidate and its timing summary.
#pragma once

namespace lp {

// Chooses m_nDefaultIndex by the chip family's rule and copies the candidate's summary into
// m_DefaultPara; chip id 6 also switches the 9930 mode, chip ids 4 and 10 the 3D delay.
void SetDefaultValue();

}  // namespace lp
