// The summary of a 9935-family candidate (chip ids 8, 12, 17) in m_DefaultPara.
#pragma once

#include "core/refresh_rate_para.h"

namespace lp {

// The family fields of a 9935-family candidate into d.
void Copy9935(const RefreshRatePara& c, DefaultPara& d);

// The summary of a 9935-family candidate into m_DefaultPara, as SetDefaultValue takes it.
void CopyDefaultPara9935(const RefreshRatePara& c);

}  // namespace lp
