// The test data file commands of the 9929-group OE calculation ("clean", "oefix", "setfix",
// "setmode") and the dump of its OE table ("oeTable.txt", "setmode_.dat").
#pragma once

#include <cstdint>

#include "core/refresh_rate_para.h"

namespace lp {

// Largest OE grid of the 9929 group: three colours of R rows of P cells in m_nOeTable9929,
// and at most this many slot rows.
constexpr uint32_t kMaxSlotRows9929 = 256;

// The selected candidate when its PwmModeRecord has a compact map and both pulse callbacks and
// its grid fits the OE tables (P and R at least 1, R at most kMaxSlotRows9929, 3 x R x P at
// most 4096); else null.
RefreshRatePara* UsableCandidate9929();

// The fix view: row-decoder type 2, 10 or 11, or chip id 6, with the record's fix flag 1.
bool FixView9929(const PwmModeRecord& rec);

// Applies the test data file (or, with no file, the colours' second gain coefficients) to the
// current OE fix and adds the current fix into m_nOeTable9929. An "oefix" file is rewritten to
// begin with "=====" so that it acts once.
void LoadSetFixFile();

// Clears the OE fix pair, then reads the test data file: "oefix" into the set-mode fix pair,
// "clean" ends the loaded mode, "setmode" loads a mode block into the test tables and points
// the selected candidate's slot maps at them.
void LoadSetModeFile();

// Writes "oeTable.txt" and "setmode_.dat" into the application folder and sets gammastart and
// gammastep from the table's bit weights (also when the dump cannot be written).
void DumpOeBitTable(int32_t frameLen);

}  // namespace lp
