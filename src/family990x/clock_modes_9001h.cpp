// The clock-mode table of chip 32 and the list of the modes that suit the current clock.
#include "family990x/clock_modes_9001h.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "family990x/state.h"

namespace lp {

// clang-format off
#define LP_ROW(i, count, split) {i, count, split, &CheckClockMode9001H}
// Narrows a fixed table of frame count and split pairs to those that suit the current shift clock
// and field frequency, then selects one. Both list builders go through CollectClockModes9001H,
// which calls the check stored in the row. ApplyClockMode9001H works on the shared list and count
// they leave, so a builder has to run before it. Rows stand in rising order of count x split, and
// the kept list inherits that order.
const ModeRow9001H ModeTable9001H[kClockModeRows9001H + 1] = {
    LP_ROW(0, 512, 1),    LP_ROW(1, 1024, 1),   LP_ROW(2, 512, 2),    LP_ROW(3, 1536, 1),
    LP_ROW(4, 512, 3),    LP_ROW(5, 2048, 1),   LP_ROW(6, 1024, 2),   LP_ROW(7, 512, 4),
    LP_ROW(8, 512, 5),    LP_ROW(9, 1536, 2),   LP_ROW(10, 1024, 3),  LP_ROW(11, 512, 6),
    LP_ROW(12, 512, 7),   LP_ROW(13, 2048, 2),  LP_ROW(14, 1024, 4),  LP_ROW(15, 512, 8),
    LP_ROW(16, 1536, 3),  LP_ROW(17, 1024, 5),  LP_ROW(18, 2048, 3),  LP_ROW(19, 1536, 4),
    LP_ROW(20, 1024, 6),  LP_ROW(21, 1024, 7),  LP_ROW(22, 1536, 5),  LP_ROW(23, 2048, 4),
    LP_ROW(24, 1024, 8),  LP_ROW(25, 1536, 6),  LP_ROW(26, 2048, 5),  LP_ROW(27, 1536, 7),
    LP_ROW(28, 2048, 6),  LP_ROW(29, 1536, 8),  LP_ROW(30, 2048, 7),  LP_ROW(31, 2048, 8),
    LP_ROW(32, 2048, 9),  LP_ROW(33, 2048, 10), LP_ROW(34, 2048, 11), LP_ROW(35, 2048, 12),
    LP_ROW(36, 2048, 13), LP_ROW(37, 2048, 14), LP_ROW(38, 2048, 15), LP_ROW(39, 2048, 16),
    {kClockModeRows9001H, 0, 0, nullptr},
};
// clang-format on
#undef LP_ROW

// Only the first m_nClockModeCount9001H entries are current; rows of an earlier, longer list can
// remain behind them.
ClockModeRow9001H ClockModeList9001H[kClockModeRows9001H] = {};
int32_t m_nClockModeCount9001H = 0;
int32_t m_nClockModeIndex9001H = 0;
uint32_t m_nStartRateChosen9001H = 0;
uint32_t DmMode9001H = 0;

int32_t CheckClockMode9001H(const ModeRow9001H* row, double shiftClockHz, int32_t fieldFrequency,
                            int32_t errorIndex) {
  if (row == nullptr || fieldFrequency == 0 || row->frameCount == 0 || row->frameSplit == 0)
    return 0;
  // The clamp keeps the lower bound at 10..13, below the fixed upper bound of 14, so the window
  // cannot close.
  const int32_t e = errorIndex < 0 ? 0 : (errorIndex > 3 ? 3 : errorIndex);
  // At 1 MHz and 60 Hz, 1024 x 5 gives 13.02 and passes for errorIndex 0; 1536 x 4 gives 10.85 and
  // passes for 0 but not for 1.
  const double v = shiftClockHz * 4 / fieldFrequency / row->frameCount / row->frameSplit;
  return (v > e + 10 && v < 14) ? 1 : 0;
}

namespace {

// The table rows whose check accepts the clock, into list; returns the number kept.
int32_t CollectClockModes9001H(double shiftClockMHz, int32_t fieldFrequency,
                               ClockModeRow9001H (&list)[kClockModeRows9001H]) {
  int32_t kept = 0;
  // A zero divider (an infinite or undefined clock) or a zero field frequency suits no mode.
  const bool usable = std::isfinite(shiftClockMHz) && fieldFrequency != 0;
  const int32_t errorIndex = TruncI32(m_dErrorSet2R0x);
  for (int32_t i = 0; usable && i < kClockModeRows9001H; ++i) {
    const ModeRow9001H& row = ModeTable9001H[i];
    // The end row has a null check pointer and must not reach the call below.
    if (row.index == kClockModeRows9001H) break;
    if (row.check(&row, shiftClockMHz * 1000000, fieldFrequency, errorIndex) == 0) continue;
    ClockModeRow9001H& out = list[kept++];
    out.refreshRate = row.frameCount * static_cast<uint32_t>(fieldFrequency);
    out.startRefreshRate = row.frameSplit * static_cast<uint32_t>(fieldFrequency);
    out.mode = row;
  }
  return kept;
}

}  // namespace

int32_t BuildClockModeList9001H(double shiftClockMHz, int32_t fieldFrequency) {
  if (nchipID0x != 32) return 0;
  // Rows are written in place and the count may drop to 0. The selected index is not adjusted
  // here, so it can lie past the new count until ApplyClockMode9001H runs.
  m_nClockModeCount9001H =
      CollectClockModes9001H(shiftClockMHz, fieldFrequency, ClockModeList9001H);
  return m_nClockModeCount9001H;
}

int32_t ReplaceClockModeList9001H(double shiftClockMHz, int32_t fieldFrequency) {
  if (nchipID0x != 32) return 0;
  // Collected aside first, because the shared rows would otherwise be overwritten before the
  // number kept is known.
  ClockModeRow9001H list[kClockModeRows9001H] = {};
  const int32_t kept = CollectClockModes9001H(shiftClockMHz, fieldFrequency, list);
  if (kept < 1) return 0;
  std::copy(list, list + kept, ClockModeList9001H);
  m_nClockModeCount9001H = kept;
  return kept;
}

void ApplyClockMode9001H() {
  if (nchipID0x != 32) return;
  const int32_t count = m_nClockModeCount9001H;
  // With no usable list, the previous selection, frame count and split stay in force.
  if (count <= 0 || count > kClockModeRows9001H) return;
  // Integer division keeps the index below the count: 1 row gives index 0, 4 rows give index 2.
  m_nClockModeIndex9001H = count / 2;
  m_nFrameNum = ClockModeList9001H[m_nClockModeIndex9001H].mode.frameCount;
  m_nFrameSplit0x = ClockModeList9001H[m_nClockModeIndex9001H].mode.frameSplit;
  m_nStartRateChosen9001H = 0;
}

}  // namespace lp
