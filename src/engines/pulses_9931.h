// Pulse callbacks of the 9931 modes: they turn the frame length and the mode row into the
// OE slot widths of every sub-frame, in the work area and in m_nOeWidth9931.
#pragma once

#include <cstdint>

#include "core/mode_record_9931.h"
#include "engines/oe_work_9931.h"

namespace lp {

// The general layout. n is the number of sub-frames that make a bit "single" (n <= 0
// counts as 1). Returns ctx, or null when ctx, its record, the row's work area or its bit
// order is missing, or the row's geometry does not fit the work area.
OeCtx9931* BuildModePulses9931Ex(OeCtx9931* ctx, int32_t n);

// The general layout with single bits carried by one sub-frame.
OeCtx9931* BuildModePulses9931(OeCtx9931* ctx);

// The general layout with single bits carried by two sub-frames.
OeCtx9931* BuildModePulses9931Ex2(OeCtx9931* ctx);

// The layout with fixed first-slot widths derived from the minimum pulse (mode id 66).
OeCtx9931* BuildModePulses9931B(OeCtx9931* ctx);

}  // namespace lp
