// The level codes of the 9935's (chip id 8) classic grey path for a 256-entry gamma table.
#pragma once

#include <cstdint>

#include "engines/oe_gamma_tables.h"

namespace lp {

// Replaces each of the 256 levels of table, first lowered to gammamax, by its level code
// through the field table, shift, segment lengths, row order and level map of tables.
void MapGammaToCodes9935(uint16_t* table, const OeGammaTables* tables);

}  // namespace lp
