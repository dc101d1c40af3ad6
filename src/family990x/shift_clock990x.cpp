// The 990X shift clock: the list of clocks the chip can run (system clock / divider, for every
// divider its clock-count formula allows) and the setter that turns a clock into the divider.
#include <algorithm>
#include <cstdint>

#include "core/numeric.h"
#include "core/trace.h"
#include "family990x/chip990x.h"
#include "family990x/clock_modes_9001h.h"
#include "family990x/engine_15.h"
#include "family990x/engine_9001.h"
#include "family990x/engine_9905.h"
#include "family990x/fields_by_name.h"
#include "family990x/reg_field990x.h"
#include "family990x/state.h"
#include "family990x/timing_twins990x.h"
#include "ledparam/family990x.h"

namespace lp {
namespace {

// ---- Divider range of the list

double FieldHz() { return static_cast<double>(m_nFieldFrequence0x); }
int32_t ShiftLen() { return static_cast<int32_t>(m_nShiftLen0x); }
int32_t Clock() { return static_cast<int32_t>(Tsclk0x); }
int32_t PrePullValue() { return static_cast<int32_t>(m_nPrePullValue0x); }

int32_t Formula32() {
  return ClockCount9001(ShiftLen(), Clock(), FieldHz(), static_cast<int32_t>(DmMode9001H));
}
int32_t Formula14() { return ClockCount9001(ShiftLen(), Clock(), FieldHz(), 12); }
int32_t Formula26() { return ClockCount9905(ShiftLen(), Clock(), FieldHz(), PrePullValue()); }
int32_t Formula16New() {
  return ClockCount16New(ShiftLen(), Clock(), FieldHz(),
                         static_cast<int32_t>(RegField990X(RegWord0x(11), 0, 7)), PrePullValue());
}
int32_t Formula16() { return ClockCount16(ShiftLen(), Clock(), FieldHz()); }
int32_t Formula15() { return ClockCount15(ShiftLen(), Clock(), FieldHz()); }

bool Is32() { return Chip0x() == 32; }
bool Is14With9025() { return Is9025(); }
bool Is14() { return Chip0x() == 14; }
bool Is26() { return Chip0x() == 26; }
bool Is16New() { return Chip0x() == 16 && m_n9904New0x != 0; }
bool Is16() { return Chip0x() == 16; }
bool AnyChip() { return true; }

// Rows tested from the top: the listed dividers run from min(formula, cap) down to lowest.
struct DividerRange {
  bool (*matches)();
  int32_t (*formula)();
  int32_t cap;
  int32_t lowest;
};

constexpr DividerRange kDividerRanges[] = {
    {Is32, Formula32, 256, 25},   {Is14With9025, Formula14, 256, 8}, {Is14, Formula14, 214, 8},
    {Is26, Formula26, 256, 8},    {Is16New, Formula16New, 256, 8},   {Is16, Formula16, 256, 8},
    {AnyChip, Formula15, 511, 8},
};

const DividerRange& RangeOfChip() {
  for (const DividerRange& row : kDividerRanges) {
    if (row.matches()) return row;
  }
  return kDividerRanges[sizeof kDividerRanges / sizeof kDividerRanges[0] - 1];
}

// ---- Divider fields

uint16_t Low16(uint32_t v) { return static_cast<uint16_t>(v & 0xFFFFu); }

// The pre-pull step (value + 1) that divides the clock of chips 16 and 26.
uint32_t PrePullStep() { return m_nPrePullValue0x + 1u; }

void WriteDivider9001(uint32_t d) { SetRegField990X(RegWord0x(3), 0, 7, Low16(d - 1)); }

void WriteDivider9905(uint32_t d) {
  uint32_t div = m_n9646Div0x;
  // Before the first generation in 9646 mode the divisor is derived as the generator does.
  if (m_n9646Mode0x != 0 && div == 0) {
    const int32_t p = static_cast<int32_t>(std::min(m_nPrePullValue0x, 0xFFFFu));
    div = static_cast<uint32_t>(4 * (std::max(p - 3, 8) / 4));
  }
  const uint32_t code = m_n9646Mode0x != 0 ? DivOrZero(d, div) : DivOrZero(d, PrePullStep());
  SetRegField990X(RegWord0x(3), 0, 7, Low16(code));
  SetRegField990X(RegWord0x(3), 8, 13, 1);
  SetRegField990X(ParamWord0x(28), 0, 15, Low16(d));
}

void WriteDivider16(uint32_t d) {
  // A frame split of 0 counts as 1.
  const uint32_t split = m_nFrameSplit0x == 0 ? 1u : m_nFrameSplit0x;
  SetRegField16("CLK_DIV", DivOrZero(d, PrePullStep()) / split);
  SetRegField990X(RegWord0x(3), 8, 13, m_nFrameSplit0x == 2 ? 3 : 1);
  SetRegField990X(ParamWord0x(28), 0, 15, Low16(d));
}

void WriteDivider15(uint32_t d) {
  SetRegField15("CLK_DIV", d);
  SetRegField990X(RegWord0x(9), 8, 15, Low16(d / 2));
}

// Per chip: the largest divider its image can hold (the field that stores the divider itself)
// and the writer of its divider fields. Every other id is written as chip 15.
struct DividerWriter {
  uint32_t chip;
  uint32_t maxDivider;
  void (*write)(uint32_t d);
};

constexpr DividerWriter kDividerWriters[] = {
    {14, 256, WriteDivider9001}, {32, 256, WriteDivider9001}, {26, 65535, WriteDivider9905},
    {16, 65535, WriteDivider16}, {15, 511, WriteDivider15},
};

const DividerWriter& WriterOfChip() {
  for (const DividerWriter& row : kDividerWriters) {
    if (row.chip == Chip0x()) return row;
  }
  return kDividerWriters[sizeof kDividerWriters / sizeof kDividerWriters[0] - 1];
}

// The divider nearest to a wanted clock; a clock that is not positive (or NaN) gives 1.
uint32_t DividerOf(double mhz) {
  if (!(mhz > 0.0)) return 1;
  const int32_t d = TruncI32(static_cast<double>(Tsclk0x) / mhz + 0.5);
  return d < 1 ? 1u : static_cast<uint32_t>(d);
}

// Chip 32: the clock modes of the new clock; false when none suits it, the list of the old
// clock kept. A frame count or split that the selected mode does not have takes the middle mode.
bool PlanClockModes9001H(double mhz) {
  const int32_t count = ReplaceClockModeList9001H(mhz, static_cast<int32_t>(m_nFieldFrequence0x));
  if (count < 1) return false;
  const int32_t index = m_nClockModeIndex9001H;
  const bool selected = index >= 0 && index < count;
  if (!selected || m_nFrameNum != ClockModeList9001H[index].mode.frameCount ||
      m_nFrameSplit0x != ClockModeList9001H[index].mode.frameSplit) {
    ApplyClockMode9001H();
  }
  return true;
}

}  // namespace

// The 6619 list counts in an int32_t: at most 504 clocks, the same value in both types.
uint32_t GetShiftClockList990X(double* list, int32_t* count) {
  return ::GetShiftClockList990X(list, reinterpret_cast<uint32_t*>(count));
}
uint32_t SetShiftClock990X(double clock) { return ::SetShiftClock990X(clock); }

}  // namespace lp

using namespace lp;

extern "C" uint32_t GetShiftClockList990X(double* list, uint32_t* count) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (list == nullptr || count == nullptr) return LP_OUT_OF_RANGE;
  *count = 0;
  const DividerRange& range = RangeOfChip();
  const int32_t formula = range.formula();
  const int32_t maxn = formula < range.cap ? formula : range.cap;
  for (int32_t d = maxn; d >= range.lowest; --d) {
    list[(*count)++] = static_cast<double>(Tsclk0x) / d;
  }
  if (Chip0x() != 16) {
    DebugTrace(
        "GetShiftClockList990X  m_nShiftLen0x = %d m_nFieldFrequence0x = %d maxn = %d "
        "freq=%d\n",
        m_nShiftLen0x, m_nFieldFrequence0x, maxn, frequence0x);
  }
  // A divider past the slowest listed clock moves to it; an empty list leaves it.
  if (*count > 0 && int64_t{frequence0x} > maxn) ::SetShiftClock990X(list[0]);
  return LP_OK;
}

extern "C" uint32_t SetShiftClock990X(double clock) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  const uint32_t d = DividerOf(clock);
  const DividerWriter& writer = WriterOfChip();
  if (d > writer.maxDivider) return LP_OUT_OF_RANGE;
  if (Chip0x() == 32 && !PlanClockModes9001H(clock)) return LP_OUT_OF_RANGE;
  frequence0x = d;
  writer.write(d);
  DebugTrace("SetShiftClock990X %lf %d \n", clock, d);
  return LP_OK;
}
