// The OE engine of the 9958, the operation that every 9958 mode row holds: it adapts the
// row's ready-made OE words and code tables to the current timing.
#pragma once

#include <cstdint>

#include "drivers/oe/oe_engine_blocks.h"

namespace lp {

// Runs the descriptor's OE operation on the block: 0, or -1 when the block, its descriptor
// or the operation is missing.
int32_t CallModeOp(OeEngineBlock9958* para);

// Adapts the selected row's tables to the timing in the block; returns the block. Nothing
// happens when the block, its descriptor or its bit plan is missing, or when the frame rate,
// scan count, sub-frame or shift-bit count is 0.
OeEngineBlock9958* CalcOe9958(OeEngineBlock9958* para);

// Grey units that compressed index x covers: 1 below 512, doubling every 256 indices up to
// 1024 at 2816..3071, 2048 elsewhere.
int32_t CodeStep9958(int32_t x);

// Extra system clocks per scan line and sub-frame of a flicker setting (clamped to 0..8).
int32_t FlickerClocks9958(int32_t flicker);

// oetblout and oetblout2 from oetbl and oetblsrc: the stretch walks by the ratio
// (r0 + hiplus) / hiplus for oemode 2 and 3 with r0 >= 1 and hiplus > 0, else copies.
void ResampleOe9958(const OeEngineBlock9958* para, int32_t r0, int32_t hiplus,
                    const uint32_t* oetbl, const uint32_t* oetblsrc, uint32_t* oetblout,
                    uint32_t* oetblout2);

// For oemode 2 and 3 (and hiplus > 0) scales graymax down and the alignment constants up by
// the same ratio.
void ScaleGrayAlign9958(OeEngineBlock9958* para, int32_t r0, int32_t hiplus);

}  // namespace lp
