// The field writes shared by the PWM-mode register builders.
#include "drivers/registers/pwm_mode_writes.h"

#include <iterator>

#include "core/image.h"
#include "core/reg_field_word.h"
#include "core/selected_candidate.h"
#include "drivers/registers/older_chip_vocab.h"
#include "ledparam/column.h"
#include "regfields/blank_code_table.h"
#include "regfields/field_at.h"

namespace lp::pwmregs {
namespace {

// A permutation of 0..15, so distinct indexes give distinct codes. With prefix 4 and group 3 the
// index is 6 and the code 9.
constexpr uint32_t kCodeTable16[] = {0, 8, 4, 10, 5, 2, 9, 12, 6, 11, 13, 14, 7, 3, 1, 15};
constexpr uint32_t CodeTable16(int64_t i) {
  return (i >= 0 && i < int64_t{std::size(kCodeTable16)}) ? kCodeTable16[i] : 0u;
}
// CodeTable32 is the blank-time code table.
uint32_t CodeTable32(int64_t i) {
  // The index is 64-bit so that a large pulse count plus 1 or 3 cannot wrap round to a low entry;
  // an index outside the table reads as 0.
  return (i >= 0 && i < int64_t{kBlankCodeCount}) ? m_nBlankCodeTable[i] : 0u;
}

constexpr uint8_t kOne[] = {0};
constexpr uint8_t kPairLanes[] = {0, 4};
constexpr uint8_t kRgbLanes[] = {0, 1, 2};
constexpr uint8_t kWideLanes[] = {0, 1, 2, 4, 5, 6};
constexpr uint8_t kHighLanes[] = {5, 6, 7};

// The spans point at namespace-scope arrays, so they stay valid after the return.
std::span<const uint8_t> LaneOffsets(Lanes l) {
  switch (l) {
    case Lanes::kOne: return kOne;
    case Lanes::kPair: return kPairLanes;
    case Lanes::kRgb: return kRgbLanes;
    case Lanes::kWide: return kWideLanes;
    case Lanes::kHigh: return kHighLanes;
  }
  return kOne;
}

int64_t BlockWord(int64_t n) { return int64_t{ICREGADDR} + n; }

// Image word 979 keeps one parked 3-bit gain code per colour.
constexpr int64_t kParkedCodeWord = 979;
constexpr uint32_t kColours = 3;
constexpr double kFullGain = 63.0;

// The colour's gain, or false when the reader delivers none (an RGB order outside 0..5).
bool ColourGain(uint32_t colour, double* gain) {
  constexpr double kUnread = -1.0;
  double a = 0.0, b = 0.0, c = 0.0, g = kUnread;
  // A gain still at -1 after an LP_OK return means none was delivered; *gain is then left
  // untouched.
  if (GetError(colour, &a, &b, &c, &g) != LP_OK || g == kUnread) return false;
  *gain = g;
  return true;
}

}  // namespace

bool SelectedPwmInputs(PwmInputs* out) {
  const RefreshRatePara* cand = SelectedCandidate();
  if (cand == nullptr) return false;
  const PwmModeRecord& r = cand->PwmMode;
  *out = {r.nPulsesPerRow, r.nPrefixBits, r.nGroupBits, r.nRowBits, r.nCol0Error};
  return true;
}

uint16_t ValueOf(Val v, const PwmInputs& in) {
  const int64_t len = int64_t{in.prefix} + in.group - 1;
  const int32_t sl = ShiftLenValue();
  const uint32_t code3 = CodeTable32(int64_t{in.pulses} + 3);
  switch (v) {
    case Val::kMode:
      // The row-bit count less 1 sits above the five low bits: rowBits 4 contributes 3 << 5 = 96,
      // ORed with the table code.
      return static_cast<uint16_t>(code3 | (static_cast<uint32_t>(in.rowBits - 1) << 5));
    case Val::kMode1: return static_cast<uint16_t>(CodeTable32(int64_t{in.pulses} + 1));
    case Val::kLen: return static_cast<uint16_t>(len);
    case Val::kLCode: return static_cast<uint16_t>(CodeTable16(len));
    case Val::kB3: return in.group == 3 ? 1 : 0;
    // SL is split over two 3-bit fields. A shift length of 256 gives SL = 15, so the low part is 7
    // and the high part 1.
    case Val::kSlLo: return static_cast<uint16_t>(sl & 7);
    case Val::kSlHi: return static_cast<uint16_t>((sl >> 3) & 7);
    case Val::kScan: return CountField(ScanValue(), kScanFieldBits);
    case Val::kScan3: return CountField(Scan3Value(), kScanFieldBits);
    case Val::kScan7: return CountField(Scan7Value(), kScanFieldBits);
    case Val::kRowBitsLess1: return static_cast<uint16_t>(in.rowBits - 1);
    case Val::kCol0Mode1:
      return static_cast<uint16_t>(in.col0Error == 1 ? CodeTable32(int64_t{in.pulses} + 1) : code3);
    case Val::kCol0Sixteen: return static_cast<uint16_t>(in.col0Error == 1 ? 16u : code3);
    case Val::kZero: return 0;
  }
  return 0;
}

void WriteFields(std::span<const FieldWrite> rows, const PwmInputs& in, LCodeRule lcode) {
  for (const FieldWrite& row : rows) {
    // A skipped row leaves its bits in the image as they were.
    if (row.value == Val::kLCode && !lcode.write) continue;
    const uint16_t value = ValueOf(row.value, in);
    for (uint8_t lane : LaneOffsets(row.lanes)) {
      const int64_t word = BlockWord(int64_t{row.word} + lane);
      if (row.form == Form::kDirect) {
        // A direct row replaces the whole word; lo, hi and withHighBits play no part.
        SetMainWord(word, value);
        continue;
      }
      if (row.form == Form::kDoubled) {
        SetFieldAt(word, row.lo, row.hi, value, 1);
        // Writing 1 to the two-bit field sets bit 4 and clears bit 5.
        if (row.value == Val::kLCode && lcode.withHighBits) SetFieldAt(word, 4, 5, 1, 1);
        continue;
      }
      // A plain field: the word map looked up once for the word's writes.
      if (!InMainImage(word)) continue;
      // The image test above has to come first, since the 64-bit word number is narrowed here.
      const RegFieldWord field(static_cast<int32_t>(word));
      field.Write(row.lo, row.hi, value);
      if (row.value == Val::kLCode && lcode.withHighBits) field.Write(4, 5, 1);
    }
  }
}

void FullGainCodeStep(int32_t stride) {
  const int64_t codeWord = 13 * int64_t{stride};
  const int64_t pairWord = 14 * int64_t{stride};
  for (uint32_t c = 0; c < kColours; ++c) {
    double gain = 0.0;
    if (!ColourGain(c, &gain)) continue;
    // Colours 0, 1 and 2 park their codes at bits 0..2, 3..5 and 6..8.
    const int32_t lo = static_cast<int32_t>(3 * c);
    const uint32_t saved = (static_cast<uint32_t>(MainWord(kParkedCodeWord)) >> lo) & 7u;
    uint16_t code = 0;
    // Full gain writes code 0, a lower gain the parked code; with nothing parked the colour's
    // fields stay as they are.
    if (gain == kFullGain) code = 0;
    else if (saved != 0) code = static_cast<uint16_t>(saved);
    else continue;
    // A full gain parks the code the colour had, so a later lower gain brings it back.
    const uint16_t prev = GetFieldAt(BlockWord(codeWord + c), 3, 5, 0);
    // Zero is never parked: a second run at full gain reads back the 0 written by the first and
    // would otherwise erase the saved code. The read must also precede the loop below, which
    // overwrites that field.
    if (prev != 0) SetFieldRawAt(kParkedCodeWord, lo, lo + 2, prev);
    // With stride 8 the colour words repeat four words further on.
    const int64_t copies = stride == 8 ? 2 : 1;
    for (int64_t copy = 0; copy < copies; ++copy) {
      const int64_t off = 4 * copy + c;
      SetFieldAt(BlockWord(codeWord + off), 3, 5, code, 0);
      SetFieldAt(BlockWord(pairWord + off), 0, 2, code, 0);
      // The pair word holds the code twice: code 5 makes its low six bits 45.
      SetFieldAt(BlockWord(pairWord + off), 3, 5, code, 0);
    }
  }
}

// Colour 0's gain alone decides here and nothing is parked, so any gain below full writes the
// fixed code 4.
void SimpleGainCodeStep(int32_t stride) {
  double gain = 0.0;
  if (!ColourGain(0, &gain)) return;
  const bool full = gain == kFullGain;
  const uint16_t code = full ? 0 : 4;
  // 36 is code 4 in both halves of the six-bit field: 4 | 4 << 3.
  const uint16_t pair = full ? 0 : 36;
  const int64_t copies = stride == 8 ? 2 : 1;
  for (int64_t copy = 0; copy < copies; ++copy) {
    SetFieldAt(BlockWord(13 * int64_t{stride} + 4 * copy), 3, 5, code, 0);
    SetFieldAt(BlockWord(14 * int64_t{stride} + 4 * copy), 0, 5, pair, 0);
  }
}

}  // namespace lp::pwmregs
