// Black-time values of the older column drivers: one formula per chip family, chosen by chip
// id and IP version; the value is capped at 8191 and written into bits 3..15 of its words.
#include "core/black_time.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/image.h"
#include "core/numeric.h"
#include "core/row_chip_code.h"
#include "core/state.h"
#include "params/timing.h"

namespace lp {
namespace {

constexpr int64_t kBlackMax = 8191;  // the field is 13 bits wide
constexpr int64_t kEightWords = 8;
constexpr int64_t kCopyWord = 5;  // control card 3 also reads the one-word value here
constexpr uint32_t kCardWithCopy = 3;
constexpr int64_t kSclkPraWord = 18;  // EP_SCLK_PRA, bit 8: the value is doubled
constexpr uint32_t kSclkPraBit = 8;

// The inputs every formula reads. Products are formed in 64 bits: with the setters' ranges
// they stay far below 2^31, and no state can make them overflow.
struct BlackInputs {
  int64_t len;    // L, the shift length
  int64_t len16;  // L / 16
  int64_t f;      // system clocks per shift clock, truncated
  int64_t h1;     // 2 with EP_SCLK_PRA set, else 1
  uint32_t rt;    // row-decoder type
  int64_t c8;     // ceil(TL / 8)
  int64_t c16;    // ceil(TL / 16)
  int64_t cy;     // ceil(TL / y), y = 16 / 2^RM
  int64_t t15;    // the row-type-15 minimum
};

BlackInputs ReadInputs() {
  BlackInputs in{};
  in.len = m_nShiftLen;
  in.len16 = in.len / 16;
  in.f = TruncI32(fre);
  in.h1 = ((MainWord(kSclkPraWord) >> kSclkPraBit) & 1u) + 1;
  in.rt = m_n9739Mode;
  const double tl = static_cast<double>(m_nTotalLine);
  // The row mode is 0..3; a larger one only makes y smaller, never 0.
  const double y = 16.0 / Pow2i(static_cast<int32_t>(std::min<uint32_t>(m_nRowMode, 1000)));
  in.c8 = TruncI32(std::ceil(tl / 8.0));
  in.c16 = TruncI32(std::ceil(tl / 16.0));
  in.cy = TruncI32(std::ceil(tl / y));
  in.t15 = TruncI32(std::ceil((static_cast<double>(in.c8) * 6.0 + 8.0) / 16.0));
  return in;
}

// Grouped row-decoder types: set A, and set B (set A without 10 and 11).
bool InSetA(uint32_t rt) {
  switch (rt) {
    case 6:
    case 7:
    case 8:
    case 10:
    case 11:
    case 21:
    case 22:
    case 24:
    case 25: return true;
    default: return false;
  }
}
bool InSetB(uint32_t rt) { return InSetA(rt) && rt != 10 && rt != 11; }

// Bits 0..2 of the word are kept; the value goes above them.
void WriteBlackWord(int64_t word, int64_t value) {
  const uint64_t capped = static_cast<uint64_t>(std::min(value, kBlackMax));
  SetMainWord(word, static_cast<uint16_t>((MainWord(word) & 7u) + capped * 8u));
}

void WriteEightWords(int64_t value) {
  for (int64_t k = 0; k < kEightWords; ++k) WriteBlackWord(int64_t{BLACKADDR} + k, value);
}

// Word B + 0, and the copy at B + 5 that control card 3 reads.
void WriteOneWordWithCopy(int64_t value) {
  WriteBlackWord(BLACKADDR, value);
  if (m_nControlCardID == kCardWithCopy) WriteBlackWord(int64_t{BLACKADDR} + kCopyWord, value);
}

// n line units of 16 shift clocks plus 24, in units of 8 system clocks.
int64_t LineValue(const BlackInputs& in, int64_t n) { return ((16 * n + 24) * in.f * in.h1) / 8; }

// The grouped row decoders: q + 1 double units, in units of 8 system clocks, plus one.
int64_t GroupedValue(const BlackInputs& in, int64_t q) {
  return ((32 * (q + 1) + 24) * in.f * in.h1) / 8 + 1;
}

// The single-line row decoders 10 and 11 of chips 4 and 10: q double units plus 10.
int64_t ShortRowValue(const BlackInputs& in, int64_t q) { return (32 * q + 10) * in.f * in.h1; }

// Row type 15 needs room for its line sequence.
int64_t WithRowType15Minimum(const BlackInputs& in, int64_t n) {
  return in.rt == 15 ? std::max(n, in.t15) : n;
}

// The first branch of the 9935-family formula: at least 9 line units, no + 1.
int64_t SingleRowValueId12(const BlackInputs& in) {
  return LineValue(in, WithRowType15Minimum(in, std::max<int64_t>(in.len16, 9)));
}

// Chips 4 and 10 with row type 10 or 11 (word B + 0 only); false for the other types.
bool WriteShortRowTypes(const BlackInputs& in) {
  if (in.rt != 10 && in.rt != 11) return false;
  const int64_t cl = in.rt == 11 ? in.c8 : in.cy;
  WriteBlackWord(BLACKADDR, ShortRowValue(in, std::max(in.len16 / 2, cl) + 1));
  return true;
}

// The grouped-decoder formula of chips 4 and 10.
int64_t GroupedValueId4(const BlackInputs& in) {
  const int64_t cl = in.rt == 7 ? in.cy : in.c8;
  return ShortRowValue(in, std::max(in.len16 / 2, cl) + 1);
}

}  // namespace

void CalcBlackTime9961() {
  const BlackInputs in = ReadInputs();
  WriteBlackWord(BLACKADDR, (in.len + 20) * in.f * in.h1);
}

void CalcBlackTimeId12() {
  const BlackInputs in = ReadInputs();
  if (!InSetA(in.rt)) {
    WriteEightWords(SingleRowValueId12(in));
    return;
  }
  const int64_t cl = (in.rt == 7 || in.rt == 10) ? in.c16 : in.c8;
  const int32_t code = GetRowChipCode();
  const int64_t q = code == 1 ? in.len16 : code == 3 ? 1 : std::max(in.len16, cl);
  const int64_t sd = m_nShiftClockDiv;
  const int64_t a = 2 * sd * (q + 1);
  for (int64_t k = 0; k < kEightWords - 1; ++k) WriteBlackWord(int64_t{BLACKADDR} + k, a);
  WriteBlackWord(int64_t{BLACKADDR} + kEightWords - 1, a + 2 * sd + 25);
}

void CalcBlackTime9935() {
  const BlackInputs in = ReadInputs();
  if (!InSetA(in.rt)) {
    WriteEightWords(SingleRowValueId12(in));
    return;
  }
  const int64_t cl = (in.rt == 7 || in.rt == 10) ? in.cy : in.c8;
  WriteEightWords(GroupedValue(in, std::max(in.len16 / 2, cl)));
}

void CalcBlackTime9930v5() {
  const BlackInputs in = ReadInputs();
  if (!InSetA(in.rt)) {
    const int64_t n = in.rt == 2 ? std::max<int64_t>(in.len16, 18)
                                 : WithRowType15Minimum(in, std::max<int64_t>(in.len16, 17));
    WriteEightWords(LineValue(in, n) + 1);
    return;
  }
  const int64_t cl = (in.rt == 7 || in.rt == 10) ? in.cy : in.c8;
  WriteEightWords(GroupedValue(in, std::max(in.len16 / 2, cl)));
}

void CalcBlackTime9930() {
  const BlackInputs in = ReadInputs();
  if (!InSetB(in.rt)) {
    WriteEightWords(LineValue(in, std::max<int64_t>(in.len16, 13)));
    return;
  }
  const int64_t cl = in.rt == 7 ? in.cy : in.c8;
  WriteEightWords(GroupedValue(in, std::max(in.len16 / 2, cl)));
}

void CalcBlackTimeId7() {
  const BlackInputs in = ReadInputs();
  if (!InSetB(in.rt)) {
    const int64_t scanUnits = TruncI32(std::ceil(static_cast<double>(m_nScanNum) / 16.0));
    int64_t n = std::max(scanUnits, in.len16) + 1;
    n = WithRowType15Minimum(in, std::max<int64_t>(n, 14));
    WriteEightWords(LineValue(in, n) + 1);
    return;
  }
  const int64_t cl = in.rt == 7 ? in.cy : in.c8;
  WriteEightWords(GroupedValue(in, std::max(cl, in.len16)));
}

void CalcBlackTimeId4v4() {
  const BlackInputs in = ReadInputs();
  if (WriteShortRowTypes(in)) return;
  if (InSetB(in.rt)) {
    // No formula of its own at this version: the grouped-decoder formula of the other versions.
    WriteOneWordWithCopy(GroupedValueId4(in));
    return;
  }
  const int64_t s1 = int64_t{nSclk_mode} + 1;
  const int64_t t = (std::max(in.len16 / 2, in.c16) + 1) * s1;
  const int64_t u = TruncI32(std::ceil(static_cast<double>(s1) * 15.0 * 9.0 / 16.0));
  WriteOneWordWithCopy((16 * std::max(u, t) + 24) * in.f * in.h1 + 1);
}

void CalcBlackTimeId4() {
  const BlackInputs in = ReadInputs();
  if (WriteShortRowTypes(in)) return;
  WriteOneWordWithCopy(InSetB(in.rt) ? GroupedValueId4(in) : (in.len + 20) * in.f * in.h1);
}

namespace {

constexpr int32_t kAnyVersion = -1;

struct BlackTimeRow {
  uint32_t chip;
  int32_t version;  // kAnyVersion: every version
  void (*formula)();
};

// Tested from the top; chips without a row have no black-time field.
constexpr BlackTimeRow kBlackTimeRows[] = {
    {12, kAnyVersion, CalcBlackTimeId12}, {17, kAnyVersion, CalcBlackTimeId12},
    {8, kAnyVersion, CalcBlackTime9935},  {5, kAnyVersion, CalcBlackTime9961},
    {6, 5, CalcBlackTime9930v5},          {4, 8, CalcBlackTime9930v5},
    {10, 8, CalcBlackTime9930v5},         {20, kAnyVersion, CalcBlackTime9930v5},
    {6, kAnyVersion, CalcBlackTime9930},  {4, 3, CalcBlackTime9930},
    {10, 3, CalcBlackTime9930},           {7, kAnyVersion, CalcBlackTimeId7},
    {11, kAnyVersion, CalcBlackTimeId7},  {9, kAnyVersion, CalcBlackTimeId7},
    {4, 4, CalcBlackTimeId4v4},           {10, 4, CalcBlackTimeId4v4},
    {4, kAnyVersion, CalcBlackTimeId4},   {10, kAnyVersion, CalcBlackTimeId4},
};

}  // namespace

void CalcBlackTime() {
  for (const BlackTimeRow& row : kBlackTimeRows) {
    if (row.chip != nchipID) continue;
    if (row.version != kAnyVersion && static_cast<uint32_t>(row.version) != m_nVersionID) continue;
    row.formula();
    return;
  }
}

}  // namespace lp
