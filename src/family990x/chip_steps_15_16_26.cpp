// Buffer-generation steps of chips 15, 16 and 26: the frame length of the shift clock, the
// chip's engine, its clock and timing register fields and the IC chain table.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/bit_order.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/trace.h"
#include "family990x/chip990x.h"
#include "family990x/chip_steps990x.h"
#include "family990x/engine_15.h"
#include "family990x/engine_16.h"
#include "family990x/engine_16_new.h"
#include "family990x/engine_9905.h"
#include "family990x/fields_by_name.h"
#include "family990x/ic_chain_table990x.h"
#include "family990x/reg_field990x.h"
#include "family990x/state.h"

namespace lp {
namespace {

// Shift-clock cycles per frame: clockHz / field rate / frames / divider; false (no frame to
// plan) for a zero field rate or frame count.
bool CyclesPerFrame(double clockHz, double& cycles) {
  // Both values are divisors below, so a zero has to leave before the division; the callers then
  // skip their engine.
  if (m_nFieldFrequence0x == 0 || m_nFrameNum == 0) return false;
  // With 12 MHz, 60 fields, 10 frames and a divider of 20 this is 12000000 / 60 / 10 / 20 = 1000
  // cycles.
  cycles = clockHz / m_nFieldFrequence0x / m_nFrameNum / frequence0x;
  return true;
}

int32_t CeilI32(double v) { return TruncI32(std::ceil(v)); }

// The pre-pull value as the formulas use it (a stored value is at most 5 bits wide).
int32_t PrePull() { return static_cast<int32_t>(std::min(m_nPrePullValue0x, 0xFFFFu)); }

// A stored 100 means a factor of 1.0; the setters allow up to 255, which gives 2.55. Chips 15 and
// 16 hand their engines the stored number undivided.
double Brightness() { return static_cast<double>(m_nBrightBF0x) / 100.0; }

// Chip 16, frame split 2: the black time of a split in word 13.
void WriteSplitBlackTime16(int32_t p) {
  // Reads back the field Steps16 has just written, (p + 1) * 3 - 1, so that write must come first.
  const double w = RegField990X(11, 0, 7);
  const double split = m_nFrameSplit0x;
  const double t = static_cast<double>(frequence0x) / (p + 1) / split * 12.0 *
                   (1000.0 / static_cast<double>(Tsclk0x));
  const double per = 1e9 / static_cast<double>(m_nFieldFrequence0x) / split / t;
  // A pre-pull value of 0 counts as 10 in this term only; the p + 1 factors still use the real
  // value.
  const double x = p == 0 ? 10.0 : static_cast<double>(p);
  int32_t v = TruncI32(
      per - (x + (w + 1) * 6.0 + (static_cast<double>(m_nShiftLen0x) * 12.5 + 13.0) * (p + 1)));
  // Rounds down to a multiple of 8 and takes one off, so 2406 becomes 2399. The 64-bit step keeps
  // the subtraction from overflowing at the lowest int32 value.
  v = static_cast<int32_t>((int64_t{v} / 8) * 8 - 1);
  if (v >= 4095) v = 4095;
  SetRegField990X(13, 0, 12, CappedFieldBits(v, 13));
}

// Chip 26: the timing record of the last run into the register group at g.
void WriteGroup9905(int32_t g, int32_t e) {
  const TimingPara9905& t = m_TimingPara9905;
  // With the 9646 mode on, the high units are stored less e, which is a single register bit and so
  // 0 or 1.
  const int32_t high = m_n9646Mode0x != 0 ? t.highUnits - e : t.highUnits;
  // fracCode: bits 0..10 and 11..12 in two fields.
  const uint16_t frac = CappedFieldBits(t.fracCode, 13);
  // A group spans words g to g + 6, so groups placed 8 words apart do not overlap.
  SetRegField990X(g, 4, 6, CappedFieldBits(t.splitCount, 3));
  SetRegField990X(g + 1, 4, 9, CappedFieldBits(t.maxPulseCode, 6));
  SetRegField990X(g + 2, 8, 11, CappedFieldBits(high, 4));
  SetRegField990X(g + 3, 4, 9, CappedFieldBits(t.pulseR, 6));
  SetRegField990X(g + 4, 5, 10, CappedFieldBits(t.pulseG, 6));
  // The top two bits go in plain order, the low eleven reversed: 0x801 puts 1 here and 0x400 in
  // word g + 6.
  SetRegField990X(g + 4, 0, 1, (frac >> 11) & 3);
  SetRegField990X(g + 5, 0, 5, CappedFieldBits(t.pulseB, 6));
  SetRegField990X(g + 6, 0, 10, static_cast<uint16_t>(ReverseBits(frac & 0x7FF, 11)));
}

// The timing record of an engine run alone.
void RunTiming9905(double fieldHz) {
  // The result lands in m_TimingPara9905, which WriteGroup9905 reads, so the group must be written
  // before the next run replaces it.
  CalcTimingPara9905(TruncI32(static_cast<double>(Tsclk0x) * 1000000.0),
                     static_cast<int32_t>(frequence0x), fieldHz, TruncI32(m_dErrorSet2R0x),
                     TruncI32(m_dErrorSet2G0x), TruncI32(m_dErrorSet2B0x), &m_TimingPara9905,
                     m_dDeltaK0x);
}

// The arguments are fixed, so each format needs exactly five conversions in the order %lf, %d,
// %lf, %d, %lf.
void Trace9905(const char* format) {
  DebugTrace(format, m_dErrorSet2R0x, m_nGammaStart0x, m_dErrorSet2G0x, m_nGammaStep0x,
             m_dDeltaK0x);
}

}  // namespace

void RunEngine9905(double fieldHz) {
  GenParamBuf9905(usMain0x, TruncI32(static_cast<double>(Tsclk0x) * 1000000.0),
                  static_cast<int32_t>(frequence0x), fieldHz, TruncI32(m_dErrorSet2R0x),
                  TruncI32(m_dErrorSet2G0x), TruncI32(m_dErrorSet2B0x), m_dGammaPara0x,
                  m_dFixValue0x, Brightness(), static_cast<int32_t>(m_nGammaStart0x),
                  static_cast<int32_t>(m_nGammaStep0x), m_dDeltaK0x);
}

bool FrameLength15(int32_t* frameLen) {
  double f = 0.0;
  if (!CyclesPerFrame(static_cast<double>(Tsclk0x) * 1000000.0, f)) return false;
  // Splits the cycles into n parts of at most 1547, and the register holds n - 1. For f = 4000, n
  // is 3, the field gets 2 and, with deltaK 1, the length is 1333. The minimum of 1 keeps n - 1
  // from wrapping and the division below valid.
  const int32_t n = std::max(1, CeilI32(f / 1547.0));
  SetRegField15("N0_INI", static_cast<uint32_t>(n - 1));
  *frameLen = TruncI32(f / n * m_dDeltaK0x);
  return true;
}

bool FrameLength16(int32_t* frameLen) {
  double g = 0.0;
  // Chip 16 counts at four times the shift clock, where chip 15 uses it as it is.
  if (!CyclesPerFrame(static_cast<double>(Tsclk0x) * 4000000.0, g)) return false;
  const double k = m_n9904New0x != 0 ? 544.0 : 5546.0;
  int32_t n = CeilI32(g / k);
  // The flag and the divider go in pairs: 1 with a divider of 1, 0 with 4. There is no divider of
  // 2 or 3, so g = 6000 against 5546 rounds up to 2 and then uses 4, a length of 1500 at deltaK 1.
  uint32_t clkSelDis = n < 2 ? 1 : 0;
  n = n < 2 ? 1 : 4;
  // The current gears 1 and 4 fix the clock selection.
  if (m_nGearCurrent0x == 1) {
    clkSelDis = 1;
    n = 1;
  } else if (m_nGearCurrent0x == 4) {
    clkSelDis = 0;
    n = 4;
  }
  SetRegField16("CLK_SEL_DIS", clkSelDis);
  *frameLen = TruncI32(g / n * m_dDeltaK0x);
  return true;
}

void Steps15() {
  DebugTrace(
      "GetGenParamToBuf990X  Tsclk0x = %d m_nFieldFrequence0x = %d m_nFrameNum = %d frequence0x "
      "= %d m_dDeltaK0x = %lf \n",
      Tsclk0x, m_nFieldFrequence0x, m_nFrameNum, frequence0x, m_dDeltaK0x);
  int32_t frameLen = 0;
  // Without a valid frame length the engine does not run and its tables stay as they were.
  if (!FrameLength15(&frameLen)) return;
  GenParamBuf15(usMain0x, frameLen, static_cast<int32_t>(m_nFrameNum), m_dGammaPara0x,
                static_cast<double>(m_nBrightBF0x), static_cast<int32_t>(m_nGammaStart0x),
                static_cast<int32_t>(m_nGammaStep0x));
  DebugTrace(
      "GetGenParamToBuf990X  nFrameLen = %d m_nGammaStart0x = %d m_nFrameNum = %d m_nGammaStep0x "
      "= %d m_dGammaPara0x = %lf \n",
      frameLen, m_nGammaStart0x, m_nFrameNum, m_nGammaStep0x, m_dGammaPara0x);
}

void Steps16() {
  const int32_t p = PrePull();
  // For p = 3 this stores 11. It has to precede WriteSplitBlackTime16, which reads the field back.
  SetRegField990X(11, 0, 7, static_cast<uint16_t>((p + 1) * 3 - 1));
  // The product is formed in 64 bits so that a large divider cannot wrap; a divider of 20 gives
  // 6250.
  SetRegField990X(12, 0, 15, static_cast<uint16_t>(1000000u / (uint64_t{frequence0x} * 8)));
  if (m_nFrameSplit0x == 2) WriteSplitBlackTime16(p);
  DebugTrace("GetGenParamToBuf990X_0,%d\n", m_n9904New0x);
  int32_t frameLen = 0;
  // A failed frame length skips only the engine; the fields above and the chain table below are
  // still written.
  if (FrameLength16(&frameLen)) {
    const int32_t frames = static_cast<int32_t>(m_nFrameNum);
    const double bright = static_cast<double>(m_nBrightBF0x);
    // The same flag chose the cycle limit in FrameLength16, so the length suits the engine picked
    // here. Only the new engine takes the gamma start and step.
    if (m_n9904New0x != 0) {
      CalcGammaTable990X(usMain0x, frameLen, frames, m_dGammaPara0x, bright,
                         static_cast<int32_t>(m_nGammaStart0x),
                         static_cast<int32_t>(m_nGammaStep0x));
    } else {
      GenParamBuf16(usMain0x, frameLen, frames, m_dGammaPara0x, bright);
    }
  }
  DebugTrace("GetGenParamToBuf990X_1,%d\n", m_n9904New0x);
  BuildIcChainTable990X(m_nPrePullValue0x);
  DebugTrace("GetGenParamToBuf990X_2,%d\n", m_n9904New0x);
}

void Steps26() {
  const int32_t p = PrePull();
  Trace9905(
      "GetGenParamToBuf9905_0  m_dErrorSet2R0x = %lf m_nGammaStart0x = %d m_dErrorSet2G0x = %lf "
      "m_nGammaStep0x = %d m_dDeltaK0x = %lf \n");
  // Read once before the runs, so that all nine groups are written with the same bit.
  const int32_t e = static_cast<int32_t>(RegField990X(RegWord0x(40), 11, 11));
  constexpr double kTrialFieldHz[8] = {24, 30, 50, 60, 100, 120, 200, 240};
  // A trial run is read for its timing record; the run at the field rate rewrites every table
  // and image word, unless it fails (a field rate of 0): then the last trial's tables stay.
  const bool finalRuns = m_nFieldFrequence0x != 0;
  for (int32_t k = 0; k < 8; ++k) {
    // The trials need only the timing record. With a field rate of 0 the 240 Hz trial runs the
    // whole engine instead, to leave usable tables behind.
    if (finalRuns || k < 7) {
      RunTiming9905(kTrialFieldHz[k]);
    } else {
      RunEngine9905(kTrialFieldHz[k]);
    }
    // The trial groups start at words 45, 53 and so on up to 101; the group of the real field rate
    // sits before them at 37.
    WriteGroup9905(45 + 8 * k, e);
  }
  RunEngine9905(static_cast<double>(m_nFieldFrequence0x));
  WriteGroup9905(37, e);
  constexpr int32_t kFixedWords[5] = {636, 637, 638, 646, 647};
  constexpr uint16_t kFixedValues[5] = {0xCC0, 0x800, 0xC00, 0xCFF, 0xFFF};
  // Written after the last engine run, because that run rewrites the image.
  for (int32_t i = 0; i < 5; ++i) SetRegField990X(kFixedWords[i], 0, 11, kFixedValues[i]);
  if (m_n9646Mode0x == 0) {
    SetRegField990X(3, 0, 7,
                    static_cast<uint16_t>(DivOrZero(frequence0x, static_cast<uint32_t>(p + 1))));
  } else if (m_n9646Mode0x == 1) {
    const TimingPara9905& t = m_TimingPara9905;
    SetRegField990X(23, 10, 14, CappedFieldBits(t.maxPulseCode + t.highUnits - e, 5));
    // q is a quarter of the divisor and at least 2, so q - 2 below cannot go negative. For p = 20,
    // 17 / 4 gives q = 4 and a divisor of 16, replacing the unrounded 17 that Set9646Para900x
    // stores.
    const int32_t q = std::max(p - 3, 8) / 4;
    m_n9646Div0x = static_cast<uint32_t>(4 * q);
    SetRegField990X(648, 5, 7, CappedFieldBits(q - 2, 3));
    // 3 * q - 2 is split over two words: for q = 4 the value 10 puts its low three bits, 2, here
    // and the remaining 1 into bit 4 of word 650.
    SetRegField990X(648, 8, 10, static_cast<uint16_t>((3 * q - 2) & 7));
    SetRegField990X(648, 0, 4, static_cast<uint16_t>(p));
    SetRegField990X(650, 4, 4, static_cast<uint16_t>((3 * q - 2) >> 3));
    // Uses the divisor just stored above, so a divider of 64 with divisor 16 writes 4.
    SetRegField990X(3, 0, 7, static_cast<uint16_t>(frequence0x / m_n9646Div0x));
  }
  Trace9905(
      "GetGenParamToBuf9905_1  m_dErrorSet2R0x = %lf m_nGammaStart0x = %d m_dErrorSet2G0x = %lf "
      "m_nGammaStep0x = %d m_dDeltaK0x = %lf \n");
  BuildIcChainTable990X(m_nPrePullValue0x);
  Trace9905(
      "GetGenParamToBuf9905_2  m_dErrorSet2R0x = %lf m_nGammaStart0x = %d m_dErrorSet2G0x = %lf "
      "m_nGammaStep0x = %d m_dDeltaK0x = %lf \n");
}

}  // namespace lp
