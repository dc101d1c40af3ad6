// The summary of a 9935-family candidate in m_DefaultPara.
#include "core/default_para_9935.h"

#include "core/timing_state.h"

namespace lp {

// Sets only these four members of d; the rate and grey-level members are left to the caller.
void Copy9935(const RefreshRatePara& c, DefaultPara& d) {
  d.nShiftBits = c.Mode9935.nBitCount;
  d.nSubFrames = c.Mode9935.nSubFrames;
  d.nFamilyB = c.Mode9935.nParamD;
  // Constant rather than taken from c, so no value of an earlier summary remains.
  d.nModeVariant = 0;
}

// Overwrites m_DefaultPara in place without clearing it, so a member set neither here nor in
// Copy9935 keeps its old value.
void CopyDefaultPara9935(const RefreshRatePara& c) {
  m_DefaultPara.nRefreshRateHi = c.nRefreshRateHi;
  m_DefaultPara.nRefreshRateLo = c.nRefreshRateLo;
  m_DefaultPara.nGreyLevels = c.nGreyLevels;
  m_DefaultPara.nUsePercent = c.nUsePercent;
  m_DefaultPara.nRepeatNum = c.nRepeatNum;
  m_DefaultPara.nLineClocks = c.nLineClocks;
  Copy9935(c, m_DefaultPara);
}

}  // namespace lp
