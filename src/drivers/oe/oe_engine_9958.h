// The OE engine of the 9958, the operation that every 9958 mode row holds.
#pragma once

#include "drivers/oe/oe_engine_blocks.h"

namespace lp {

// Adapts the selected row's tables to the timing in the block; returns the block.
OeEngineBlock9958* CalcOe9958(OeEngineBlock9958* para);

}  // namespace lp
