// Slot layout tables, entry by entry as (pulses, mode, next column, fill column).
#include "subframe/slot/slot_layouts.h"

namespace lp {

// In each of the five tables the next columns are a permutation of 0 .. C - 1, here 5, 4, 2, 1, 3,
// 0. Fill column 16 lies outside every table and stands in exactly the entries with one pulse.
constexpr SlotLayoutEntry SlotLayout6[6] = {
    {1, 0, 5, 16}, {2, 0, 4, 0}, {2, 0, 2, 0}, {2, 1, 1, 0}, {1, 0, 3, 16}, {3, 1, 0, 1},
};

constexpr SlotLayoutEntry SlotLayout7[7] = {
    {1, 0, 6, 16}, {2, 0, 5, 0}, {2, 0, 4, 0}, {2, 1, 1, 0},
    {1, 0, 3, 16}, {2, 0, 2, 1}, {3, 1, 0, 1},
};

constexpr SlotLayoutEntry SlotLayout8[8] = {
    {1, 0, 7, 16}, {2, 0, 6, 0},  {2, 0, 4, 0},  {2, 0, 3, 0},
    {2, 1, 2, 0},  {1, 1, 1, 16}, {1, 0, 5, 16}, {3, 1, 0, 1},
};

constexpr SlotLayoutEntry SlotLayout10[10] = {
    {1, 0, 9, 16}, {2, 0, 8, 0},  {2, 0, 7, 0},  {2, 0, 4, 0}, {2, 0, 3, 0},
    {2, 1, 2, 0},  {1, 1, 1, 16}, {1, 0, 6, 16}, {2, 0, 5, 1}, {3, 1, 0, 1},
};

// The pulses of this row add up to 24, against 11 in SlotLayout6.
constexpr SlotLayoutEntry SlotLayout13[13] = {
    {1, 0, 12, 16}, {2, 0, 11, 0}, {2, 0, 8, 0},  {2, 0, 7, 0}, {2, 0, 6, 0},
    {2, 0, 5, 0},   {2, 1, 2, 0},  {1, 0, 4, 16}, {2, 1, 1, 2}, {1, 0, 10, 16},
    {2, 0, 9, 1},   {2, 0, 3, 1},  {3, 1, 0, 1},
};

}  // namespace lp
