// The values and the data tail shared by the 196-word scan programs of chip ids 12 and 17 and
// of the 9935 at IP versions 9 and 10.
#include "scanprog/scan_prog_196.h"

#include <algorithm>
#include <cmath>

#include "api/column/mpad.h"
#include "core/image.h"
#include "core/numeric.h"
#include "core/timing_state.h"
#include "params/timing.h"
#include "scanprog/scan_inputs.h"

namespace lp {
namespace {

using namespace scanword;

// Gathers timing globals into one letter array, from which the layouts of a 196-word program
// compute their words. The row type picks a group, ReadLetters196 uses that group to fill most
// letters, SetLineCount196 adds the line count and its differences, and WriteScanTail196 stores
// words 170 to 195. SetLineCount196 reads letters that ReadLetters196 fills, and the tail reads
// the line count, so this order must hold.
constexpr uint32_t kGroupBTypes[] = {6, 7, 8, 21, 22, 24, 25};

// clang-format off
constexpr ScanWordSpan<1> kTail196[] = {
  {170, 170, {Tw(1, Ltr(kStream))}},
  {171, 171, {Cw(14, Ltr(kQuot, -1))}},
  {172, 172, {Tw(15, Ltr(kStream, 1))}},
  {173, 173, {Cw(13, 35)}},
  {174, 174, {Tw(Ltr(kRem), Ltr(kStream, 1))}},
  {175, 176, {kFill}},
  // The IP register block, 48 words in two transfers.
  {177, 177, {Tw(31, Ltr(kIp))}},
  {178, 178, {Tw(17, Ltr(kIp, 31))}},
  {179, 179, {kFill}},
  {180, 180, {Dw(Ltr(kN, -3, 8))}},
  {181, 195, {Dw(Ltr(kSd, -6, 8))}},
};
// clang-format on
static_assert(SpansRun(kTail196, 170, 195));

// Ceiling of lines / per in double precision, truncated to 32 bits.
int32_t CeilLines(int32_t lines, double per) {
  return TruncI32(std::ceil(static_cast<double>(lines) / per));
}

constexpr int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return std::min(std::max(v, lo), hi); }

}  // namespace

// The type lists don't overlap, so the order of the tests doesn't matter; an unlisted type falls
// to group A.
RowGroup196 RowGroupOf196(uint32_t rowType) {
  if (std::find(std::begin(kGroupBTypes), std::end(kGroupBTypes), rowType) !=
      std::end(kGroupBTypes)) {
    return RowGroup196::kB;
  }
  if (rowType == 2) return RowGroup196::kD;
  if (rowType == 10 || rowType == 11) return RowGroup196::kC;
  return RowGroup196::kA;
}

int32_t MPadBit196() {
  // The query fills nothing when no configuration is loaded.
  uint32_t first = 0, second = 0, third = 0;
  GetMPad(&first, &second, &third);
  return static_cast<int32_t>((third >> 1) & 1u);
}

Letters196 ReadLetters196(uint32_t nFrameCount, uint32_t nScanNum, RowGroup196 group,
                          PairSplit196 split, int32_t mp) {
  const ModeRecord9935& mode = ScanCandidate().Mode9935;
  const int32_t g = I32(mode.nParamC);
  const int32_t bits = I32(mode.nBitCount);
  // Zeroed first: the line-count letters, kT419, kT446 and kP7 stay 0 until they are set after
  // this call.
  Letters196 v{};
  v[kS] = I32(nScanNum);
  v[kR] = I32(m_DefaultPara.nRepeatNum);
  v[kF] = SafeDivI32(I32(nFrameCount), v[kR]);
  v[kR7] = v[kF] == 64 ? v[kR] : 1;
  v[kK] = I32(BLACKADDR);
  v[kL1] = I32(m_nBlockLen1);
  v[kL2] = I32(m_nBlockLen2);
  v[kKL1] = Add32(v[kK], v[kL1]);
  v[kKL12] = Add32(v[kKL1], v[kL2]);
  v[kX] = Add32(Add32(v[kKL12], I32(m_nBlockLen3)), I32(m_nBlockLen4));

  // G + 16 words in four chunks of at most 25; the last chunk takes the rest uncapped.
  const int32_t n = Add32(g, 16);
  // With G = 60, n is 76 and the chunks are 25, 25, 25 and 1.
  v[kC1] = std::min(n, 25);
  v[kC2] = Clamp(Wrap32(int64_t{n} - 25), 0, 25);
  v[kC3] = Clamp(Wrap32(int64_t{n} - 50), 0, 25);
  v[kC4] = std::max(Wrap32(int64_t{n} - 75), 0);
  // Both splits reach G - 36 (6 + 30 or 5 + 31), so one kV serves either: G = 40 gives 30 + 4 or
  // 31 + 4.
  v[kU] = split == PairSplit196::kFrom481At30 ? std::min(Wrap32(int64_t{g} - 6), 30)
                                              : std::min(Wrap32(int64_t{g} - 5), 31);
  v[kV] = std::max(Wrap32(int64_t{g} - 36), 0);

  v[kMpN] = mp == 1 ? 8 : 26;
  v[kMpW] = mp == 1 ? 464 : v[kX];
  v[kIc] = I32(ICREGADDR);
  v[kZq] = I32(ZQ9737ADDR);
  v[kStream] = I32(STREAMADDR);
  v[kIp] = I32(IPREGADDR);

  const int32_t s = I32(nSclk_mode);
  v[kSclk] = s;
  v[kSd] = I32(m_nShiftLen) / 16;
  // Type 10 also counts by 16 here, unlike in ScanLineGroups, so that function can't replace this
  // count.
  const bool wideRows = (group == RowGroup196::kB && m_n9739Mode == 7) ||
                        (group == RowGroup196::kC && m_n9739Mode == 10);
  const int32_t rt = CeilLines(I32(m_nTotalLine), wideRows ? 16.0 : 8.0);
  const int32_t clocks = Add32(s, 1);
  v[kRs] = Mul32(rt, clocks);
  v[kRsSclk] = Mul32(v[kRs], clocks);
  v[kZqRs] = Add32(v[kZq], Mul32(3, v[kRs]));
  v[kT167] = rt > v[kSd] ? 1 : 0;
  v[kG8] = s != 0 ? 17 : 8;
  v[kGPerClock] = SafeDivI32(v[kG8], clocks);

  const int32_t k = group == RowGroup196::kA || group == RowGroup196::kB ? 1 : 3;
  const int32_t streamWords = Mul32(Mul32(v[kS], bits), k);
  // S = 32, 10 bits and k = 1 make 320 words: 21 transfers of 15 and 5 left over. The tail stores
  // the quotient less one.
  v[kQuot] = streamWords / 15;
  v[kRem] = Wrap32(int64_t{streamWords} - int64_t{15} * v[kQuot]);
  return v;
}

void SetLineCount196(Letters196& v, int32_t lines) {
  v[kN] = lines;
  v[kNmRs] = Wrap32(int64_t{lines} - v[kRs]);
  v[kNmG] = Wrap32(int64_t{lines} - v[kG8]);
  // At N = sd + 1 the formula would give -1, so that case is pinned to 0.
  v[kE] = lines == Add32(v[kSd], 1) ? 0 : Wrap32(int64_t{lines} - v[kSd] - 2);
}

// For 100 lines: 13 groups, 86 / 16 rounds up to 6, and the result is 7.
int32_t Type15Lines196() {
  const double groups = std::ceil(static_cast<double>(I32(m_nTotalLine)) / 8.0);
  return Add32(TruncI32(std::ceil((groups * 6.0 + 8.0) / 16.0)), 1);
}

// Both ends are included; a first above last writes nothing.
void WriteScanFillers196(int32_t first, int32_t last) {
  for (int32_t k = first; k <= last; ++k) StoreScanWord(k, kScanFiller);
}

void WriteScanTail196(const Letters196& v) { WriteScanSpans(kTail196, 0, v); }

}  // namespace lp
