// The layout tables of the slot modes with 6, 7, 8, 10 and 13 slots per row: one entry per
// slot, read by the table-driven pulse builder.
#pragma once

#include "core/slot_records.h"

namespace lp {

extern const SlotLayoutEntry SlotLayout6[6];
extern const SlotLayoutEntry SlotLayout7[7];
extern const SlotLayoutEntry SlotLayout8[8];
extern const SlotLayoutEntry SlotLayout10[10];
extern const SlotLayoutEntry SlotLayout13[13];

}  // namespace lp
