// The refresh-rate candidate record, the timing summary of a candidate and the input record
// of the list planner.
#pragma once

#include <cstdint>

#include "core/mode_record_9931.h"
#include "core/mode_table_9935.h"
#include "core/mode_table_9937.h"
#include "core/oe_mode_desc.h"
#include "core/pwm_mode_record.h"
#include "core/slot_records.h"

namespace lp {

// One refresh-rate candidate. The mode slots are copies of table rows, so a candidate stays
// valid whatever is read from the tables later.
struct RefreshRatePara {
  uint32_t nRefreshRateHi;  // refresh rate shown to the host, Hz
  uint32_t nRefreshRateLo;  // field frequency x repeat count
  double dRateSlack;        // generic chips: unrounded rate / nRefreshRateLo x m_dDeltaK
  uint32_t nGreyLevels;     // generic chips: grey-level capacity, at most 65535
  uint32_t nUsePercent;     // clock use in percent
  uint32_t nRepeatNum;
  uint32_t nLineClocks;  // system clocks of one slot line
  double dLineClocks;    // usable system clocks per slot line
  uint32_t nModeId;      // generic chips: the FieldModeRecord row
  uint32_t nGroupBits;
  uint32_t nGroups;
  SlotModeRecord SlotMode;     // chip ids 7, 9, 11
  PwmModeRecord PwmMode;       // 4, 5, 6, 10
  ModeRecord9935 Mode9935;     // 8, 12, 17
  ModeRecord9931 Mode9931;     // 20
  ModeRecord9937 Mode9937;     // 24
  OeModeDesc9958 Oe9958;       // 28, 30, 31
  OeModeDesc9953 Oe9953;       // 33
  OeModeDesc6853 Oe6853;       // 36
  OeModeDesc9950 Oe9950;       // 36 with m_n9950
  uint32_t nModeFlags9930[4];  // 9930 modes the candidate can run in (element 1 always 0)
};

// The timing summary of one candidate.
struct DefaultPara {
  uint32_t nRefreshRateHi;
  uint32_t nRefreshRateLo;
  uint32_t nGreyLevels;
  uint32_t nUsePercent;
  uint32_t nShiftBits;
  uint32_t nSubFrames;
  uint32_t nFamilyA;
  uint32_t nReserved7;
  uint32_t nReserved8;
  uint32_t nRepeatNum;
  uint32_t nLineClocks;
  uint32_t nModeVariant;
  uint32_t nFamilyB;
  uint32_t nSubVariant;
};
static_assert(sizeof(DefaultPara) == 14 * 4);

// Input record of CalcRefreshRateList.
struct RefreshCalcInput {
  uint32_t nFieldFrequence;
  int32_t nSysClock;  // MHz
  uint32_t nShiftLen;
  uint32_t nScanNum;
  double dFre;  // shift-clock divider
  double dOffsetA;
  double dOffsetB;
  uint32_t nUnused;
  uint32_t nColour[16];  // the first three: red, green and blue gains in percent
};

constexpr uint32_t kMaxRefreshCandidates = 100;

}  // namespace lp
