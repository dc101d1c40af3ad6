// The grey-to-code tables of chip id 12: the level map of the fixed part, the field table and
// segment codes over the entry columns, and the codes of the 256 gamma levels and of the 3072
// grey-to-code entries.
#pragma once

#include <cstdint>

#include "engines/oe_calc_state.h"
#include "engines/oe_gamma_tables.h"

namespace lp {

// Each builder reads the split, latch marks and field units the weight builder of the same
// fix mode and delta mode left in state; null records are left alone.
void BuildGrayCodeTablesId12Fix1Mode0(OeCalcState* state, OeGammaTables* tables);
void BuildGrayCodeTablesId12Fix1(OeCalcState* state, OeGammaTables* tables);
void BuildGrayCodeTablesId12Fix2Mode0(OeCalcState* state, OeGammaTables* tables);
void BuildGrayCodeTablesId12Fix2(OeCalcState* state, OeGammaTables* tables);
void BuildGrayCodeTablesId12Fix0(OeCalcState* state, OeGammaTables* tables);

// Of the builder given (one of the five above), only what a later build of other inputs leaves
// standing: the segment codes of the build's groups (the codes past them stay as an earlier
// build left them, and the packed dm1 table shows them). The sub-frame map, the adjusted
// weights, the field table, the level map, the gamma codes and the grey-to-code table are left
// as they are, for a trial pass whose final pass builds them all. Nothing for another function.
void BuildSegCodesId12(void (*builder)(OeCalcState*, OeGammaTables*), OeCalcState* state,
                       OeGammaTables* tables);

}  // namespace lp
