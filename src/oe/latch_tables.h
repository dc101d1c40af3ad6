// The latch and first-line tables of m_OeCalcState and the PQ-curve dump of chip id 12.
#pragma once

#include <cstdint>

#include "engines/oe_calc_state.h"

namespace lp {

// Entries of the caller's table of SetLatchTable.
constexpr uint32_t kLatchTableValues = 15;

// Loads the latch table (default chosen by the fix value, or "latchtbl.txt"); nothing for null.
void LoadLatchTableFile(OeCalcState* state, int32_t value);
// Writes the latch register fields for the fix mode and value; nothing for null.
void SetLatchRegs(OeCalcState* state, int32_t mode, int32_t value);
// Sets the latch table from values[15] and latch field B; nothing for null.
void SetLatchTable(OeCalcState* state, const int32_t* values, int32_t fieldB);
// Loads the three first-line tables (defaults, or "1stline.txt"); nothing for null.
void LoadFirstLineFile(OeCalcState* state);
// Writes "hdr2084.txt", the PQ curve of the current gamma start and step.
void DumpHdr2084Gamma();

}  // namespace lp
