// The refresh-rate planner's common frame: the choice of the chip family, the list it fills,
// the planner behind an input record and the bit-weight count of the generic chips.
#include "timingplan/refresh_plan.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "timingplan/refresh_plan_rules.h"

namespace lp {
namespace {

// Plans the refresh candidates of the selected chip and condenses them for callers.
// calcRefreshRate packs the settings into one PlanInput, runs the planning rule of the first
// matching table row and stores how many candidates the rule kept. CalcRefreshRateList runs that
// planner on an input record, then turns the global candidate list into short summaries, again
// through a table keyed by chip id. KeptPlan wraps the same planner for repeated calls and puts
// back just the selected record when the arguments repeat. List, count and default index are
// global, so a new plan replaces the previous one.
struct PlanRow {
  bool (*matches)(uint32_t chip, uint32_t version, uint32_t is9950);
  void (*rule)(const PlanInput& in, CandidateSink& out);
};

// Tested from the top; the first row that matches plans.
constexpr PlanRow kPlanRows[] = {
    {[](uint32_t c, uint32_t, uint32_t f) { return c == 36 && f != 0; }, PlanFieldMap9950},
    {[](uint32_t c, uint32_t, uint32_t) { return c == 36; }, PlanFieldMap6853},
    {[](uint32_t c, uint32_t, uint32_t) { return c == 33; }, PlanFieldMap9953},
    {[](uint32_t c, uint32_t, uint32_t) { return c == 28 || c == 30 || c == 31; },
     PlanFieldMap9958},
    {[](uint32_t c, uint32_t, uint32_t) { return c == 24; }, Plan9937},
    {[](uint32_t c, uint32_t, uint32_t) { return c == 20; }, Plan9931},
    {[](uint32_t c, uint32_t v, uint32_t) { return c == 6 || ((c == 4 || c == 10) && v == 8); },
     PlanPwmB},
    {[](uint32_t c, uint32_t, uint32_t) { return c == 8 || c == 12 || c == 17; }, Plan9935},
    {[](uint32_t c, uint32_t, uint32_t) { return c == 7 || c == 9 || c == 11; }, PlanSlotMode},
    {[](uint32_t c, uint32_t, uint32_t) { return c == 5; }, PlanPwm5},
    {[](uint32_t c, uint32_t, uint32_t) { return c == 4 || c == 10; }, PlanPwm4},
    {[](uint32_t, uint32_t, uint32_t) { return true; }, PlanGeneric},
};

void (*SelectRule())(const PlanInput&, CandidateSink&) {
  // Row order matters because conditions overlap. Chip 36 must meet the m_n9950 row before its
  // plain row, and chips 4 and 10 at version 8 must meet PlanPwmB before the later PlanPwm4 row,
  // which accepts them at any version.
  for (const PlanRow& row : kPlanRows) {
    if (row.matches(nchipID, m_nVersionID, m_n9950)) return row.rule;
  }
  return PlanGeneric;
}

// nShiftBits and nSubFrames of a list summary, by the family's record.
struct ShapeRow {
  bool (*matches)(uint32_t chip);
  void (*copy)(const RefreshRatePara& c, DefaultPara& d);
};

// Keep these ids in step with kPlanRows: a copier may read only the mode record that the id's
// planning rule fills. Chip 4 reads PwmMode at any version, since PlanPwmB and PlanPwm4 both write
// it.
constexpr ShapeRow kShapeRows[] = {
    {[](uint32_t c) { return c == 4 || c == 5 || c == 6 || c == 10; },
     [](const RefreshRatePara& c, DefaultPara& d) {
       d.nShiftBits = c.PwmMode.nPulsesPerRow;
       d.nSubFrames = c.PwmMode.nSlotRows;
     }},
    {[](uint32_t c) { return c == 20; },
     [](const RefreshRatePara& c, DefaultPara& d) {
       d.nShiftBits = static_cast<uint32_t>(c.Mode9931.nSlots);
       d.nSubFrames = static_cast<uint32_t>(c.Mode9931.nSubFrames);
     }},
    {[](uint32_t c) { return c == 7 || c == 9 || c == 11; },
     [](const RefreshRatePara& c, DefaultPara& d) {
       d.nShiftBits = c.SlotMode.nSlotsPerRow;
       d.nSubFrames = c.SlotMode.nRows;
     }},
    {[](uint32_t c) { return c == 8 || c == 12 || c == 17; },
     [](const RefreshRatePara& c, DefaultPara& d) {
       d.nShiftBits = c.Mode9935.nParamC;
       d.nSubFrames = c.Mode9935.nSubFrames;
     }},
    {[](uint32_t) { return true; },
     [](const RefreshRatePara& c, DefaultPara& d) {
       d.nShiftBits = c.nGroupBits;
       d.nSubFrames = c.nGroups;
     }},
};

}  // namespace

int32_t calcRefreshRate(uint32_t nShiftLen, uint32_t nScan, double dSysClock, double fre,
                        double dOffsetA, double dOffsetB, uint32_t nFrameRate) {
  PlanInput in{};
  in.nShiftLen = nShiftLen;
  in.nScan = nScan;
  in.dSysClock = dSysClock;
  in.fre = fre;
  in.dOffsetA = dOffsetA;
  in.dOffsetB = dOffsetB;
  in.nFrameRate = nFrameRate;
  in.dClockHz = dSysClock * 1e6;
  // Values from a stored image may be 0; such settings have no timing at all.
  in.bUsable = nScan != 0 && nFrameRate != 0 && dSysClock != 0.0 && fre != 0.0;

  CandidateSink out;
  SelectRule()(in, out);
  // Stored even when the rule kept nothing, so unusable settings leave an empty list instead of
  // the previous count.
  m_nRefreshRateNum = out.Count();
  return static_cast<int32_t>(out.Count());
}

void KeptPlan::RestoreSelected() {
  // The default index may lie past the kept records; then no record is copied and only the count
  // is restored.
  if (m_nDefaultIndex < records_.size()) {
    std::memcpy(&m_RefreshRateList[m_nDefaultIndex], &records_[m_nDefaultIndex],
                sizeof(RefreshRatePara));
  }
  m_nRefreshRateNum = count_;
}

int32_t KeptPlan::Plan(uint32_t nShiftLen, uint32_t nScan, double dSysClock, double fre,
                       double dOffsetA, double dOffsetB, uint32_t nFrameRate) {
  // Comparing bits makes the match exact: 0.0 and -0.0 count as different arguments, while a NaN
  // matches the same NaN.
  const Args args{nShiftLen,
                  nScan,
                  nFrameRate,
                  std::bit_cast<uint64_t>(dSysClock),
                  std::bit_cast<uint64_t>(fre),
                  std::bit_cast<uint64_t>(dOffsetA),
                  std::bit_cast<uint64_t>(dOffsetB)};
  if (valid_ && args == args_) {
    RestoreSelected();
    return static_cast<int32_t>(count_);
  }
  const int32_t n =
      calcRefreshRate(nShiftLen, nScan, dSysClock, fre, dOffsetA, dOffsetB, nFrameRate);
  valid_ = true;
  args_ = args;
  count_ = m_nRefreshRateNum;
  // One record beyond the candidates is kept as well, so a default index equal to the count can
  // still be restored. With 5 candidates 6 records are copied; a full list is capped at its own
  // size.
  const uint32_t kept = std::min(count_ + 1, kMaxRefreshCandidates);
  records_.assign(m_RefreshRateList, m_RefreshRateList + kept);
  return n;
}

bool IsSegmentCountAllowed(uint32_t h) { return (h >= 2 && h <= 8) || h == 13; }

int32_t CalcRefreshRateList(const RefreshCalcInput* input, const void* /*unused*/, DefaultPara* out,
                            uint32_t* count) {
  // The OE calculation reads this copy; the clock and the word after the offsets stay out.
  m_RefreshCalcInput.nFieldFrequence = input->nFieldFrequence;
  m_RefreshCalcInput.nShiftLen = input->nShiftLen;
  m_RefreshCalcInput.nScanNum = input->nScanNum;
  m_RefreshCalcInput.dFre = input->dFre;
  m_RefreshCalcInput.dOffsetA = input->dOffsetA;
  m_RefreshCalcInput.dOffsetB = input->dOffsetB;
  for (uint32_t k = 0; k < 16; ++k) m_RefreshCalcInput.nColour[k] = input->nColour[k];

  calcRefreshRate(input->nShiftLen, input->nScanNum, static_cast<double>(input->nSysClock),
                  input->dFre, input->dOffsetA, input->dOffsetB, input->nFieldFrequence);

  // Starting at the first row keeps the pointer non-null; the last row accepts any chip, so the
  // loop always picks one.
  const ShapeRow* shape = &kShapeRows[0];
  for (const ShapeRow& row : kShapeRows) {
    if (row.matches(nchipID)) {
      shape = &row;
      break;
    }
  }
  for (uint32_t i = 0; i < m_nRefreshRateNum; ++i) {
    const RefreshRatePara& c = m_RefreshRateList[i];
    DefaultPara& d = out[i];
    d.nRefreshRateHi = c.nRefreshRateHi;
    d.nRefreshRateLo = c.nRefreshRateLo;
    d.nGreyLevels = c.nGreyLevels;
    d.nUsePercent = c.nUsePercent;
    d.nRepeatNum = c.nRepeatNum;
    d.nReserved7 = 1;
    d.nReserved8 = c.nGreyLevels;
    shape->copy(c, d);
  }
  *count = m_nRefreshRateNum;
  // An empty plan also returns 0, so callers must look at *count to learn whether out holds
  // anything.
  return 0;
}

}  // namespace lp
