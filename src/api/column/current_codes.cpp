// The current-code encoders of the older column drivers. Except on chips 7, 9 and 11 a code
// is split into its low bit and its upper six bits, and both are repeated over the words the
// chip's driver block has for each channel; one table says where, per encoder and row-decoder
// type.
#include "api/column/current_codes.h"

#include <cstdint>
#include <string>

#include "api/column/column_words.h"
#include "api/column/pre_current.h"
#include "core/colour_order.h"
#include "core/image.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "ledparam/column.h"
#include "params/column.h"
#include "params/timing.h"
#include "platform/text_file.h"

namespace lp {
namespace {

enum Encoder : uint8_t {
  k9961 = 1u << 0,
  kId12 = 1u << 1,
  k9935v10 = 1u << 2,
  k9935v9 = 1u << 3,
  k9935 = 1u << 4,
  k9930v5 = 1u << 5,
  k9930 = 1u << 6,
};

// How the low bits are kept: packed w holds the three channels' low bits in bits 0..2 of w;
// spread w gives words w, w + 1, w + 2 bits 0..2 = 7 when that channel's code is odd.
enum class LowForm : uint8_t { kNone, kPacked, kSpread };

struct WordList {
  uint8_t count;
  int16_t words[6];
};

struct CodeLayout {
  uint8_t encoders;
  bool (*rowType)(uint32_t);
  bool blueBeforeGreen;  // the codes go to the reordering as (red, blue, green)
  LowForm low;
  WordList lowWords;
  WordList high[3];  // bits 0..5 = code >> 1 of channel 0, 1, 2
};

// Word offsets from ICREGADDR. Rows are tested from the top.
// clang-format off
constexpr CodeLayout kCodeLayouts[] = {
    {k9961, AnyRowType, false, LowForm::kPacked, {3, {32, 33, 34}},
     {{3, {36, 37, 38}}, {3, {40, 41, 42}}, {3, {44, 45, 46}}}},
    {kId12, IsSecondRowGroup, false, LowForm::kPacked, {1, {32}},
     {{1, {36}}, {1, {40}}, {1, {44}}}},
    {kId12, AnyRowType, false, LowForm::kSpread, {1, {32}},
     {{3, {36, 40, 44}}, {3, {37, 41, 45}}, {3, {38, 42, 46}}}},
    {k9935v10, IsSecondRowGroup, false, LowForm::kPacked, {1, {32}},
     {{2, {36, 60}}, {2, {40, 64}}, {2, {44, 68}}}},
    {k9935v9, IsSecondRowGroup, false, LowForm::kPacked, {1, {40}},
     {{2, {44, 68}}, {2, {48, 72}}, {2, {52, 76}}}},
    {k9935v9, AnyRowType, false, LowForm::kSpread, {1, {40}},
     {{6, {44, 48, 52, 68, 72, 76}}, {6, {45, 49, 53, 69, 73, 77}}, {6, {46, 50, 54, 70, 74, 78}}}},
    {k9935, IsRowType2, false, LowForm::kPacked, {1, {32}},
     {{2, {36, 60}}, {2, {40, 64}}, {2, {44, 68}}}},
    {k9935, IsRowType10Or11, false, LowForm::kNone, {0, {}}, {{0, {}}, {0, {}}, {0, {}}}},
    {k9935v10 | k9935, AnyRowType, false, LowForm::kSpread, {1, {32}},
     {{6, {36, 40, 44, 60, 64, 68}}, {6, {37, 41, 45, 61, 65, 69}}, {6, {38, 42, 46, 62, 66, 70}}}},
    {k9930v5 | k9930, IsRowType10Or11, true, LowForm::kPacked, {2, {64, 68}},
     {{2, {72, 76}}, {2, {80, 84}}, {2, {88, 92}}}},
    {k9930v5 | k9930, IsGroupedRowType, false, LowForm::kSpread, {2, {64, 68}},
     {{6, {72, 76, 80, 84, 88, 92}}, {6, {73, 77, 81, 85, 89, 93}}, {6, {74, 78, 82, 86, 90, 94}}}},
    {k9930v5, IsRowType2, true, LowForm::kPacked, {1, {64}}, {{1, {72}}, {1, {80}}, {1, {88}}}},
    {k9930, IsRowType2, true, LowForm::kPacked, {1, {32}}, {{1, {36}}, {1, {40}}, {1, {44}}}},
    {k9930v5 | k9930, AnyRowType, false, LowForm::kSpread, {1, {32}},
     {{3, {36, 40, 44}}, {3, {37, 41, 45}}, {3, {38, 42, 46}}}},
};
// clang-format on

const CodeLayout* FindLayout(Encoder encoder) {
  for (const CodeLayout& row : kCodeLayouts) {
    if ((row.encoders & encoder) != 0 && row.rowType(m_n9739Mode)) return &row;
  }
  return nullptr;
}

void WriteField(int32_t offset, int32_t hi, uint16_t value, uint8_t doubleBits = 0) {
  SetRegField(DriverWord(offset), 0, hi, value, 0, doubleBits);
}

uint16_t PackedLowBits(const uint16_t c[3]) {
  return static_cast<uint16_t>((c[0] & 1u) | (c[1] & 1u) << 1 | (c[2] & 1u) << 2);
}

// The codes in channel order, as the layout hands them to the reordering.
void ChannelCodes(const CodeLayout& row, uint32_t red, uint32_t green, uint32_t blue,
                  uint16_t c[3]) {
  const auto r = static_cast<uint16_t>(red), g = static_cast<uint16_t>(green),
             b = static_cast<uint16_t>(blue);
  if (row.blueBeforeGreen) {
    ReorderRgbWords(r, b, g, &c[0], &c[1], &c[2]);
  } else {
    ReorderRgbWords(r, g, b, &c[0], &c[1], &c[2]);
  }
}

void WriteLayout(const CodeLayout& row, const uint16_t c[3]) {
  for (uint8_t i = 0; i < row.lowWords.count; ++i) {
    const int16_t w = row.lowWords.words[i];
    if (row.low == LowForm::kPacked) {
      WriteField(w, 2, PackedLowBits(c));
    } else if (row.low == LowForm::kSpread) {
      for (int32_t k = 0; k < 3; ++k) WriteField(w + k, 2, (c[k] & 1u) != 0 ? 7 : 0);
    }
  }
  for (int32_t k = 0; k < 3; ++k) {
    for (uint8_t i = 0; i < row.high[k].count; ++i) {
      WriteField(row.high[k].words[i], 5, static_cast<uint16_t>(c[k] >> 1));
    }
  }
}

void EncodeSplit(Encoder encoder, uint32_t red, uint32_t green, uint32_t blue) {
  const CodeLayout* row = FindLayout(encoder);
  if (row == nullptr) return;
  uint16_t c[3] = {};
  ChannelCodes(*row, red, green, blue, c);
  WriteLayout(*row, c);
  // The 9930 at row-decoder types 10 and 11 keeps three more copies in doubled-bit fields.
  if (encoder == k9930 && IsRowType10Or11(m_n9739Mode)) {
    for (int32_t k = 5; k <= 7; ++k) {
      WriteField(64 + k, 2, PackedLowBits(c), 1);
      for (int32_t ch = 0; ch < 3; ++ch) {
        WriteField(72 + 8 * ch + k, 5, static_cast<uint16_t>(c[ch] >> 1), 1);
      }
    }
  }
}

// A range code of the external resistance scales the current code down.
uint32_t ScaleByRangeCode(uint32_t code, uint16_t range) {
  switch (range) {
    case 1: return code;
    case 0: return code / 2;
    case 3: return code / 4;
    case 2: return code / 8;
    default: return code;
  }
}

// The first line of "9930cur.txt" read as "%d %d %d": each value replaces its code until the
// first one that does not parse. A code is 7 bits wide.
constexpr uint32_t kCodeMask = 127;

bool ParseDecimal(const std::string& line, size_t& pos, int32_t& value) {
  while (pos < line.size() && (line[pos] == ' ' || (line[pos] >= '\t' && line[pos] <= '\r'))) ++pos;
  size_t p = pos;
  bool negative = false;
  if (p < line.size() && (line[p] == '+' || line[p] == '-')) negative = line[p++] == '-';
  if (p >= line.size() || line[p] < '0' || line[p] > '9') return false;
  int64_t v = 0;
  for (; p < line.size() && line[p] >= '0' && line[p] <= '9'; ++p) {
    if (v <= INT32_MAX) v = v * 10 + (line[p] - '0');
  }
  v = negative ? -v : v;
  value = v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v));
  pos = p;
  return true;
}

void ReadCurrentFile9930(uint32_t codes[3]) {
  platform::LineReader in(m_strAppFolder + "9930cur.txt");
  std::string line;
  if (!in.Next(line)) return;
  size_t pos = 0;
  for (int32_t k = 0; k < 3; ++k) {
    int32_t value = 0;
    if (!ParseDecimal(line, pos, value)) return;
    codes[k] = static_cast<uint32_t>(value) & kCodeMask;
  }
}

// The 7-bit code as one of the 4-bit fields of chips 7, 9 and 11: round(c x 15 / 127).
uint16_t NibbleOfCode(uint32_t code) {
  return static_cast<uint16_t>(TruncU32(static_cast<double>(code) * 15.0 / 127.0 + 0.5));
}

}  // namespace

void WriteCurrentGain9961(uint32_t red, uint32_t green, uint32_t blue) {
  EncodeSplit(k9961, red, green, blue);
}

// The 9931 register builder takes the currents from m_nCurrentR/G/B itself.
void WriteCurrentGain9931(uint32_t, uint32_t, uint32_t) {}

void WriteCurrentGain9930v5(uint32_t red, uint32_t green, uint32_t blue) {
  uint32_t codes[3] = {red, green, blue};
  // Only chip 6 has range codes; chips 4, 10 and 13 keep their codes.
  if (m_nResistanceEnable != 0 && nchipID == 6) {
    uint16_t range[3] = {0, 0, 0};
    CalcResistanceCode(static_cast<int32_t>(m_nResistanceR), static_cast<int32_t>(m_nResistanceG),
                       static_cast<int32_t>(m_nResistanceB), &range[0], &range[1], &range[2]);
    for (int32_t k = 0; k < 3; ++k) codes[k] = ScaleByRangeCode(codes[k], range[k]);
  }
  ReadCurrentFile9930(codes);
  EncodeSplit(k9930v5, codes[0], codes[1], codes[2]);
}

void WriteCurrentGainId12(uint32_t red, uint32_t green, uint32_t blue) {
  EncodeSplit(kId12, red, green, blue);
}

void WriteCurrentGain9935v10(uint32_t red, uint32_t green, uint32_t blue) {
  EncodeSplit(k9935v10, red, green, blue);
}

void WriteCurrentGain9935v9(uint32_t red, uint32_t green, uint32_t blue) {
  EncodeSplit(k9935v9, red, green, blue);
}

void WriteCurrentGain9935(uint32_t red, uint32_t green, uint32_t blue) {
  EncodeSplit(k9935, red, green, blue);
}

void WriteCurrentGain9930(uint32_t red, uint32_t green, uint32_t blue) {
  EncodeSplit(k9930, red, green, blue);
}

// One field per colour in absolute words 930, 932, 934 (bits 4..7); at IP version 12 the
// open-detection range code of each colour scales the code, whose low three bits go to words
// 927, 928, 929 (bits 2..4). Range code 2 leaves that colour alone.
void WriteCurrentGainId7(uint32_t red, uint32_t green, uint32_t blue) {
  constexpr int32_t kCodeWords[3] = {930, 932, 934};
  constexpr int32_t kLowWords[3] = {927, 928, 929};
  const uint32_t codes[3] = {red, green, blue};
  if (m_nVersionID != 12) {
    for (int32_t k = 0; k < 3; ++k) SetRegField(kCodeWords[k], 4, 7, NibbleOfCode(codes[k]), 0, 0);
    return;
  }
  // Chip 9 has no range codes at this version.
  if (nchipID == 9) return;
  uint32_t range[3] = {0, 0, 0};
  GetOpenDetection(&range[0], &range[1], &range[2]);
  for (int32_t k = 0; k < 3; ++k) {
    uint32_t v = 0;
    switch (range[k]) {
      case 3: v = codes[k]; break;
      case 1: v = codes[k] / 2; break;
      case 0: v = codes[k] / 4; break;
      default: continue;
    }
    SetRegField(kCodeWords[k], 4, 7, static_cast<uint16_t>(v >> 3), 0, 0);
    SetRegField(kLowWords[k], 2, 4, static_cast<uint16_t>(v & 7u), 0, 0);
  }
}

}  // namespace lp
