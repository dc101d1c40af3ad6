// The system clock, the shift clock (system clock / divider) and the clock phase.
#pragma once

#include <cstdint>

#include "ledparam/timing.h"

namespace lp {

// Entries of the caller's shift-clock list.
constexpr uint32_t kShiftClockListEntries = 248;

// The largest shift-clock divider whose frame fits one field for chip 22 (shift length L,
// system clock in MHz, field frequency in Hz); also writes the line-count field of word 7.
// 0 for a field frequency of 0.
uint32_t CalcMaxShiftDivider(uint32_t shiftLen, uint32_t clockMHz, uint32_t fieldFrequency);

}  // namespace lp
