// Frame clock counts of the PWM-mode chips (ids 4, 5, 6 and 10) and of the 9931 (id 20),
// which sum a line time per sub-frame step and row, and the idle-time forms of every solver.
#include "timingplan/blanking_frames.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/image.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/row_chip_code.h"
#include "core/timing_state.h"
#include "engines/oe_work_9931.h"
#include "oe/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "timingplan/blanking_terms.h"

namespace lp {

using namespace blanking;

namespace {

constexpr int64_t kEightWords = 8;
constexpr int64_t kFiveWords = 5;
constexpr uint32_t kColours = 3;
constexpr uint32_t kCardWithSecondCount = 3;
constexpr uint32_t kVersion4 = 4;
constexpr int64_t kSclkPraWord = 18;  // bit 8: the shift clock runs at half rate

// Every sub-frame step i (sub-frame p = i / R) of a frame, in that order.
template <typename F>
void ForEachStep(uint32_t subFrames, F visit) {
  const uint64_t repeat = m_DefaultPara.nRepeatNum;
  const uint64_t steps = uint64_t{subFrames} * repeat;
  for (uint64_t i = 0; i < steps; ++i) visit(i, i / repeat);
}

// Adds the lines of one step's rows to sum, row by row and in each row colour by colour: row 0
// has its own values (its first line), every later row the same ones. The additions are those
// of a line-by-line sum, in its order.
template <size_t N>
void AddRows(double& sum, const double (&row0)[N], const double (&later)[N]) {
  if (m_nScanNum == 0) return;
  for (const double v : row0) sum += v;
  for (uint32_t n = 1; n < m_nScanNum; ++n) {
    for (const double v : later) sum += v;
  }
}

// oe(plane x S x G + p x S + S - 1): the pulse of the last bit of sub-frame p in a colour
// plane; 0 for a cell outside the table. The index is formed in double so that no product can
// wrap; below 4096 every term is exact.
int64_t LastBitPulse(uint32_t plane, uint64_t p, uint32_t shiftBits, uint32_t subFrames) {
  const double s = shiftBits;
  const double index = static_cast<double>(plane) * s * static_cast<double>(subFrames) +
                       static_cast<double>(p) * s + s - 1.0;
  if (index < 0.0 || index >= static_cast<double>(kOeTable9929Entries)) return 0;
  return m_nOeTable9929[static_cast<uint32_t>(index)];
}

// The fixed part of a line: eight words, the S - 1 words of the bit run, and five words.
int64_t LineWords(int64_t eightAt, int64_t bitsAt, int64_t fiveAt) {
  return SumMappedPlusOne(eightAt, kEightWords) +
         SumMappedPlusOne(bitsAt, int64_t{m_DefaultPara.nShiftBits} - 1) +
         SumMappedPlusOne(fiveAt, kFiveWords);
}

// ---- One line per step and row

// Steps whose line is held to the line minimum in the special refresh sets: the head steps,
// then two steps of every period from `first` on.
struct SpecialSteps {
  uint32_t mode;
  int64_t headLast;
  int64_t first;
  int64_t period;
};
constexpr SpecialSteps kSpecialSteps[] = {{1, 10, 20, 11}, {2, 9, 18, 10}};

bool IsClampedStep(uint64_t step) {
  const int64_t i = static_cast<int64_t>(step);
  for (const SpecialSteps& s : kSpecialSteps) {
    if (s.mode != m_nSpecialRefreshMode) continue;
    return i <= s.headLast || (i - s.first) % s.period == 0 || (i - s.first - 1) % s.period == 0;
  }
  return true;
}

enum class LineClamp : uint8_t { kNever, kSpecialSteps };

// The sum over steps and rows of one line: the words at 4, 12 and fiveAt, the largest first
// line on row 0, and the last bit's pulse + 1.
double SingleLineSum(uint32_t subFrames, int64_t fiveAt, LineClamp clamp) {
  const int64_t words = LineWords(4, 12, fiveAt);
  const int64_t firstLine = LargestFirstLine();
  const uint32_t shiftBits = m_DefaultPara.nShiftBits;
  const double x = LineMinimum();
  double sum = 0.0;
  ForEachStep(subFrames, [&](uint64_t i, uint64_t p) {
    const int64_t pulse = LastBitPulse(0, p, shiftBits, subFrames);
    const bool clamped = clamp == LineClamp::kSpecialSteps && IsClampedStep(i);
    const auto value = [&](int64_t first) {
      const double line = static_cast<double>(words + first + pulse + 1);
      return clamped ? std::max(line, x) : line;
    };
    const double row0[1] = {value(firstLine)};
    const double later[1] = {value(0)};
    AddRows(sum, row0, later);
  });
  return sum;
}

// ---- Three colour lines per step and row (the paired row decoders of chips 4 and 10)

struct ColourRuns {
  int64_t eightAt;
  int64_t bitsAt;
  int64_t fiveAt;
};
constexpr ColourRuns kColourRunsRowType2[kColours] = {{46, 54, 62}, {25, 33, 41}, {4, 12, 20}};
constexpr ColourRuns kColourRunsRowType1011[kColours] = {{62, 70, 86}, {33, 41, 57}, {4, 12, 28}};

double ColourLineFrameClocks(const ColourRuns (&runs)[kColours], uint32_t subFrames) {
  int64_t words[kColours];
  for (uint32_t c = 0; c < kColours; ++c) {
    words[c] = LineWords(runs[c].eightAt, runs[c].bitsAt, runs[c].fiveAt);
  }
  const uint32_t shiftBits = m_DefaultPara.nShiftBits;
  const double x = LineMinimum();
  double sum = 0.0;
  ForEachStep(subFrames, [&](uint64_t, uint64_t p) {
    double row0[kColours];
    double later[kColours];
    for (uint32_t c = 0; c < kColours; ++c) {
      const int64_t line = words[c] + LastBitPulse(c, p, shiftBits, subFrames) + 1;
      row0[c] = std::max(static_cast<double>(line + m_nFirstLine9929[c]), x);
      later[c] = std::max(static_cast<double>(line), x);
    }
    AddRows(sum, row0, later);
  });
  return sum + static_cast<double>(SumStored(0, 2)) + x + 17.0;
}

// ---- The 9930 layout at version 5 with a paired row decoder

constexpr int64_t kTailWords9930v5[] = {60, 62, 63, 64};
constexpr int64_t kLeadWords9930v5[] = {61, 62, 63};  // the third colour only

template <size_t N>
int64_t SumMappedWords(const int64_t (&words)[N]) {
  int64_t sum = 0;
  for (int64_t k : words) sum += MappedTime(k) + 1;
  return sum;
}

struct ColourLine9930v5 {
  int64_t bitsAt;
  bool leadWords;
};
constexpr ColourLine9930v5 kColourLines9930v5[kColours] = {{12, false}, {28, false}, {44, true}};

double PairedFrameClocks9930v5(uint32_t subFrames) {
  int64_t words[kColours];
  for (uint32_t c = 0; c < kColours; ++c) {
    const ColourLine9930v5& line = kColourLines9930v5[c];
    words[c] = SumMappedPlusOne(4, kEightWords) +
               SumMappedPlusOne(line.bitsAt, int64_t{m_DefaultPara.nShiftBits} - 1) +
               (line.leadWords ? SumMappedWords(kLeadWords9930v5) : 0) +
               SumMappedWords(kTailWords9930v5);
  }
  const uint32_t shiftBits = m_DefaultPara.nShiftBits;
  double sum = 0.0;
  ForEachStep(subFrames, [&](uint64_t, uint64_t p) {
    double row0[kColours];
    double later[kColours];
    for (uint32_t c = 0; c < kColours; ++c) {
      // The last bit's pulse enters without the + 1 of the other layouts.
      const int64_t line = words[c] + LastBitPulse(c, p, shiftBits, subFrames);
      row0[c] = static_cast<double>(line + m_nFirstLine9929[c]);
      later[c] = static_cast<double>(line);
    }
    AddRows(sum, row0, later);
  });
  return sum;
}

// ---- The 9931

// Bits 3..15 of an absolute word through the chip's register remapping.
int64_t MappedAbsTime(uint64_t word) {
  uint16_t out = 0;
  if (word < kMainWords) GetRegField(static_cast<int32_t>(word), 3, 15, &out, 0, 0);
  return out;
}

// MappedAbsTime over the run of words first .. last, with the remapping looked up once
// where the chip moves the whole run by one distance.
class MappedAbsTimes {
 public:
  MappedAbsTimes(int64_t first, int64_t last) : whole_(RegFieldRunShift(first, last, &shift_)) {}

  int64_t At(uint64_t word) const {
    if (!whole_) return MappedAbsTime(word);
    return word < kMainWords ? AbsTime(static_cast<int64_t>(word) + shift_) : 0;
  }

 private:
  int64_t shift_ = 0;
  bool whole_;
};

// sum + line, added count times one after another. While every partial sum is an integer
// below 2^53 in size each addition is exact, so the sum is then taken in one step.
double AddRepeatedly(double sum, int64_t line, uint32_t count) {
  constexpr double kHalfExact = 4503599627370496.0;  // 2^52, a margin for the bound's rounding
  if (count == 0) return sum;
  const double bound = std::fabs(sum) + std::fabs(static_cast<double>(line)) * count;
  if (bound <= kHalfExact && sum == static_cast<double>(static_cast<int64_t>(sum))) {
    return sum + static_cast<double>(line * int64_t{count});
  }
  for (uint32_t n = 0; n < count; ++n) sum += static_cast<double>(line);
  return sum;
}

// sw(j): slot width j of the work area of the selected candidate, as a u32 entry.
int64_t SlotWidth(const OeWork9931* work, uint64_t j) {
  if (work == nullptr || j >= static_cast<uint64_t>(kSlotWidths9931)) return 0;
  return static_cast<uint32_t>(work->slotWidth[j]);
}

constexpr int64_t kAddBrightWord = 508;
constexpr int64_t kRowOeWord9931 = 1024;  // three row words per step, eight apart
constexpr int64_t kAddBrightWordsAfter = 6;

}  // namespace

bool IsPairedRowType(uint32_t rowType) { return rowType == 2 || rowType == 10 || rowType == 11; }

BlankingCallInputs TakeBlankingCallInputs() {
  BlankingCallInputs in{};
  in.subFrames = m_DefaultPara.nSubFrames;
  in.steps9935 =
      static_cast<double>(m_DefaultPara.nSubFrames) * static_cast<double>(m_DefaultPara.nRepeatNum);
  in.rowChipCode = GetRowChipCode();
  const RefreshRatePara* selected = SelectedCandidate();
  in.divisor =
      (selected != nullptr && selected->Mode9935.nRepeat > 1 && selected->Mode9935.nSubFrames != 64)
          ? 2
          : 1;
  in.sclkPra = (MainWord(kSclkPraWord) >> 8) & 1u;
  return in;
}

// ---- Idle times

double blanking::CameraTimeUs(uint32_t budget) {
  if (budget < 1 || budget > 4) return 0.0;
  double sum = 0.0;
  for (uint32_t k = 1; k <= budget + 1; ++k) sum += static_cast<double>(m_nIPCamPara[k]);
  return sum;
}

namespace {

// The frame period less the camera times, in ns, minus the frame's clocks.
double IdleTimeWithCamera(double frameClocks, uint32_t budget) {
  const double field = m_nFieldFrequence == 0 ? 0.0 : 1000000.0 / m_nFieldFrequence;
  const double clock = m_nSysClock == 0 ? 0.0 : 1000.0 / m_nSysClock;
  return (field - CameraTimeUs(budget)) * 1000.0 - frameClocks * clock;
}

}  // namespace

double IdleTimeNs(double frameClocks, bool with3D) {
  double idle = FramePeriodNs() - frameClocks * ClockPeriodNs();
  if (with3D) idle -= static_cast<double>(m_n3Dpara) * 1000.0;
  return idle;
}

double IdleTime9961(double frameClocks) {
  if (m_n9935Bipcam == 0) return IdleTimeNs(frameClocks, false);
  return IdleTimeWithCamera(frameClocks, m_DefaultPara.nRepeatNum);
}

double IdleTime9935v9(double frameClocks) {
  if (m_n9935Bipcam == 0) return IdleTimeNs(frameClocks, false);
  return IdleTimeWithCamera(frameClocks, m_nIPCamPara[6]);
}

// ---- Frame clock counts

double FrameClocks9930(const BlankingCallInputs& call) {
  const double sum = SingleLineSum(call.subFrames, 28, LineClamp::kNever);
  return sum + static_cast<double>(SumBlockWords(7)) + LineMinimum() + 25.0;
}

double FrameClocksId4(const BlankingCallInputs& call) {
  if (m_n9739Mode == 2) return ColourLineFrameClocks(kColourRunsRowType2, call.subFrames);
  if (m_n9739Mode == 10 || m_n9739Mode == 11) {
    return ColourLineFrameClocks(kColourRunsRowType1011, call.subFrames);
  }
  const int64_t fiveAt = m_nVersionID == kVersion4 ? 28 : 36;
  const double sum = SingleLineSum(call.subFrames, fiveAt, LineClamp::kSpecialSteps);
  const int64_t heads = SumStored(0, 2);
  double clocks = sum + static_cast<double>(heads);
  if (m_nControlCardID == kCardWithSecondCount) clocks += static_cast<double>(heads);
  return clocks + LineMinimum() + 25.0;
}

double FrameClocks9961(const BlankingCallInputs& call) {
  const double sum = SingleLineSum(call.subFrames, 28, LineClamp::kSpecialSteps);
  return sum + static_cast<double>(SumStored(0, 2)) + LineMinimum() + 25.0;
}

double FrameClocks9930v5(const BlankingCallInputs& call) {
  const double sum = IsPairedRowType(m_n9739Mode)
                         ? PairedFrameClocks9930v5(call.subFrames)
                         : SingleLineSum(call.subFrames, 60, LineClamp::kNever);
  return sum + static_cast<double>(SumBlockWords(10)) + LineMinimum() + 17.0;
}

double FrameClocks9931(const BlankingCallInputs& call, uint32_t lastAddWord) {
  const uint32_t shiftBits = m_DefaultPara.nShiftBits;
  const int64_t addWords = SumAbsPlusOne(kAddBrightWord, kAddBrightWord + int64_t{lastAddWord});
  const RefreshRatePara* selected = SelectedCandidate();
  const OeWork9931* work = selected != nullptr ? selected->Mode9931.pWork : nullptr;
  const double errorMean = (m_dErrorR[0] + m_dErrorG[0]) / 2.0;
  const double oeHigh = m_nOEHiLevel;
  double sum = 0.0;
  const uint64_t repeat = m_DefaultPara.nRepeatNum;
  const uint64_t steps = uint64_t{call.subFrames} * repeat;
  const MappedAbsTimes rowTimes(kRowOeWord9931,
                                kRowOeWord9931 + 8 * static_cast<int64_t>(steps) - 6);
  // The slots' part of a line depends on the sub-frame alone: taken once per sub-frame.
  int64_t slotPart = 0;
  for (uint64_t i = 0; i < steps; ++i) {
    const uint64_t p = i / repeat;
    if (i % repeat == 0) {
      const uint64_t first = p * shiftBits;
      slotPart = 0;
      if (shiftBits > 0) {
        // The first slot carries the OE high level and the mean of the red and green errors.
        slotPart +=
            TruncI32(static_cast<double>(SlotWidth(work, first)) + 1.0 + oeHigh + errorMean);
      }
      // Widths past the table read as 0, so each slot there adds its + 1 alone.
      const uint64_t inTable = std::min<uint64_t>(shiftBits, uint64_t{kSlotWidths9931} + 1);
      for (uint64_t k = 1; k < inTable; ++k) slotPart += SlotWidth(work, first + k) + 1;
      if (shiftBits > inTable) slotPart += static_cast<int64_t>(shiftBits - inTable);
    }
    int64_t line = addWords;
    for (uint64_t j = 0; j < 3; ++j) line += rowTimes.At(kRowOeWord9931 + 8 * i + j) + 1;
    line += slotPart;
    // The row does not enter the line.
    sum = AddRepeatedly(sum, line, m_nScanNum);
  }
  const int64_t addAfter = SumRange(kAddBrightWord, kAddBrightWord + kAddBrightWordsAfter,
                                    [](int64_t w) { return AbsTime(w); });
  return sum + static_cast<double>(SumStored(0, 10)) + static_cast<double>(addAfter);
}

}  // namespace lp
