// The 990X system clock, shift clock, shift length and field frequency exports.
#include <cstdint>

#include "core/bit_order.h"
#include "family990x/chip990x.h"
#include "family990x/fields_by_name.h"
#include "family990x/reg_field990x.h"
#include "family990x/state.h"
#include "family990x/timing_twins990x.h"
#include "ledparam/family990x.h"

namespace lp {
namespace {

constexpr uint32_t kByteMax = 255;

uint16_t Reversed(uint32_t v, int32_t bits) {
  return static_cast<uint16_t>(ReverseBits(static_cast<int32_t>(v), bits));
}

// The 9001 takes n + 1 in reversed bit order in two words; the 9025 counts clock pairs.
void WriteShiftLen14(uint32_t n) {
  SetRegField990X(RegWord0x(4), 0, 10, static_cast<uint16_t>(n));
  const uint16_t code = Reversed(Is9025() ? (n + 1) / 2 + 1 : n + 1, 12);
  SetRegField990X(137, 0, 11, code);
  SetRegField990X(141, 0, 11, code);
}

// Chip 32 holds the low ten bits reversed in R+67 and bit 10 apart in R+68.
void WriteShiftLen32(uint32_t n) {
  SetRegField990X(RegWord0x(4), 0, 11, static_cast<uint16_t>(n));
  SetRegField990X(RegWord0x(9), 0, 11, static_cast<uint16_t>(n));
  SetRegField990X(RegWord0x(67), 0, 9, Reversed(n & 1023u, 10));
  SetRegField990X(RegWord0x(68), 9, 9, static_cast<uint16_t>((n >> 10) & 1u));
}

void WriteShiftLen15(uint32_t n) {
  SetRegField15("RAM_NUM", 3 * n);
  SetRegField15("SERIES_MAX", n - 1);
  SetRegField15("IC_NUM", n);
  // IC_NUM spans R+8, whose bit 12 holds the 16-to-16 mode: keep it.
  SetRegField990X(RegWord0x(8), 12, 12, static_cast<uint16_t>(m_n16to16Mode0x & 1u));
}

void WriteShiftLen16(uint32_t n) { SetRegField16("IC_NUM", n); }

void WriteShiftLen26(uint32_t n) { SetRegField990X(4, 0, 10, static_cast<uint16_t>(n)); }

// Per chip: the longest shift length it takes and the writer of its fields; every other id is
// written as chip 15.
struct ShiftLenRow {
  uint32_t chip;
  uint32_t maxLen;
  void (*write)(uint32_t n);
};

constexpr ShiftLenRow kShiftLenRows[] = {
    {14, 1024, WriteShiftLen14}, {32, 2048, WriteShiftLen32}, {16, 1024, WriteShiftLen16},
    {26, 1024, WriteShiftLen26}, {15, 1024, WriteShiftLen15},
};

const ShiftLenRow& ShiftLenRowOfChip() {
  for (const ShiftLenRow& row : kShiftLenRows) {
    if (row.chip == Chip0x()) return row;
  }
  return kShiftLenRows[sizeof kShiftLenRows / sizeof kShiftLenRows[0] - 1];
}

}  // namespace

uint32_t GetSystemClock990X(uint32_t* clock) { return ::GetSystemClock990X(clock); }
uint32_t SetSystemClock990X(uint32_t clock) { return ::SetSystemClock990X(clock); }
uint32_t GetShiftClock990X(double* clock) { return ::GetShiftClock990X(clock); }
uint32_t GetShiftLen990X(uint32_t* length) { return ::GetShiftLen990X(length); }
uint32_t SetShiftLen990X(uint32_t length) { return ::SetShiftLen990X(length); }

}  // namespace lp

using namespace lp;

extern "C" uint32_t GetSystemClock990X(uint32_t* clock) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (clock == nullptr) return LP_OUT_OF_RANGE;
  *clock = Tsclk0x;
  return LP_OK;
}

extern "C" uint32_t SetSystemClock990X(uint32_t clock) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (clock > kByteMax) return LP_OUT_OF_RANGE;
  Tsclk0x = clock;
  SetRegField990X(ParamWord0x(10), 8, 15, static_cast<uint16_t>(clock));
  return LP_OK;
}

extern "C" uint32_t GetShiftClock990X(double* mhz) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (mhz == nullptr) return LP_OUT_OF_RANGE;
  // No divider is set yet: no shift clock runs.
  *mhz = frequence0x == 0 ? 0.0 : static_cast<double>(Tsclk0x) / static_cast<double>(frequence0x);
  return LP_OK;
}

extern "C" uint32_t SetShiftLen990X(uint32_t length) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  const ShiftLenRow& row = ShiftLenRowOfChip();
  if (length < 1 || length > row.maxLen) return LP_OUT_OF_RANGE;
  m_nShiftLen0x = length;
  row.write(length);
  return LP_OK;
}

extern "C" uint32_t GetShiftLen990X(uint32_t* length) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (length == nullptr) return LP_OUT_OF_RANGE;
  *length = m_nShiftLen0x;
  return LP_OK;
}

extern "C" uint32_t SetFieldFrequence990X(uint32_t hz) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (hz > kByteMax) return LP_OUT_OF_RANGE;
  m_nFieldFrequence0x = hz;
  SetRegField990X(ParamWord0x(10), 0, 7, static_cast<uint16_t>(hz));
  return LP_OK;
}

extern "C" uint32_t GetFieldFrequence990X(uint32_t* hz) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (hz == nullptr) return LP_OUT_OF_RANGE;
  *hz = m_nFieldFrequence0x;
  return LP_OK;
}
