// The code tables of the chip-22 engine: frame order, slice and frame start positions, unit
// codes, slice float codes and the grey-level-to-slice-code tables, in the two code layouts.
#pragma once

#include "drivers/engines/oe_para_id22.h"

namespace lp {

// Runs the layout that work->dismode selects (0 or 1); any other value does nothing.
void GenCodeTablesId22(OeWorkId22* work, OeOutputId22* tables);

// The tables with the slice codes of 8 unit slices (walk of at most 16 long slices) and of
// 32 unit slices (at most 63). Each does nothing when either record is missing.
void GenCodeTablesId22Mode0(OeWorkId22* work, OeOutputId22* tables);
void GenCodeTablesId22Mode1(OeWorkId22* work, OeOutputId22* tables);

}  // namespace lp
