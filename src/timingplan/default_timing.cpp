// Default candidate selection (each family's index rule and the copy of its summary into
// m_DefaultPara).
#include "timingplan/default_timing.h"

#include <cstdint>

#include "api/column/mode_9930.h"
#include "core/default_para_9935.h"
#include "core/state.h"
#include "core/timing_3d.h"
#include "core/timing_state.h"
#include "ledparam/column.h"

namespace lp {
namespace {

// ---- Index rules. n is the candidate count, at most kMaxRefreshCandidates.

uint32_t IndexZero(uint32_t) { return 0; }
uint32_t IndexHalf(uint32_t n) { return n / 2; }

uint32_t IndexHalfLess2(uint32_t n) {
  const int32_t index = static_cast<int32_t>(n) / 2 - 2;
  return index < 0 ? 0 : static_cast<uint32_t>(index);
}

// The 9937 prefers the 3840 Hz candidate, except in its alias-25 variant.
uint32_t Index9937(uint32_t n) {
  if (m_nAlias25 == 0) {
    for (uint32_t i = 0; i < n; ++i) {
      if (m_RefreshRateList[i].nRefreshRateHi == 3840) return i;
    }
  }
  return n / 2;
}

using GroupFn = uint32_t (*)(const RefreshRatePara& c);
using KeyFn = int64_t (*)(const RefreshRatePara& c);

// Among the candidates that share the start candidate's grouping value, the one with the
// smallest (key, nRefreshRateLo) pair; the first such in list order unless the start has it.
uint32_t RuleR(uint32_t n, uint32_t start, GroupFn group, KeyFn key) {
  uint32_t index = start;
  const uint32_t grouping = group(m_RefreshRateList[start]);
  for (uint32_t i = 0; i < n; ++i) {
    const RefreshRatePara& c = m_RefreshRateList[i];
    if (group(c) != grouping) continue;
    const RefreshRatePara& best = m_RefreshRateList[index];
    const int64_t k = key(c);
    const int64_t kb = key(best);
    if (k < kb || (k == kb && c.nRefreshRateLo < best.nRefreshRateLo)) index = i;
  }
  return index;
}

// The candidate with the fewest slot rows of at least the threshold (the first of them);
// n / 2 when none reaches the threshold or all that do have the same count.
uint32_t MinimumSearch(uint32_t n, uint32_t threshold) {
  bool found = false;
  bool distinct = false;
  uint32_t index = 0;
  uint32_t first = 0;
  uint32_t smallest = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t rows = m_RefreshRateList[i].PwmMode.nSlotRows;
    if (rows < threshold) continue;
    if (!found) {
      found = true;
      index = i;
      first = smallest = rows;
      continue;
    }
    if (rows != first) distinct = true;
    if (rows < smallest) {
      smallest = rows;
      index = i;
    }
  }
  return found && distinct ? index : n / 2;
}

uint32_t PwmGroup(const RefreshRatePara& c) { return c.PwmMode.nSlotRows; }
uint32_t SlotGroup(const RefreshRatePara& c) { return c.SlotMode.nRows; }

uint32_t IndexSlot(uint32_t n) {
  return RuleR(n, n / 4, SlotGroup,
               [](const RefreshRatePara& c) { return int64_t{c.SlotMode.nSlotsPerRow}; });
}

uint32_t IndexPwm6(uint32_t n) {
  return RuleR(n, MinimumSearch(n, 48), PwmGroup, [](const RefreshRatePara& c) {
    return 16 * int64_t{c.PwmMode.nCol0Error} + c.PwmMode.nPulsesPerRow;
  });
}

uint32_t IndexPwm5(uint32_t n) {
  return RuleR(n, MinimumSearch(n, 54), PwmGroup,
               [](const RefreshRatePara& c) { return int64_t{c.PwmMode.nPulsesPerRow}; });
}

uint32_t IndexPwm4(uint32_t n) {
  const uint32_t start = n == 2 ? 0 : MinimumSearch(n, 54);
  return RuleR(n, start, PwmGroup, [](const RefreshRatePara& c) {
    return 10 * int64_t{c.PwmMode.nCol0Error} + c.PwmMode.nPulsesPerRow;
  });
}

// ---- Family fields of the summary

void CopyDescriptor(int32_t subFrames, int32_t refreshFactor, DefaultPara& d) {
  d.nShiftBits = 0;
  d.nSubFrames = static_cast<uint32_t>(subFrames);
  d.nFamilyA = static_cast<uint32_t>(refreshFactor);
}

void Copy9950(const RefreshRatePara& c, DefaultPara& d) {
  CopyDescriptor(c.Oe9950.subfrgs, c.Oe9950.refreshmul, d);
}
void Copy6853(const RefreshRatePara& c, DefaultPara& d) {
  CopyDescriptor(c.Oe6853.subfrgs, c.Oe6853.refreshmul, d);
}
void Copy9953(const RefreshRatePara& c, DefaultPara& d) {
  CopyDescriptor(c.Oe9953.subfrgs, c.Oe9953.refreshmul, d);
}
void Copy9958(const RefreshRatePara& c, DefaultPara& d) {
  CopyDescriptor(c.Oe9958.subfrgs, c.Oe9958.refreshmul, d);
}

void Copy9937(const RefreshRatePara& c, DefaultPara& d) {
  d.nShiftBits = 0;
  d.nSubFrames = c.Mode9937.nSubFrames;
  d.nFamilyA = c.Mode9937.nRefreshFactor;
}

void Copy9931(const RefreshRatePara& c, DefaultPara& d) {
  d.nShiftBits = static_cast<uint32_t>(c.Mode9931.nSlots);
  d.nSubFrames = static_cast<uint32_t>(c.Mode9931.nSubFrames);
  d.nModeVariant = c.Mode9931.nMode;
}

void CopySlot(const RefreshRatePara& c, DefaultPara& d) {
  d.nShiftBits = c.SlotMode.nSlotsPerRow;
  d.nSubFrames = c.SlotMode.nRows;
  d.nFamilyB = c.SlotMode.nPulsesPerRow;
}

void CopyPwm(const RefreshRatePara& c, DefaultPara& d) {
  d.nShiftBits = c.PwmMode.nPulsesPerRow;
  d.nSubFrames = c.PwmMode.nSlotRows;
  d.nFamilyB = c.PwmMode.nPlanPulsesPerRow;
  d.nModeVariant = static_cast<uint32_t>(c.PwmMode.nCol0Error);
}

void CopyGeneric(const RefreshRatePara& c, DefaultPara& d) {
  d.nShiftBits = c.nGroupBits;
  d.nSubFrames = c.nGroups;
}

// ---- Follow-up of the selection

// The last of the modes 0, 2, 3 the candidate can run in stays in force.
void Switch9930Mode(const RefreshRatePara& c) {
  for (const uint32_t m : {0u, 2u, 3u}) {
    if (c.nModeFlags9930[m] == 1) Set9930ModeInternal(m);
  }
}

void Refresh3DDelay(const RefreshRatePara&) { Calc3DDelay(); }

struct DefaultRule {
  bool (*matches)(uint32_t chip);
  uint32_t (*index)(uint32_t n);
  void (*copy)(const RefreshRatePara& c, DefaultPara& d);
  bool keepsHostChoice;  // nHighBitsMode and m_nStartRefreshSet stay as they are
  void (*followUp)(const RefreshRatePara& c);
};

// Tested from the top.
constexpr DefaultRule kDefaultRules[] = {
    {[](uint32_t c) { return c == 36 && m_n9950 != 0; }, IndexHalf, Copy9950, true, nullptr},
    {[](uint32_t c) { return c == 36; }, IndexZero, Copy6853, true, nullptr},
    {[](uint32_t c) { return c == 33; }, IndexZero, Copy9953, true, nullptr},
    {[](uint32_t c) { return c == 28 || c == 30 || c == 31; }, IndexHalfLess2, Copy9958, true,
     nullptr},
    {[](uint32_t c) { return c == 24; }, Index9937, Copy9937, true, nullptr},
    {[](uint32_t c) { return c == 20; }, IndexHalf, Copy9931, true, nullptr},
    {[](uint32_t c) { return c == 6; }, IndexPwm6, CopyPwm, false, Switch9930Mode},
    {[](uint32_t c) { return c == 8 || c == 12 || c == 17; }, IndexZero, Copy9935, false, nullptr},
    {[](uint32_t c) { return c == 7 || c == 9 || c == 11; }, IndexSlot, CopySlot, false, nullptr},
    {[](uint32_t c) { return c == 5; }, IndexPwm5, CopyPwm, false, nullptr},
    {[](uint32_t c) { return c == 4 || c == 10; }, IndexPwm4, CopyPwm, false, Refresh3DDelay},
    {[](uint32_t) { return true; }, IndexZero, CopyGeneric, false, nullptr},
};
}  // namespace

void SetDefaultValue() {
  const uint32_t n =
      m_nRefreshRateNum < kMaxRefreshCandidates ? m_nRefreshRateNum : kMaxRefreshCandidates;
  const DefaultRule* rule = &kDefaultRules[0];
  for (const DefaultRule& r : kDefaultRules) {
    if (r.matches(nchipID)) {
      rule = &r;
      break;
    }
  }

  uint32_t index = rule->index(n);
  if (index >= kMaxRefreshCandidates) index = 0;
  m_nDefaultIndex = index;

  // An empty list still copies record 0, with what an earlier plan left there.
  const RefreshRatePara& c = m_RefreshRateList[index];
  m_DefaultPara.nRefreshRateHi = c.nRefreshRateHi;
  m_DefaultPara.nRefreshRateLo = c.nRefreshRateLo;
  m_DefaultPara.nGreyLevels = c.nGreyLevels;
  m_DefaultPara.nUsePercent = c.nUsePercent;
  m_DefaultPara.nRepeatNum = c.nRepeatNum;
  m_DefaultPara.nLineClocks = c.nLineClocks;
  rule->copy(c, m_DefaultPara);

  if (!rule->keepsHostChoice) {
    nHighBitsMode = 0;
    m_nStartRefreshSet = 0;
  }
  if (rule->followUp != nullptr) rule->followUp(c);
}

}  // namespace lp
