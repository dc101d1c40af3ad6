// The OE engine of the 9953: base pulse width, adjusted OE words, current ladders and the
// OE code tables of the selected mode.
#pragma once

#include "drivers/oe/oe_engine_blocks.h"

namespace lp {

// Computes every output of the block from its inputs and the selected descriptor copy;
// returns the block. Nothing happens when the block, its descriptor or the descriptor's bit
// plan is missing, when the frame rate, scan count, sub-frame or shift-bit count is 0, or
// when the blue current is not positive: the block keeps its results.
OeEngineBlock9953* CalcOe9953(OeEngineBlock9953* para);

}  // namespace lp
