// The text listing of the chip-22 engine state ("Oetable.txt"): the frame slicing, the
// 3072-entry code table and the grey-level codes with their targets.
#pragma once

#include <cstdint>

#include "platform/text_file.h"

namespace lp {

// Writes the state of OeParaId22 and OeTablesId22 into an open text file; a null or unopened
// file writes nothing. Neither opens nor closes the file. Returns 0.
int32_t DumpOeTableId22(platform::TextWriter* file);

}  // namespace lp
