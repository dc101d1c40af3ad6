// The text listing of the chip-22 engine state ("Oetable.txt").
#pragma once

#include <cstdint>

#include "platform/text_file.h"

namespace lp {

// Writes the engine state into an open text file; a null file writes nothing. Returns 0.
int32_t DumpOeTableId22(platform::TextWriter* file);

}  // namespace lp
