// The slot-mode table, built from the 17 slot layouts and the ids each layout takes for every
// repeat factor: all fields but the id and the repeat factor follow from the layout.
#include "subframe/slot/slot_mode_table.h"

#include <cstddef>

#include "subframe/slot/slot_bit_seq.h"
#include "subframe/slot/slot_pulse_callbacks.h"

namespace lp {
namespace {

constexpr uint32_t kMaxRepeat = 8;
constexpr int32_t kNoId = -1;

struct SlotLayoutRow {
  uint32_t nSlotsPerRow;  // C
  uint32_t nRows;         // R
  uint32_t nPulsesPerRow;
  uint32_t nCtrl1;
  uint32_t nCtrl2;
  uint32_t nCtrl3;
  uint32_t nCtrl4;
  SlotPulseCallback pfnBuildPulses;
  const SlotBitSequence* pBitSeq;
  int32_t nIdByRepeat[kMaxRepeat];  // mode id for repeat factor 1..8, or kNoId
};

// Layout C x R, P, the four control values, callback, sequence, ids for repeat 1 to 8 (-1: the
// layout has no record of that repeat factor).
constexpr SlotLayoutRow kSlotLayoutRows[] = {
    {2, 36, 4, 6, 4, 2, 3, BuildSlotPulses2, &SlotBitSeq2x36, {0, 19, 34, 49, -1, -1, -1, -1}},
    {2, 33, 4, 5, 4, 2, 3, BuildSlotPulses2, &SlotBitSeq2x33, {1, 20, 35, 50, -1, -1, -1, -1}},
    {2, 30, 4, 9, 4, 2, 2, BuildSlotPulses2, &SlotBitSeq2x30, {2, 21, 36, 51, -1, -1, -1, -1}},
    {3, 28, 6, 8, 4, 2, 2, BuildSlotPulses3, &SlotBitSeq3x28, {3, 22, 37, 52, -1, -1, -1, -1}},
    {2, 28, 4, 8, 4, 2, 2, BuildSlotPulses2, &SlotBitSeq2x28, {4, 23, 38, 53, -1, -1, -1, -1}},
    {5, 24, 9, 6, 4, 2, 2, BuildSlotPulses5, &SlotBitSeq5x24, {5, 24, 39, 54, 64, -1, -1, -1}},
    {6, 24, 11, 6, 4, 2, 2, BuildSlotPulses6, &SlotBitSeq6x24, {6, 25, 40, 55, 65, -1, -1, -1}},
    {3, 21, 6, 3, 3, 1, 3, BuildSlotPulses3, &SlotBitSeq3x21, {7, 26, 41, 56, 66, -1, -1, -1}},
    {2, 21, 4, 3, 3, 1, 3, BuildSlotPulses2, &SlotBitSeq2x21, {8, -1, -1, -1, -1, -1, -1, -1}},
    {4, 18, 8, 3, 4, 2, 2, BuildSlotPulses4, &SlotBitSeq4x18, {9, 27, 42, 57, 67, 74, 81, 88}},
    {3, 18, 6, 3, 4, 2, 2, BuildSlotPulses3, &SlotBitSeq3x18, {10, 28, 43, 58, 68, 75, 82, 89}},
    {7, 18, 13, 3, 4, 2, 2, BuildSlotPulses7, &SlotBitSeq7x18, {11, 29, 44, 59, 69, 76, 83, 90}},
    {3, 14, 6, 3, 3, 1, 2, BuildSlotPulses3, &SlotBitSeq3x14, {12, -1, -1, -1, -1, -1, -1, -1}},
    {10, 12, 18, 6, 4, 2, 1, BuildSlotPulses10, &SlotBitSeq10x12, {14, 31, 46, 61, 71, 78, 85, 92}},
    {8, 8, 14, 3, 3, 2, 1, BuildSlotPulses8, &SlotBitSeq8x8, {15, 32, 47, 62, 72, 79, 86, 93}},
    {13, 8, 24, 3, 3, 2, 1, BuildSlotPulses13, &SlotBitSeq13x8, {16, 33, 48, 63, 73, 80, 87, 94}},
    {2, 7, 4, 3, 3, 1, 1, BuildSlotPulses2, &SlotBitSeq2x7, {17, -1, -1, -1, -1, -1, -1, -1}},
};

constexpr size_t CountSlotModes() {
  size_t n = 0;
  for (const SlotLayoutRow& row : kSlotLayoutRows) {
    for (int32_t id : row.nIdByRepeat) n += id != kNoId ? 1 : 0;
  }
  return n;
}
static_assert(CountSlotModes() == kSlotModeCount);

// The records of repeat factor 1 first, then those of 2 and so on, each in layout order; the
// ids are laid out so that this is id order.
constexpr std::array<SlotModeRecord, kSlotModeCount + 1> BuildSlotModeTable() {
  std::array<SlotModeRecord, kSlotModeCount + 1> table{};
  size_t n = 0;
  for (uint32_t repeat = 1; repeat <= kMaxRepeat; ++repeat) {
    for (const SlotLayoutRow& row : kSlotLayoutRows) {
      const int32_t id = row.nIdByRepeat[repeat - 1];
      if (id == kNoId) continue;
      table[n++] = {static_cast<uint32_t>(id),
                    row.nSlotsPerRow,
                    row.nPulsesPerRow,
                    row.nRows,
                    repeat,
                    row.nCtrl1,
                    row.nCtrl2,
                    row.nCtrl3,
                    row.nCtrl4,
                    row.pBitSeq->data(),
                    row.pfnBuildPulses};
    }
  }
  table[n] = {kSlotModeEndId, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr};
  return table;
}

}  // namespace

constexpr std::array<SlotModeRecord, kSlotModeCount + 1> SlotModeTable = BuildSlotModeTable();

}  // namespace lp
