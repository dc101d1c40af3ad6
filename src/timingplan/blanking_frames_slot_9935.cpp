// Frame clock counts of the slot-mode chips (ids 7, 9 and 11), of the 9935 (id 8) and of chip
// ids 12 and 17, and the per-repeat idle time of the last two.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/image.h"
#include "core/numeric.h"
#include "core/slot_pulse_counts.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam/column.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/state.h"
#include "timingplan/blanking_frames.h"
#include "timingplan/blanking_terms.h"

namespace lp {

using namespace blanking;

namespace {

// Every sub-frame step i (sub-frame p = i / R) and row n of a frame, in that order.
template <typename F>
void ForEachLine(uint32_t subFrames, F visit) {
  // The repeat count is read afresh on each call, while the caller fixes the sub-frame count. With
  // 3 sub-frames and 2 repeats, p runs 0, 0, 1, 1, 2, 2. A repeat count of 0 gives no steps, so
  // the division by it is never reached.
  const uint64_t repeat = m_DefaultPara.nRepeatNum;
  const uint64_t steps = uint64_t{subFrames} * repeat;
  for (uint64_t i = 0; i < steps; ++i) {
    const uint64_t p = i / repeat;
    for (uint32_t n = 0; n < m_nScanNum; ++n) visit(p, n);
  }
}

// A count held in double (products of u32 state) as a loop count; saturates.
int64_t RunLength(double count) { return TruncI64(count); }

// S9, the segment count of the selected candidate's 9935 mode row.
int64_t SegmentCount() {
  const RefreshRatePara* selected = SelectedCandidate();
  return selected != nullptr ? selected->Mode9935.nParamC : 0;
}

// Bit 5 of image word 1003: the third MPad value shifted right by 1.
bool MPadShortRun() {
  uint32_t a = 0;
  uint32_t b = 0;
  uint32_t c = 0;
  ::GetMPad(&a, &b, &c);
  // Values 0 and 1 give the long run; 2 and above give the short one.
  return (c >> 1) != 0;
}

// The run at B + 38 in up to four stretches that each start again at word 38, for a run of
// t words: min(t, 25), then t - 25, t - 50 or t - 75 by the band t falls in.
int64_t StretchedRun38(int64_t t) {
  // For t = 30, u1 is 25 (words 38 to 62) and u2 is 5 (words 38 to 42). The bands share their ends
  // without counting twice, as t = 50 gives u2 = 25 and u3 = 0.
  const int64_t u1 = std::min<int64_t>(t, 25);
  const int64_t u2 = (t >= 25 && t <= 50) ? t - 25 : 0;
  const int64_t u3 = (t >= 50 && t <= 75) ? t - 50 : 0;
  const int64_t u4 = t >= 75 ? t - 75 : 0;
  int64_t sum = 0;
  // An unused stretch asks for words 38 to 37, so the sum needs SumStoredPlusOne to give 0 for a
  // range that ends before it starts.
  for (int64_t u : {u1, u2, u3, u4}) sum += SumStoredPlusOne(38, 38 + u - 1);
  return sum;
}

double Quotient(double a, double b) { return b == 0.0 ? 0.0 : a / b; }

// ---- Slot-mode chips

// cnt(j) of m_SlotPulseCounts for s slots per row; 0 outside the table.
int64_t PulseCount(int64_t slots, int64_t j) {
  // Slot counts start at 1 and table rows at 0, hence the index slots - 1 below.
  if (slots < 1 || slots > int64_t{kSlotPulseCountRows} || j < 0 || j >= 16) return 0;
  return m_SlotPulseCounts[slots - 1][j];
}

// The pulse widths of one slot: cnt(j) entries of sub-frame p from off(j) on.
int64_t SlotPulses(uint64_t p, uint64_t entries, int64_t slots, int64_t j) {
  // The offset is the sum of the counts of the slots before j: with counts 2, 3, 4, slot 2 starts
  // at entry 5.
  int64_t offset = 0;
  for (int64_t k = 0; k < std::min<int64_t>(j, 16); ++k) offset += PulseCount(slots, k);
  int64_t sum = 0;
  for (int64_t x = 0; x < PulseCount(slots, j); ++x) {
    // Each sub-frame owns a block of consecutive entries. With 10 entries per sub-frame, p = 2 and
    // offset 5, the slot starts at index 25; indices past the list add nothing.
    const uint64_t at = p * entries + static_cast<uint64_t>(offset + x);
    if (at < kSlotPulseListLen) sum += m_nPulseWidthList[at];
  }
  return sum;
}

constexpr int64_t kLastMiddleSlot = 15;  // the slot table is 16 slots wide

}  // namespace

// Walks the lines one by one because the flexible OE words and slot pulses change with the
// sub-frame. Each line is a fixed base plus segments that are raised to the line minimum one at a
// time, so the segments must not be merged before the maximum is taken.
double FrameClocksId7(const BlankingCallInputs& call) {
  // Words 13 to 20 are counted once either way. With status 2 they join the fixed base; otherwise
  // they go into the last segment, where they help to reach the line minimum.
  const bool colBlankingMoved = m_nColBlankingStatus == 2;
  const int64_t base = colBlankingMoved ? SumStored(13, 22) : SumStored(21, 22);
  const int64_t colBlanking = colBlankingMoved ? 0 : SumStored(13, 20);
  const double x = LineMinimum();
  const uint32_t shiftBits = m_DefaultPara.nShiftBits;
  const RefreshRatePara* selected = SelectedCandidate();
  const int64_t slots = selected != nullptr ? selected->SlotMode.nSlotsPerRow : 0;
  const uint64_t entries = selected != nullptr ? selected->SlotMode.nPulsesPerRow : 0;
  double a = 0.0;
  double b = 0.0;
  double c = 0.0;
  double gain = 0.0;
  ::GetError(0, &a, &b, &c, &gain);
  // At the common gain only the last word of the 101..107 run is counted in the last slot.
  const int64_t runFrom = gain == 63.0 ? 107 : 101;
  const int64_t endRun = SumStored(runFrom, 107);
  const auto r = [](int64_t k) { return static_cast<double>(StoredTime(k)); };
  // With a minimum of 40, a segment of 25 clocks counts as 40 and one of 60 stays 60. Word 27 and
  // word 30 are added outside this maximum.
  const auto atLeastX = [x](int64_t clocks) { return std::max(static_cast<double>(clocks), x); };
  const int64_t flex = FLEXOEADDR;
  double sum = 0.0;
  ForEachLine(call.subFrames, [&](uint64_t p, uint32_t) {
    // Four words per sub-frame: p = 2 and j = 1 read FLEXOEADDR + 9. SolveDeltaKId7 derives its
    // last flexible OE word from this layout, so the two must change together.
    const auto fx = [&](int64_t j) { return AbsTime(flex + 4 * static_cast<int64_t>(p) + j); };
    double line = 0.0;
    if (shiftBits == 2) {
      const int64_t tail =
          StoredTime(31) + StoredTime(32) + SumStored(101, 107) + colBlanking + fx(2) + fx(3);
      line = static_cast<double>(base) + atLeastX(StoredTime(23) + StoredTime(26) + fx(1)) + r(27) +
             atLeastX(tail);
    } else if (shiftBits == 3) {
      const int64_t tail =
          StoredTime(31) + StoredTime(32) + SumStored(101, 107) + colBlanking + fx(2) + fx(3);
      line = static_cast<double>(base) + atLeastX(SumStored(23, 26)) + r(27) +
             atLeastX(StoredTime(28) + StoredTime(29) + fx(0) + fx(1)) + r(30) + atLeastX(tail);
    } else {
      line = static_cast<double>(base) + atLeastX(SumStored(23, 26)) + r(27);
      // With 5 slots the loop takes slots 1 to 3 and the closing term takes slot 4. Two slots or
      // fewer leave no middle slot.
      const int64_t lastMiddle = std::min(slots - 2, kLastMiddleSlot);
      for (int64_t j = 1; j <= lastMiddle; ++j) {
        line +=
            atLeastX(StoredTime(26) + StoredTime(28) + SlotPulses(p, entries, slots, j)) + r(27);
      }
      line += atLeastX(StoredTime(28) + SlotPulses(p, entries, slots, slots - 1) + endRun +
                       colBlanking) +
              r(27);
    }
    sum += line;
  });
  // These terms come once per frame, outside the line walk.
  return sum + static_cast<double>(SumBlockWords(11)) + x + 3.0;
}

// ---- Chip id 8

double FrameClocks9935(const BlankingCallInputs& call) {
  const double steps = call.steps9935;
  const double rows = m_nScanNum;
  const int64_t s9 = SegmentCount();
  // Terms are grouped by how often they occur: here once per frame, then per step and row, per
  // row, and per gap between steps. The run from 417 holds s9 - 1 words.
  double clocks = static_cast<double>(SumStoredPlusOne(0, 10) + SumStoredPlusOne(374, 382) +
                                      SumStoredPlusOne(417, s9 + 415) + SumStoredPlusOne(409, 416));
  clocks += steps * rows * static_cast<double>(SumStoredPlusOne(11, 19));
  clocks += steps * rows * static_cast<double>(SumStoredPlusOne(54, s9 + 48));
  clocks += rows * static_cast<double>(SumStoredPlusOne(20, 45));
  clocks += (steps - 1.0) * rows * static_cast<double>(SumStoredPlusOne(46, 53));
  // Step j takes one word from each of four runs that lie 64 words apart: step 2 reads 120, 184,
  // 248 and 312. The 4 is the usual one extra clock for each word.
  const int64_t stepWords = SumRun(0, RunLength(steps), [](int64_t j) {
    return StoredTime(118 + j) + StoredTime(182 + j) + StoredTime(246 + j) + StoredTime(310 + j) +
           4;
  });
  clocks += rows * static_cast<double>(stepWords);
  return clocks;
}

// Words that are the same for every sub-frame are multiplied by the steps (sub-frames x repeats).
// Runs that hold separate words per sub-frame are summed over the sub-frames first and then
// multiplied by the repeat count alone.
double FrameClocks9935v9(const BlankingCallInputs& call) {
  const double steps = call.steps9935;
  const double rows = m_nScanNum;
  const double repeat = m_DefaultPara.nRepeatNum;
  const int64_t subFrames = call.subFrames;
  const bool paired = IsPairedRowType(m_n9739Mode);
  const double m3 = paired ? 3.0 : 1.0;
  const int64_t s9 = SegmentCount();
  const int64_t rowRun = MPadShortRun() ? 8 : 26;
  const auto v = [](int64_t k) { return StoredTime(k) + 1; };
  const auto absV = [](int64_t w) { return AbsTime(w) + 1; };

  double clocks = static_cast<double>(SumStoredPlusOne(0, 10) + StretchedRun38(s9 + 16));
  clocks += steps * rows *
            static_cast<double>(paired ? SumStoredPlusOne(11, 37) : SumStoredPlusOne(11, 18));
  const int64_t lineWords = SumRun(0, subFrames, [&](int64_t j) { return absV(1921 + 2 * j); });
  clocks += rows * repeat * static_cast<double>(lineWords);
  clocks += steps * rows * m3 * static_cast<double>(SumStoredPlusOne(72, s9 + 66));
  // Paired row types add two more runs. They start 26 words apart, so the long run fills 136 to
  // 161 and 162 to 187 without overlap.
  clocks += rows * static_cast<double>(SumRun(0, rowRun, [&](int64_t k) {
              return v(38 + k) + (paired ? v(136 + k) + v(162 + k) : 0);
            }));
  const int64_t gaps = paired ? v(64) + v(67) + v(68) + v(69) + v(70) + v(71) : v(64) + v(71);
  clocks += (steps - 1.0) * rows * m3 * static_cast<double>(gaps);
  // Six words for each sub-frame after the first: 4 sub-frames read 18 words, 1024 to 1041.
  const int64_t rowOeWords = SumAbsPlusOne(1024, 1024 + 6 * (subFrames - 1) - 1);
  clocks += rows * repeat * static_cast<double>(rowOeWords);
  clocks += rows * repeat * static_cast<double>(SumRun(0, 2 * subFrames, [&](int64_t k) {
              return paired ? 3 * absV(1408 + k) + absV(1536 + k) + absV(1664 + k) + absV(1792 + k)
                            : absV(1408 + k) + absV(1536 + k);
            }));
  // Counted per gap between steps only, not per row.
  if (!paired) clocks += 16.0 * (steps - 1.0);
  return clocks;
}

// ---- Chip ids 12 and 17

namespace {

// The two rounding forms of a time field with the divisor d: e(x) = x / d + 1 and
// q(x) = (x - H) / d + 1 + H, the divisions truncating toward zero.
struct Id12Forms {
  // With d = 2 and h = 4, x = 11 gives E = 6 and Q = 3 + 1 + 4 = 8. With d = 1 both forms reduce
  // to x + 1, the count the other chips use.
  int64_t d;
  int64_t h;  // m_nOEHiLevel
  int64_t E(int64_t x) const { return x / d + 1; }
  int64_t Q(int64_t x) const { return (x - h) / d + 1 + h; }
};

// This set switches several items of FrameClocksId12 together: the level products in items 2 and
// 4, the later start word in item 5 and the divided words in item 9.
bool IsPlainRowChipCode(int32_t m) { return m == 0 || m == 1 || m == 3 || m == 4; }

constexpr uint32_t kStartColourFlag = 3;

// Item 1: the line head of the row-decoder setup.
double LineHeadId12(int32_t m, uint32_t sclkPra) {
  // All three forms are (groups x 16 x divider + 144) x h1; code 3 has a fixed 2 groups. For the
  // last form, a shift length of 256 and 64 lines in a mode other than 7 give max(16, 8) + 1 = 17
  // groups.
  const double div = m_nShiftClockDiv;
  const double h1 = static_cast<double>(sclkPra) + 1.0;
  const int64_t len16 = m_nShiftLen / 16;
  if (m == 3) return (32.0 * div + 144.0) * h1;
  if (m == 1) return ((static_cast<double>(len16) + 1.0) * 16.0 * div + 144.0) * h1;
  const double lines = static_cast<double>(m_nTotalLine);
  // A partly filled group counts in full: 20 lines give 3 groups of 8, or 2 groups of 16 in mode
  // 7.
  const int64_t cl = TruncI64(std::ceil(m_n9739Mode == 7 ? lines / 16.0 : lines / 8.0));
  return ((static_cast<double>(std::max(len16, cl)) + 1.0) * 16.0 * div + 144.0) * h1;
}

}  // namespace

// Counts the clocks of one repeat: the factors use the sub-frame count k, not the steps.
// IdleTimeId12 divides the period by the repeat count to match, so the two must be changed
// together.
double FrameClocksId12(const BlankingCallInputs& call) {
  const int32_t m = call.rowChipCode;
  const bool plain = IsPlainRowChipCode(m);
  const bool paired = IsPairedRowType(m_n9739Mode);
  const Id12Forms f{call.divisor, m_nOEHiLevel};
  const int64_t oeHi = m_nOEHiLevel;
  const double levels = static_cast<double>(m_nOELoLevel) + 1.0 + static_cast<double>(oeHi);
  const double k = call.subFrames;
  const int64_t subFrames = call.subFrames;
  const double rows = m_nScanNum;
  const double m3 = paired ? 3.0 : 1.0;
  const int64_t s9 = SegmentCount();
  const bool shortRun = MPadShortRun();
  const auto r = [](int64_t w) { return StoredTime(w); };

  double clocks = LineHeadId12(m, call.sclkPra);  // 1
  const double q2 =
      plain ? static_cast<double>(s9 + 16) * levels : static_cast<double>(StretchedRun38(s9 + 16));
  // The fraction is dropped before the sum: 30 words at 5 levels give 150, and 1.25 x 150 = 187.5
  // counts as 187.
  clocks += TruncI32(1.25 * q2);  // 2
  int64_t lineWords = 0;          // 3
  if (paired) {
    lineWords = SumStoredPlusOne(11, 37);
  } else {
    lineWords = SumStoredPlusOne(11, 17) +
                ((m_nStartColor[kStartColourFlag] >> 1) == 0 ? StoredTime(18) + 1 : 2 * oeHi + 1);
  }
  clocks += k * rows * static_cast<double>(lineWords);
  clocks += rows * (plain ? 2.0 * k * levels + k * static_cast<double>(f.E(AbsTime(481)))  // 4
                          : k * levels);
  clocks +=
      k * rows * m3 *  // 5
      static_cast<double>(SumRange(plain ? 74 : 72, s9 + 66, [&](int64_t w) { return f.E(r(w)); }));
  const int64_t runLen = shortRun ? 8 : 26;  // 6
  // The short run, 464 to 471, is the last 8 words of the long run, 446 to 471.
  const int64_t runAt = shortRun ? 464 : 446;
  clocks += rows * static_cast<double>(SumRun(0, runLen, [&](int64_t j) {
              return f.Q(AbsTime(runAt + j)) + (paired ? f.Q(r(136 + j)) + f.Q(r(162 + j)) : 0);
            }));
  int64_t gaps = 0;  // 7
  if (paired) {
    // Unlike Q, this form does not add the high level back: with d = 1, a high level of 4 and a
    // word of 10 it gives 7, where Q gives 11.
    for (int64_t j : {0, 3, 4, 5, 6, 7}) gaps += (r(64 + j) - oeHi) / f.d + 1;
  } else {
    gaps = f.Q(r(64)) + f.Q(r(71));
  }
  clocks += (k - 1.0) * rows * m3 * static_cast<double>(gaps);
  // The second argument of SumRun is a length, not an end word.
  clocks += rows * static_cast<double>(SumRun(1024, 6 * (subFrames - 1),  // 8
                                              [&](int64_t w) { return f.Q(AbsTime(w)); }));
  clocks += rows * static_cast<double>(SumRun(0, 2 * subFrames, [&](int64_t j) {  // 9
              const int64_t a = AbsTime(1408 + j);
              const int64_t b = AbsTime(1536 + j);
              if (paired)
                return 3 * (a + 1) + (b + 1) + (AbsTime(1664 + j) + 1) + (AbsTime(1792 + j) + 1);
              // The plain codes round the second run by position: even words with E, odd words
              // with Q.
              if (plain) return f.E(a) + (j % 2 == 0 ? f.E(b) : f.Q(b));
              return (a + 1) + (b + 1);
            }));
  clocks += static_cast<double>(SumAbsPlusOne(419, 424) + f.Q(AbsTime(446)) +  // 10
                                SumAbsPlusOne(438, 441) + 280);
  // Widening the first term makes the whole sum 64-bit.
  const int64_t lowFirstLines =  // 11
      int64_t{m_nLowFirstLine[0]} + m_nLowFirstLine[1] + m_nLowFirstLine[2];
  clocks += static_cast<double>(shortRun ? lowFirstLines : 4 * lowFirstLines);
  return clocks;
}

// The period of one repeat less its clocks, in ns. For any card id but 2, the factor shortens the
// period by about 0.025 %.
double IdleTimeId12(double frameClocks) {
  const double factor = m_nControlCardID == 2 ? 1.0 : 1.00025;
  const double repeat = m_DefaultPara.nRepeatNum;
  const double clock = Quotient(1000.0, m_nSysClock);
  // The field time is in microseconds here, so the camera time comes off before the scaling to ns.
  // At 50 Hz the field is 20000; a camera time of 2000, 8 repeats and factor 1 leave 2250000 ns
  // per repeat.
  if (nchipID == 12 && m_n9935Bipcam != 0) {
    const double field = Quotient(1000000.0, m_nFieldFrequence);
    return Quotient((field - CameraTimeUs(m_nIPCamPara[6])) * 1000.0, repeat * factor) -
           frameClocks * clock;
  }
  // Without the camera budget, 60 Hz with 8 repeats and factor 1 gives about 2083333 ns per
  // repeat.
  return Quotient(1000000000.0, static_cast<double>(m_nFieldFrequence) * repeat * factor) -
         frameClocks * clock;
}

}  // namespace lp
