// The OE engines of the 6853 and the 9950 (chip id 36 without and with the 9950 flag): the
// 9953 engine with fewer current levels and coarser sub-frame segments.
#pragma once

#include "drivers/oe/oe_engine_blocks.h"

namespace lp {

// Each computes every output of its block and returns it; nothing happens on a missing
// block, descriptor or bit plan, a frame rate, scan count, sub-frame or shift-bit count of 0,
// or a blue current that is not positive.
OeEngineBlock6853* CalcOe6853(OeEngineBlock6853* para);
OeEngineBlock9950* CalcOe9950(OeEngineBlock9950* para);

}  // namespace lp
