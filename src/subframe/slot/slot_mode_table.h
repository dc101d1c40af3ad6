// The slot-mode table of chip ids 7, 9 and 11 that the refresh planner walks.
#pragma once

#include <array>
#include <cstdint>

#include "core/slot_records.h"

namespace lp {

// 86 records in id order, then the end record (id 95, every other field 0).
constexpr uint32_t kSlotModeCount = 86;
constexpr uint32_t kSlotModeEndId = 95;

extern const std::array<SlotModeRecord, kSlotModeCount + 1> SlotModeTable;

}  // namespace lp
