// The grey-to-code tables of the 9936 (chip id 17): the level map of the fixed head entries,
// the field table and divisor codes over the grown entries, and the codes of the 256 gamma
// levels and of the 3072 grey-to-code entries.
#pragma once

#include <cstdint>

#include "engines/oe_calc_state.h"
#include "engines/oe_gamma_tables.h"

namespace lp {

// Each builder reads the OE table and level units the weight builder left in state; null
// records are left alone.
void BuildGrayCodeTables9936Fix2(OeCalcState* state, OeGammaTables* tables);
void BuildGrayCodeTables9936Fix1(OeCalcState* state, OeGammaTables* tables);
void BuildGrayCodeTables9936Fix0(OeCalcState* state, OeGammaTables* tables);

// The output code of a 16-bit level (above 65535 reads as 65535) through the built tables.
uint32_t DecodeLevel9936(const OeGammaTables& tables, int32_t level);

}  // namespace lp
