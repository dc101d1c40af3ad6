// The small services around the OE calculation: the OE fix table of "oefix.dat", the old and
// current per-cell OE fix tables and the fix derived from measured brightness, the clamp of an
// OE count and the post-fix CheckFixOE.
#pragma once

#include <cstdint>

#include "params/timing.h"

namespace lp {

// Sets every entry of m_nOldOeFix and m_nCurOeFix to 0; returns 0. Only the entries below
// the mark that NoteOeFixWritten raises can be other than 0, so only those are cleared.
uint32_t ClearOeFixTables();

// Every writer of m_nOldOeFix or m_nCurOeFix calls this with the end of what it writes
// (entries [0, entries) of either table may be other than 0 now).
void NoteOeFixWritten(uint64_t entries);

// All 32 entries of m_nOeFixTable 0, m_nOeFixLen 16, bOeFixLoaded 0.
void ResetOeFixTable();

// Reads "oefix.dat" of the application folder, when it opens: 16 "%d," values into
// m_nOeFixTable[0..15] (a missing or bad value leaves its entry and every later one as they
// were), then m_nOeFixLen 16 and bOeFixLoaded 1. Nothing changes when the file does not open.
void LoadOeFixFile();

// An OE count (taken as signed) raised to hi + lo (m_nOEHiLevel + m_nOELoLevel), then held at
// 8191 at most. Inline: the OE calculators clamp several hundred counts a pass.
inline int32_t ClampOeCount(uint32_t value) {
  constexpr int64_t kOeCountMax = 8191;  // 13-bit OE count fields
  const int64_t floor = int64_t{m_nOEHiLevel} + int64_t{m_nOELoLevel};
  int64_t v = static_cast<int32_t>(value);
  if (v < floor) v = floor;
  if (v > kOeCountMax) v = kOeCountMax;
  return static_cast<int32_t>(v);
}

// The current fix of each cell from the measured values: the grid has rows x cols cells; meas*
// hold 20 values per colour (entry 4 + b for bit index b); oeWidth, oldFix and curFix hold
// 3 x rows x cols entries (colour x rows x cols + row x cols + col), bitIndex rows x cols.
// Returns -1 without touching a table when a pointer is null or the grid does not fit the fix
// tables (3 x rows x cols above 4096), else 0.
int32_t CalcOeFixDelta(uint32_t cols, int32_t rows, const double* measR, const double* measG,
                       const double* measB, const uint32_t* oeWidth, const uint32_t* bitIndex,
                       const uint32_t* oldFix, uint32_t* curFix);

// Sets or clears bit 2 of the OE words after the calculation, by chip, IP version and
// row-chip mode, and raises the OE counts of some ranges to hi + lo.
void CheckFixOE();

}  // namespace lp
