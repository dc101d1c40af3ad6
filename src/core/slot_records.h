// Slot-mode records of chip ids 7, 9 and 11 (frame shape, control values, bit sequence and
// pulse callback), the pulses of one slot, and the entries of the slot layout tables.
#pragma once

#include <cstdint>

namespace lp {

// Slot records of m_SlotPulses and entries of the pulse lists.
constexpr uint32_t kSlotPulseSlots = 2048;
constexpr uint32_t kSlotPulseListLen = 4096;
// Bit and column that mean "none".
constexpr int32_t kSlotNone = 16;

// The pulses of one slot; only the first nPulses entries of the arrays carry meaning.
struct SlotPulse {
  int32_t nPulses;     // 1 to 3
  int32_t nBit[3];     // grey bit shown by pulse 1, 2 and 3
  int32_t nColumn[3];  // sequence column whose bit the pulse shows (16: none)
  int32_t nWidth[3];   // width of the pulse in OE clock units
  int32_t nNextBit;    // bit that opens the next slot of the row; for the last slot, slot 0's
};
static_assert(sizeof(SlotPulse) == 44);

// One slot of a table-driven layout.
struct SlotLayoutEntry {
  int32_t nPulses;      // 1, 2 or 3
  int32_t nMode;        // 0: nominal rule; 1: weighted rule
  int32_t nNextColumn;  // column whose bit opens the next slot (after the last entry: slot 0)
  int32_t nFillColumn;  // column whose bit fills pulse 2; 16 for a one-pulse slot
};

// The pulse callback of a slot mode: fills the R x C slots of pulses and the per-slot width of
// every bit in widths[16] for one frame of `total` OE clock units per scan line and slot row.
using SlotPulseCallback = void (*)(SlotPulse* pulses, int32_t* widths, int32_t total,
                                   int32_t slotsPerRow, int32_t rows, const int32_t* bitSeq,
                                   int32_t flag, int32_t minPulse, double selector);

struct SlotModeRecord {
  uint32_t nModeId;        // unique in the table; 95 ends it
  uint32_t nSlotsPerRow;   // C: slots per row
  uint32_t nPulsesPerRow;  // P: sum of the pulse counts of a row's C slots
  uint32_t nRows;          // R: slot rows per frame
  uint32_t nRepeat;        // repeat factor of the refresh rates, 1 to 8
  uint32_t nCtrl1;         // control values of the chip's scan program and control report
  uint32_t nCtrl2;
  uint32_t nCtrl3;         // 1 or 2
  uint32_t nCtrl4;         // 1 to 3
  const int32_t* pBitSeq;  // R x C bits, row after row (512 entries, the rest 0)
  SlotPulseCallback pfnBuildPulses;
};
static_assert(sizeof(SlotModeRecord) == 56);

}  // namespace lp
