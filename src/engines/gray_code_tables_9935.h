// The grey-to-code tables of the 9935 (chip id 8) on its weighted path, and the mapping of a
// gamma table to level codes through the classic tables.
#pragma once

#include <cstdint>

#include "engines/oe_calc_state.h"
#include "engines/oe_gamma_tables.h"

namespace lp {

// Each builds the level map, the 512 field words, nt + 3 divisor codes, the 256 gamma codes
// and the 3072 grey codes from the weights the builder of its selector left in state; null
// records or a sub-frame count outside 1..64 are left alone.
// Level map from four points per sub-frame, gaps filled from below; 20 sub-frames give ramps.
void BuildGrayCodeTables9935(OeCalcState* state, OeGammaTables* tables);
// The IP-camera form: one point per sub-frame, gaps filled from above.
void BuildGrayCodeTables9935Ip(OeCalcState* state, OeGammaTables* tables);

// The code of a 16-bit level (above 65535 read as 65535) through fieldtable, segcode, levelmap
// and tbl6to6 as the weighted builders leave them.
uint32_t LookupLevel9935(const OeGammaTables& tables, uint32_t level);

// Replaces each of the 256 levels of table (each first limited to gammamax) by its code through
// the classic tables and the OE table. Zero divisors count as 1, an nsub outside 1..64 as the
// nearer end. Null pointers: nothing.
void MapGammaToCodes9935(uint16_t* table, const OeGammaTables* tables);

}  // namespace lp
