// Planning rules of chip id 24 (9937), chip id 20 (9931), chip ids 8, 12, 17 (9935 family),
// the slot-mode chips 7, 9, 11 and the generic chips planned from field-mode records.
#include <cstdint>

#include "core/image.h"
#include "core/mode_record_9931.h"
#include "core/mode_table_9935.h"
#include "core/mode_table_9937.h"
#include "core/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/field/field_mode_table.h"
#include "subframe/slot/slot_mode_table.h"
#include "timingplan/refresh_plan.h"
#include "timingplan/refresh_plan_rules.h"

namespace lp {
namespace {

// Turns mode-table rows into refresh candidates for the older chip families. Each rule walks its
// table up to an end id, works out the clocks or the rate a row would get from the settings, and
// skips rows that do not fit. For a row that fits it takes a record from the sink, fills in the
// rates and mode data, and calls Keep to make it count. Most rules work from the PlanInput and
// stop when it is unusable; the 9937 rule checks and uses stored globals instead.
constexpr double kUse = 0.95;      // clock use of every family with a line budget but 7, 9, 11
constexpr double kUseSlot = 0.92;  // chip ids 7, 9, 11
// The percentages repeat the fractions above as whole numbers; change both together.
constexpr uint32_t kUsePercent = 95;
constexpr uint32_t kUsePercentSlot = 92;
constexpr uint32_t kUsePercentGeneric = 70;

// ---- Chip id 24

// Lowest clock count per slot a 9937 mode needs, by the stored divider; the two 9937
// variants with fewer clocks per slot (aliases 29 and 25) have their own limits.
int32_t Limit9937() {
  // Dividers 6 to 8 share the last limits with those below 5; only exactly 5 has its own pair.
  const bool variant = m_nAlias29 != 0 || m_nAlias25 != 0;
  if (m_nShiftClockDiv >= 9) return variant ? 72 : 138;
  if (m_nShiftClockDiv == 5) return variant ? 95 : 175;
  return variant ? 129 : 191;
}

// Alias 25 drops just the rows with repeat 3. Otherwise the stored scan count decides: repeat 3
// stays at 16 lines and goes at 17.
bool Skip9937Row(const ModeRecord9937& row) {
  if (m_nAlias25 != 0) return row.nRepeat == 3;
  return row.nRepeat > 2 && m_nScanNum > 16;
}

// ---- Chip ids 8, 12, 17

// The line budget of a 9935-family row, or false when the chip does not use the row.
bool Budget9935(const ModeRecord9935& row, const PlanInput& in, uint32_t scan, double* budget) {
  const uint32_t n = row.nSubFrames;
  const uint32_t r = row.nRepeat;
  uint32_t k = r;
  // Chip 8 from version 9 takes repeat 1 with any sub-frame count, but higher repeats only with 64
  // sub-frames.
  if (m_nVersionID >= 9 && nchipID == 8) {
    if (!(r == 1 || (r >= 2 && n == 64))) return false;
  } else if (m_nVersionID >= 9) {
    // The repeat is left out of the budget here: at 150 MHz, 32 lines, 60 Hz and repeat 2 the row
    // gets about 1220 clocks instead of 610.
    if (n == 64) k = 1;
  } else if (r != 1) {
    return false;
  }
  if (n == 0 || k == 0) return false;
  *budget = in.dClockHz / (static_cast<double>(scan) * in.nFrameRate * n * k);
  return true;
}

// ---- Chip ids 7, 9, 11

bool SlotChipTakes(uint32_t slotsPerRow, uint32_t k) {
  // k is the caller's effective row count, so a seven-row mode arrives as 1 and passes on each of
  // these chips.
  switch (nchipID) {
    case 11: return slotsPerRow > 6 || k == 1;
    case 7: return slotsPerRow <= 6 || k == 1;
    default: return true;  // 9
  }
}

}  // namespace

void Plan9937(const PlanInput& in, CandidateSink& out) {
  // This family plans from the stored clock, field frequency and scan count.
  if (m_nSysClock == 0 || m_nFieldFrequence == 0 || m_nScanNum == 0 || m_nShiftClockDiv == 0) {
    return;
  }
  uint32_t d = m_nShiftClockDiv;
  // Makes d the least common multiple of 3 and the divider: 5 gives 15, 9 stays 9. The scaling by
  // 3 / divider below then leaves no remainder.
  if (d % 3 != 0) d = 3 * d;
  const int32_t limit = Limit9937();
  const int32_t clockHz = static_cast<int32_t>(m_nSysClock * 1000000u);

  for (const ModeRecord9937& row : m_ModeTable9937) {
    if (row.nId >= kModeTable9937EndId) break;
    if (Skip9937Row(row)) continue;
    if (row.nSubFrames == 0 || row.nRepeat == 0) continue;
    // Dividing step by step avoids a product of divisors that could overflow. 100 MHz, 60 Hz, 16
    // lines, 32 sub-frames and repeat 1 give 3255 clocks.
    int32_t v = DivI32(clockHz, static_cast<int32_t>(m_nFieldFrequence));
    v = DivI32(v, static_cast<int32_t>(m_nScanNum));
    v = DivI32(v, static_cast<int32_t>(row.nSubFrames));
    v = DivI32(v, static_cast<int32_t>(row.nRepeat));
    // Rounds down to whole units of d after scaling by m_dDeltaK. With 3255 clocks, a scale of 1
    // and divider 5 this is 217 units, so q becomes 1953.
    const uint32_t units = static_cast<uint32_t>(TruncI32(v * m_dDeltaK / static_cast<double>(d)));
    const int32_t t = static_cast<int32_t>(units * d);
    const int32_t q = DivI32(static_cast<int32_t>(static_cast<uint32_t>(t) * 3u),
                             static_cast<int32_t>(m_nShiftClockDiv));
    if (q <= limit) continue;

    RefreshRatePara& rec = out.Next();
    rec.nRefreshRateHi = row.nRefreshFactor * in.nFrameRate;
    rec.nRefreshRateLo = row.nRepeat * in.nFrameRate;
    rec.nRepeatNum = row.nRepeat;
    rec.Mode9937 = row;
    rec.nUsePercent = kUsePercent;
    out.Keep();
  }
}

void Plan9931(const PlanInput& in, CandidateSink& out) {
  if (!in.bUsable) return;
  const ModeRecord9931* table = m_nAlias13 != 0 ? kModeTable9931Alias13 : kModeTable9931;
  const size_t rows = m_nAlias13 != 0 ? kModeTable9931Alias13Len : kModeTable9931Len;

  for (size_t i = 0; i < rows; ++i) {
    const ModeRecord9931& row = table[i];
    if (row.nModeId >= kModeTableEnd9931) break;
    const int32_t slotsShown = row.nHighBits + row.nHalfSubFrames;
    if (row.nSubFrames == 0 || row.nRepeat == 0 || slotsShown == 0) continue;
    const double budget = in.dClockHz / (static_cast<double>(in.nScan) * in.nFrameRate *
                                         row.nSubFrames * row.nRepeat);
    const double ratio = static_cast<double>(row.nSubFrames) / static_cast<double>(slotsShown);
    // Open detection needs spare rows, so it allows fewer scan lines.
    const int64_t scanMax = m_nOpenDetect9931 != 0 ? row.nScanMaxOpen : row.nScanMax;
    const int64_t scan = in.nScan;
    if (scan < row.nScanMin || scan > scanMax) continue;
    // The shift length must stay below the usable budget in shift clocks. A budget of 1627.6 with
    // fre 5 and ratio 2 gives 618, so 617 fits and 618 does not.
    if (int64_t{in.nShiftLen} >= TruncI32(budget * kUse / in.fre * ratio)) continue;

    RefreshRatePara& rec = out.Next();
    const uint32_t repeat = static_cast<uint32_t>(row.nRepeat);
    rec.nRefreshRateHi = repeat * in.nFrameRate * static_cast<uint32_t>(row.nRefreshFields);
    rec.nRefreshRateLo = repeat * in.nFrameRate;
    rec.nRepeatNum = repeat;
    rec.Mode9931 = row;
    SetLineBudget(rec, budget, kUse, kUsePercent);
    out.Keep();
  }
}

void Plan9935(const PlanInput& in, CandidateSink& out) {
  if (!in.bUsable) return;
  // Tripled row types scan three times the lines, which cuts each line's budget to a third.
  const uint32_t scan = IsTripledRowType(m_n9739Mode) ? 3 * in.nScan : in.nScan;
  const double shiftClocks = static_cast<double>(TruncI32(in.nShiftLen * in.fre));
  const bool needs256 = m_nVersionID >= 9;

  for (const ModeRecord9935& row : m_ModeTable9935) {
    if (row.nId >= kModeTable9935EndId) break;
    double budget = 0.0;
    if (!Budget9935(row, in, scan, &budget)) continue;
    // This test uses the full budget; kUse enters only in SetLineBudget.
    if (!(budget * row.nSubFrames / 12 > shiftClocks)) continue;
    if (needs256 && !(budget >= 256.0)) continue;

    RefreshRatePara& rec = out.Next();
    // The rates use the row's real repeat even where Budget9935 counted it as 1: repeat 2, 60 Hz
    // and 64 sub-frames give 7680 and 120.
    rec.nRefreshRateHi = row.nRepeat * in.nFrameRate * row.nSubFrames;
    rec.nRefreshRateLo = row.nRepeat * in.nFrameRate;
    rec.nRepeatNum = row.nRepeat;
    rec.Mode9935 = row;
    SetLineBudget(rec, budget, kUse, kUsePercent);
    out.Keep();
  }
}

void PlanSlotMode(const PlanInput& in, CandidateSink& out) {
  // Cleared before the usability test, so a value set by an earlier PWM-4 plan cannot survive an
  // early return.
  m_nSpecialRefreshMode = 0;
  if (!in.bUsable) return;
  // Slot rows must fit into the register area below the flexible OE block.
  const int64_t area = (m_nVersionID == 12 ? 924 : 930) - int64_t{FLEXOEADDR};

  for (const SlotModeRecord& row : SlotModeTable) {
    if (row.nModeId == kSlotModeEndId) break;
    const uint32_t rows = row.nRows;
    // Seven slot rows are shown as one row of the frame.
    const uint32_t k = rows == 7 ? 1 : rows;
    if (k == 0 || row.nRepeat == 0) continue;
    const double budget =
        in.dClockHz / (static_cast<double>(in.nScan) * in.nFrameRate * k * row.nRepeat);
    if (!(int64_t{rows} < area)) continue;
    // Widened to 64 bits so that a large shift length cannot wrap and seem to fit.
    const int64_t shiftSlots = int64_t{in.nShiftLen} * row.nSlotsPerRow;
    if (!(shiftSlots < TruncI32(budget * kUseSlot / in.fre))) continue;
    if (!SlotChipTakes(row.nSlotsPerRow, k)) continue;

    RefreshRatePara& rec = out.Next();
    // Counts all seven rows although the budget took them as one: 60 Hz, 7 rows and repeat 2 give
    // 840 here and 120 below.
    rec.nRefreshRateHi = in.nFrameRate * rows * row.nRepeat;
    rec.nRefreshRateLo = in.nFrameRate * row.nRepeat;
    rec.nRepeatNum = row.nRepeat;
    rec.SlotMode = row;
    SetLineBudget(rec, budget, kUseSlot, kUsePercentSlot);
    out.Keep();
  }
}

void PlanGeneric(const PlanInput& in, CandidateSink& out) {
  if (!in.bUsable) return;
  const int32_t frameRate = static_cast<int32_t>(in.nFrameRate);

  for (const FieldModeRecord& row : m_FieldModeTable) {
    if (row.nModeId == kFieldModeEndId) break;
    const uint32_t h = row.nBitsPerGroup;
    const uint32_t g = row.nGroups;
    // Clocks for one pass over all lines: shift length 128, 8 bits, 16 lines, fre 4 and zero
    // offsets need 65536. At 20 MHz and 2 groups the rate is 152.6 Hz, which becomes 120 for a 60
    // Hz field.
    const double lineClocks =
        (((in.nShiftLen + in.dOffsetA) * h) + in.dOffsetB) * in.nScan * in.fre;
    if (g == 0 || lineClocks == 0.0) continue;
    const double lineRate = in.dClockHz / lineClocks;
    const double rate = lineRate / g;
    if (!(rate >= in.nFrameRate) || !IsSegmentCountAllowed(h)) continue;

    // The achievable rate, rounded down to a multiple of the field frequency.
    const int32_t multiple = DivI32(TruncI32(rate), frameRate);
    const uint32_t rateLo = static_cast<uint32_t>(multiple) * in.nFrameRate;
    // Also protects the division by rateLo below.
    if (rateLo == 0) continue;

    RefreshRatePara& rec = out.Next();
    rec.nRefreshRateLo = rateLo;
    // Keeps what the rounding gave away: 152.6 / 120 is about 1.27, then scaled by m_dDeltaK.
    rec.dRateSlack = rate / rateLo * m_dDeltaK;
    rec.nRefreshRateHi = rateLo * g;
    rec.nRepeatNum = static_cast<uint32_t>(DivI32(static_cast<int32_t>(rateLo), frameRate));
    rec.nLineClocks =
        static_cast<uint32_t>(TruncI32((in.nShiftLen + in.dOffsetA) * (h + in.dOffsetB) * in.fre));
    rec.nModeId = row.nModeId;
    rec.nGroupBits = h;
    rec.nGroups = g;
    const int32_t grey = TruncI32(static_cast<double>(h * g * in.nShiftLen) * in.fre);
    // Capped at 65535; 8 bits, 2 groups, shift length 128 and fre 4 give 8192.
    rec.nGreyLevels = grey > 65535 ? 65535u : static_cast<uint32_t>(grey);
    rec.nUsePercent = kUsePercentGeneric;
    out.Keep();
  }
}

}  // namespace lp
