// The generation step of the 9937 (chip id 24): clock plan, current and OE tables, driver
// block, row-decoder words, start-scan codes, overrides, test buffers and dumps.
#pragma once

#include <cstdint>

namespace lp {

// Runs the whole step; does nothing while no refresh candidate is selected or a timing divisor
// (frame rate, scan count, sub-frames, repeat count, shift-clock divider) is 0.
void BuildClockOe9937();

// The clock-phase words (word 21 bits 0..9, word 28 bits 8..10) for clock multiple r; returns
// the clocks the phase takes.
int32_t CalcClockPhase9937(int32_t r);

// N1_XY4, N_DLY_CRAM, N1_XY1, N1_XY0, N1_XY0_FS and scan-block word 11 for clock multiple r.
void CalcRowTiming9937(int32_t r);

}  // namespace lp
