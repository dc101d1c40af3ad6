// The pad table of the 9961 (chip id 5): the number of scan lines each driver IC serves, kept
// as the IC's start line in the row-register block at ZQ9737ADDR. Version 6 keeps three rows
// of one word per IC; the other versions one group of four words per IC.
#include "api/column/pad_infor_9961.h"

#include <cstdint>
#include <vector>

#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "ledparam/export.h"
#include "params/column.h"
#include "params/timing.h"

namespace lp {
namespace {

constexpr uint32_t kChip9961 = 5;
constexpr uint32_t kVersionRows = 6;  // the IP version with three rows of words
constexpr int64_t kFirstStart = 3;    // IC 0 of the grouped layout starts at line 3
constexpr int64_t kMaxStart = 63;     // bits 4..9

// Grouped layout (versions other than 6).
constexpr int64_t kGroupWords = 4;
constexpr uint16_t kGroupDefault = 28677;  // bits 0..3 = 5, bits 12..14 = 7
constexpr uint16_t kSpareOn = 65535;

// Row layout (version 6): the fixed bits of each row's word.
constexpr uint16_t kRowLow = 5;       // bits 0..3
constexpr uint16_t kRowHigh = 1;      // bits 14..15
constexpr uint16_t kRowASelect = 12;  // bits 10..13
constexpr uint16_t kRowBSelect = 13;
constexpr uint16_t kRowCSelect = 14;
constexpr uint16_t kRowCBits6to9 = 15;

// Row B's start code and row C's bits 4..5 for the pad counts 1..4.
struct PadCode {
  uint16_t rowBReversed, rowB, rowBReversedAlias, rowBAlias, rowCReversed, rowC;
};
constexpr PadCode kPadCodes[4] = {
    {39, 0, 63, 63, 3, 3},   // pad 1
    {38, 48, 46, 59, 3, 2},  // pad 2
    {37, 44, 37, 44, 3, 1},  // pad 3
    {36, 27, 36, 27, 3, 0},  // pad 4
};

bool Reversed() { return (m_nStartColor[3] & 1u) != 0; }
bool Aliased() { return m_nAlias18 != 0 || m_nAlias19 != 0; }

// Writes through the chip's accessor and notes whether the word changed.
class FieldWriter {
 public:
  void Field(int64_t word, int32_t lo, int32_t hi, uint32_t value) {
    if (!InMainImage(word)) return;
    const uint16_t before = MainWord(word);
    SetRegField(static_cast<int32_t>(word), lo, hi, static_cast<uint16_t>(value), 0, 0);
    if (MainWord(word) != before) changed_ = true;
  }
  bool Changed() const { return changed_; }

 private:
  bool changed_ = false;
};

uint32_t FieldOf(int64_t word, int32_t lo, int32_t hi) {
  if (!InMainImage(word)) return 0;
  uint16_t v = 0;
  GetRegField(static_cast<int32_t>(word), lo, hi, &v, 0, 0);
  return v;
}

// A pad as the signed line count it is.
int64_t Pad(const uint32_t* pads, uint32_t i) { return static_cast<int32_t>(pads[i]); }

bool StartFits(int64_t s) { return s >= 0 && s <= kMaxStart; }

// ---- Grouped layout

int64_t GroupWord(uint32_t count, uint32_t ic) {
  const int64_t slot = Reversed() ? int64_t{count} - 1 - ic : ic;
  return int64_t{ZQ9737ADDR} + kGroupWords * slot;
}

uint32_t SetPadsGrouped(const uint32_t* pads, uint32_t count, FieldWriter& out) {
  std::vector<int64_t> starts(count);
  int64_t s = kFirstStart;
  for (uint32_t i = 0; i < count; ++i) {
    if (i > 0) s = (s + Pad(pads, i)) % int64_t{m_nScanNum};
    if (!StartFits(s)) return LP_OUT_OF_RANGE;
    starts[i] = s;
  }
  for (uint32_t i = 0; i < count; ++i) {
    const int64_t g = GroupWord(count, i);
    for (int64_t k = 0; k < 3; ++k) out.Field(g + k, 4, 9, static_cast<uint32_t>(starts[i]));
  }
  return LP_OK;
}

void GetPadsGrouped(uint32_t* pads, uint32_t count) {
  const int64_t scan = m_nScanNum;
  auto f = [](uint32_t k) { return int64_t{FieldOf(int64_t{ZQ9737ADDR} + kGroupWords * k, 4, 9)}; };
  const bool reversed = Reversed();
  int64_t sum = 0;
  for (uint32_t k = 1; k < count; ++k) {
    // IC k sits in slot k, or in slot count - 1 - k with the reversed order.
    int64_t d = reversed ? f(count - 1 - k) - f(count - k) : f(k) - f(k - 1);
    if (d < 0) d += scan;
    pads[k] = static_cast<uint32_t>(d);
    sum += d;
  }
  pads[0] = static_cast<uint32_t>(scan - sum > 0 ? scan - sum : 0);
}

// ---- Row layout (version 6)

uint32_t SetPadsRows(const uint32_t* pads, uint32_t count, FieldWriter& out) {
  const bool reversed = Reversed();
  std::vector<int64_t> starts(count);
  for (uint32_t i = 0; i < count; ++i) {
    int64_t s = 0;
    if (i == 0) {
      s = reversed ? Pad(pads, 0) - 1 : int64_t{m_nScanNum} - 1;
    } else {
      s = reversed ? starts[i - 1] + Pad(pads, i) : starts[i - 1] - Pad(pads, i - 1);
    }
    if (!StartFits(s)) return LP_OUT_OF_RANGE;
    starts[i] = s;
  }
  const bool alias = Aliased();
  const int64_t a = ZQ9737ADDR, b = a + count, c = b + count;
  for (uint32_t i = 0; i < count; ++i) {
    out.Field(a + i, 4, 9, static_cast<uint32_t>(starts[i]));
    out.Field(a + i, 0, 3, kRowLow);
    out.Field(a + i, 14, 15, kRowHigh);
    out.Field(a + i, 10, 13, kRowASelect);
    const int64_t pad = Pad(pads, i);
    if (pad < 1 || pad > 4) continue;  // no code: rows B and C stay
    const PadCode& code = kPadCodes[pad - 1];
    const uint16_t rowB = reversed ? (alias ? code.rowBReversedAlias : code.rowBReversed)
                                   : (alias ? code.rowBAlias : code.rowB);
    out.Field(b + i, 4, 9, rowB);
    out.Field(b + i, 0, 3, kRowLow);
    out.Field(b + i, 14, 15, kRowHigh);
    out.Field(b + i, 10, 13, kRowBSelect);
    out.Field(c + i, 4, 5, reversed ? code.rowCReversed : code.rowC);
    out.Field(c + i, 0, 3, kRowLow);
    out.Field(c + i, 14, 15, kRowHigh);
    out.Field(c + i, 10, 13, kRowCSelect);
    out.Field(c + i, 6, 9, kRowCBits6to9);
  }
  return LP_OK;
}

void GetPadsRows(uint32_t* pads, uint32_t count) {
  const int64_t row = int64_t{ZQ9737ADDR} + (Reversed() ? count : 2 * int64_t{count});
  for (uint32_t i = 0; i < count; ++i) pads[i] = 4 - FieldOf(row + i, 4, 5);
}

// The status checks both pad exports share.
uint32_t CheckPadCall(const void* pads, uint32_t count) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (nchipID != kChip9961) return LP_NOT_FOR_CHIP;
  if (pads == nullptr) return LP_OUT_OF_RANGE;
  if (count != m_nICNum9961) return LP_CANNOT_COMPUTE;
  if (m_nScanNum == 0) return LP_CANNOT_COMPUTE;  // the start lines are taken modulo it
  return LP_OK;
}

}  // namespace

void LayOutRowBlock9961(uint32_t ics) {
  const uint16_t spare = nSclk_mode == 1 ? kSpareOn : 0;
  const int64_t z = ZQ9737ADDR;
  if (m_nVersionID == kVersionRows) {
    const int64_t end = z + 3 * int64_t{ics};
    for (int64_t k = 0; k < 3; ++k) SetMainWord(end + k, spare);
    FLEXOEADDR = static_cast<uint32_t>(end + 3);
    return;
  }
  for (int64_t i = 0; i <= ics; ++i) {
    const int64_t g = z + kGroupWords * i;
    const uint16_t fill = i < ics ? kGroupDefault : spare;
    for (int64_t k = 0; k < 3; ++k) SetMainWord(g + k, fill);
    SetMainWord(g + 3, 0);
  }
  FLEXOEADDR = static_cast<uint32_t>(z + kGroupWords * int64_t{ics} + kGroupWords);
}

}  // namespace lp

using namespace lp;

extern "C" uint32_t SetPadInfor9961(const uint32_t* pads, uint32_t count) {
  if (const uint32_t status = CheckPadCall(pads, count); status != LP_OK) return status;
  FieldWriter out;
  const uint32_t status = m_nVersionID == kVersionRows ? SetPadsRows(pads, count, out)
                                                       : SetPadsGrouped(pads, count, out);
  if (out.Changed()) bUnchangedSinceLoad = 0;
  return status;
}

extern "C" uint32_t GetPadInfor9961(uint32_t* pads, uint32_t count) {
  if (const uint32_t status = CheckPadCall(pads, count); status != LP_OK) return status;
  if (m_nVersionID == kVersionRows) {
    GetPadsRows(pads, count);
  } else {
    GetPadsGrouped(pads, count);
  }
  return LP_OK;
}
