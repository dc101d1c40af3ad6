// Planning rules of the PWM-mode chips 4, 5, 6 and 10: the choice of the mode table, the
// PWM-5, PWM-4 and PWM-B rules, the special refresh sets and the fix-value filter.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "ledparam/column.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/pwm/pwm_mode_tables.h"
#include "timingplan/refresh_plan.h"
#include "timingplan/refresh_plan_rules.h"

namespace lp {
namespace {

constexpr double kUse = 0.95;
constexpr uint32_t kUsePercent = 95;

// Mode ids of the 9930 tables lie in [141, 220); the row with id 220 ends them.
constexpr uint32_t kFirst9930Id = 141;

// Modes chip id 6 can run in New16to16 mode with a fix value of 4.0 or more.
constexpr uint32_t kHighFixModes[] = {156, 171, 172, 177, 194, 200, 209, 218, 219};

// The mode chip id 6 offers even when its main test fails.
constexpr uint32_t kFallbackMode9930 = 218;

constexpr bool In(uint32_t v, std::initializer_list<uint32_t> set) {
  for (uint32_t s : set) {
    if (s == v) return true;
  }
  return false;
}

// Head bit planes of a row: the prefix bits and the second-group bits.
int64_t HeadWidth(const PwmModeRecord& row) { return int64_t{row.nPrefixBits} + row.nGroupBits; }

bool InScanRange(const PwmModeRecord& row, int64_t scan) {
  return row.nScanMin <= scan && scan <= row.nScanMax;
}

// The fields every kept PWM row writes.
void WritePwmCandidate(RefreshRatePara& rec, const PwmModeRecord& row, double budget,
                       uint32_t frameRate) {
  const uint32_t repeat = static_cast<uint32_t>(row.nRepeat);
  rec.nRefreshRateHi = repeat * frameRate * row.nPlanRows;
  rec.nRefreshRateLo = repeat * frameRate;
  rec.nRepeatNum = repeat;
  rec.PwmMode = row;
  SetLineBudget(rec, budget, kUse, kUsePercent);
}

// C / (scan x frame rate x slot rows x repeat), or false for a row without slot rows.
bool PwmBudget(const PwmModeRecord& row, const PlanInput& in, uint32_t scan, double* budget) {
  if (row.nSlotRows == 0 || row.nRepeat == 0) return false;
  *budget = in.dClockHz / (static_cast<double>(scan) * in.nFrameRate * row.nSlotRows * row.nRepeat);
  return true;
}

// ---- PWM-4

// 3000 Hz (2) and 3960 Hz (1) sets: fixed settings of the high-frequency shift clock.
uint32_t SpecialRefreshSet(const PlanInput& in) {
  if (nSclk_mode != 1 || in.fre != 5.0) return 0;
  if (in.nScan == 32 && in.nShiftLen == 256) return 2;
  if (in.nScan == 40 && in.nShiftLen == 160) return 1;
  return 0;
}

// Rows with nine or more pulses per row that the chip's row-decoder type cannot drive.
bool SkipPwm4Row(const PwmModeRecord& row, uint32_t rowType) {
  if (row.nPlanPulsesPerRow < 9) return false;
  if (In(rowType, {2, 6, 7, 8, 21, 22, 24, 25})) return true;
  return In(rowType, {0, 1, 3, 4, 5, 9, 12, 13, 14, 15, 18, 19}) && m_nVersionID <= 2;
}

// Register words per slot row: one for IP versions 3 and 4 (and the versions that have no
// factor of their own), 2 x repeat at versions 0 and 2 unless the row type packs them.
int64_t AreaFactor(const PwmModeRecord& row, uint32_t rowType) {
  if (m_nVersionID == 0 || m_nVersionID == 2) {
    if (In(rowType, {6, 7, 8, 10, 11, 21, 22, 24, 25})) return 1;
    return 2 * int64_t{row.nRepeat};
  }
  return 1;
}

bool SpecialKeep(const PwmModeRecord& row, uint32_t special, int64_t headScan) {
  if (row.nRepeat != 1 || row.nCol0Error == 1 || headScan > 396) return false;
  if (special == 2) return row.nPulsesPerRow == 5 && row.nSlotRows == 50;
  if (special == 1) return row.nPulsesPerRow == 6 && row.nSlotRows == 66;
  return false;
}

// ---- PWM-B

struct Stretch {
  double a, b, c;
};

Stretch StretchFactors(int64_t h) {
  const double hd = static_cast<double>(h);
  Stretch s{};
  s.a = 2.0 - 1.0 / (hd + 2.0);
  s.b = h != 0 ? 2.0 + 2.0 / hd : std::numeric_limits<double>::infinity();
  s.c = 3.0 - 1.0 / (hd + 2.0);
  return s;
}

// Flags of the 9930 modes 0, 2 and 3 the row can run in; false when it runs in none.
bool Flag9930Modes(const PwmModeRecord& row, const PlanInput& in, uint32_t scan, double lambda,
                   const Stretch& st, uint32_t flags[4]) {
  flags[0] = flags[1] = flags[2] = flags[3] = 0;
  const bool version8 = m_nVersionID == 8;
  const int64_t shiftLen = in.nShiftLen;
  const int64_t headScan2 = 2 * HeadWidth(row) * scan;
  for (const int32_t m : {0, 2, 3}) {
    if (version8 && m != 0) break;
    const int64_t capacity = version8 ? 792 : std::min<int64_t>(1152 - 2 * int64_t{m} * scan, 1024);
    if (headScan2 > capacity || row.nGroups < m) continue;
    bool runs = false;
    if (m == 0) {
      runs = shiftLen < TruncI32(lambda * 1.0);
    } else if (m == 2) {
      runs = TruncI32(lambda * 1.06) < shiftLen && shiftLen < TruncI32(lambda * st.a) &&
             row.nRepeat == 1;
    } else {
      runs = shiftLen > TruncI32(lambda * st.b) && row.nRepeat == 1;
    }
    if (runs) flags[m] = 1;
  }
  return flags[0] != 0 || flags[2] != 0 || flags[3] != 0;
}

}  // namespace

std::span<const PwmModeRecord> GetModeTableForChip(uint32_t chipId) {
  const std::span<const PwmModeRecord> table9930 =
      m_nAlias23 != 0 ? std::span<const PwmModeRecord>(m_PwmModeTable9930B)
                      : std::span<const PwmModeRecord>(m_PwmModeTable9930);
  if (chipId == 6) return table9930;
  if ((chipId == 4 || chipId == 10) && m_nVersionID == 8) return table9930;
  if (chipId == 5) return m_PwmModeTable9961;
  if (chipId == 4 || chipId == 10) return m_PwmModeTable4;
  return m_PwmModeTable9930;
}

namespace {

bool FixValueAllows(double value, uint32_t modeId) {
  if (nchipID == 6 && m_nQuomModePalu == 1 && value >= 4.0) {
    return std::find(std::begin(kHighFixModes), std::end(kHighFixModes), modeId) !=
           std::end(kHighFixModes);
  }
  return true;
}

// IsFixValueModeAllowed for the rows of one plan: the fix state is read when a row first asks
// and kept for the others (the image does not change within the plan, so every read would give
// the same and leave the same fix state).
class FixModeCheck {
 public:
  bool Allowed(uint32_t modeId) {
    if (!read_) {
      uint32_t mode = 0;
      ::GetFixValue(&mode, &value_);
      read_ = true;
    }
    return FixValueAllows(value_, modeId);
  }

 private:
  bool read_ = false;
  double value_ = 0.0;
};

}  // namespace

int32_t IsFixValueModeAllowed(uint32_t modeId) {
  uint32_t mode = 0;
  double value = 0.0;
  ::GetFixValue(&mode, &value);
  return FixValueAllows(value, modeId) ? 1 : 0;
}

void PlanPwm5(const PlanInput& in, CandidateSink& out) {
  m_nSpecialRefreshMode = 0;
  if (!in.bUsable) return;
  const int64_t area = 968 - int64_t{FLEXOEADDR};
  const int64_t scan = in.nScan;

  for (const PwmModeRecord& row : GetModeTableForChip(5)) {
    if (row.nModeId == kPwmTableEnd4) break;
    double budget = 0.0;
    if (!PwmBudget(row, in, in.nScan, &budget)) continue;
    if (!(int64_t{row.nSlotRows} < area)) continue;
    if (!InScanRange(row, scan)) continue;
    if (!(int64_t{in.nShiftLen} < TruncI32(budget * kUse / in.fre))) continue;
    if (!(HeadWidth(row) * scan < 397)) continue;
    WritePwmCandidate(out.Next(), row, budget, in.nFrameRate);
    out.Keep();
  }
}

void PlanPwm4(const PlanInput& in, CandidateSink& out) {
  const uint32_t special = SpecialRefreshSet(in);
  m_nSpecialRefreshMode = special;
  if (!in.bUsable) return;
  const uint32_t rowType = m_n9739Mode;
  const uint32_t scan = IsTripledRowType(rowType) ? 3 * in.nScan : in.nScan;
  const int64_t area = 968 - int64_t{FLEXOEADDR};

  for (const PwmModeRecord& row : GetModeTableForChip(nchipID)) {
    if (row.nModeId == kPwmTableEnd4) break;
    if (SkipPwm4Row(row, rowType)) continue;
    double budget = 0.0;
    if (!PwmBudget(row, in, scan, &budget)) continue;
    const int64_t headScan = HeadWidth(row) * scan;
    const int32_t perScan = DivI32(static_cast<int32_t>(AreaFactor(row, rowType) * scan),
                                   static_cast<int32_t>(in.nScan));
    const bool normal = int64_t{perScan} * row.nSlotRows <= area && InScanRange(row, scan) &&
                        int64_t{in.nShiftLen} < TruncI32(budget * kUse / in.fre) &&
                        headScan <= 396 && (nchipID == 4 || row.nPlanPulsesPerRow < 9);
    if (!normal && !SpecialKeep(row, special, headScan)) continue;
    WritePwmCandidate(out.Next(), row, budget, in.nFrameRate);
    out.Keep();
  }
}

void PlanPwmB(const PlanInput& in, CandidateSink& out) {
  if (!in.bUsable) return;
  const bool tripled = IsTripledRowType(m_n9739Mode);
  const uint32_t scan = tripled ? 3 * in.nScan : in.nScan;
  const int64_t wordsPerRow = tripled ? 6 : 4;
  const int64_t area = (m_nRowOeEnable != 0 ? 986 : 963) - int64_t{FLEXOEADDR};
  FixModeCheck fixMode;

  for (const PwmModeRecord& row : GetModeTableForChip(nchipID)) {
    if (row.nModeId < kFirst9930Id || row.nModeId >= kPwmTableEnd9930) break;
    if (row.nSlotRows == 0 || row.nRepeat == 0) continue;
    const double budget = in.dClockHz / scan / in.nFrameRate / row.nSlotRows / row.nRepeat;
    const double lambda = budget * kUse / in.fre;
    const Stretch st = StretchFactors(HeadWidth(row));
    const bool fits = wordsPerRow * row.nSlotRows <= area && InScanRange(row, scan) &&
                      int64_t{in.nShiftLen} < TruncI32(lambda * st.c);
    RefreshRatePara& rec = out.Next();
    if (fits) {
      if (!Flag9930Modes(row, in, scan, lambda, st, rec.nModeFlags9930)) continue;
      if ((nchipID == 4 || nchipID == 10) && row.nCol0Error == 1 && !tripled) continue;
      WritePwmCandidate(rec, row, budget, in.nFrameRate);
      if (fixMode.Allowed(row.nModeId)) out.Keep();
    } else if (nchipID == 6 && row.nModeId == kFallbackMode9930) {
      rec.nModeFlags9930[0] = 0;
      rec.nModeFlags9930[1] = 0;
      rec.nModeFlags9930[2] = 1;
      rec.nModeFlags9930[3] = 0;
      WritePwmCandidate(rec, row, budget, in.nFrameRate);
      out.Keep();
    }
  }
}

}  // namespace lp
