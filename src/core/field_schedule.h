// The working block of one bit-plane schedule calculation of the generic chips: its header,
// the 512 slot records (one per row-line period) and the summed time of every bit plane.
#pragma once

#include <cstdint>

namespace lp {

constexpr uint32_t kFieldSlotCount = 512;
constexpr uint32_t kFieldPlaneCount = 16;
// Bit plane and entry position that mean "no pulse".
constexpr int32_t kFieldNoPulse = 16;

// One row-line period of a group.
struct FieldSlot {
  int32_t nKind;    // 0: pulse A only; 2 or 3: two pulses (kind fixed per slot by the layout)
  int32_t nBitA;    // bit plane shown by pulse A
  int32_t nBitB;    // bit plane shown by pulse B; 16 when there is no pulse B
  int32_t nPosA;    // group entry (0..h-1) whose piece pulse A carries
  int32_t nPosB;    // group entry of pulse B; 16 when there is no pulse B
  int32_t nWidthA;  // width of pulse A in OE pulse clock counts (may be negative)
  int32_t nWidthB;  // width of pulse B; 0 when there is no pulse B
  // Bit plane of the entry that opens the next slot of the group; for the group's last slot,
  // the group's own entry 0.
  int32_t nNextBit;
};
static_assert(sizeof(FieldSlot) == 32);

struct FieldSchedule {
  int32_t nShiftLen;   // shift clocks per row line
  uint32_t nScanNum;   // scan count; kept for the record, no schedule step reads it
  double dSysClockHz;  // system clock in Hz; kept, not read
  double dFre;         // system clocks per shift clock
  double dOffsetA;     // timing offsets of the refresh input; kept, not read
  double dOffsetB;
  const double* pBitWeight;              // weight of each bit plane, bit 0 first
  int32_t nSlotCount[kFieldPlaneCount];  // entries of the bit sequence that show each bit
  uint32_t nFrameRate;                   // frame rate in Hz; kept, not read
  int32_t nOverheadSingle;               // clocks of a row line a one-pulse slot cannot use
  int32_t nOverheadFill;                 // the same for a two-pulse slot, as the fill rule takes it
  int32_t nOverheadFit;                  // the same as the fit rules take it
  double dOverheadMean;                  // mean lost clocks per slot when the frame time is shared
  int32_t nPlanIndex;                    // index of the selected refresh candidate
  int32_t nTrim;                         // width taken off every pulse of a group's last entry
  int32_t nSlotExtra;                    // extra time added to a plane once per entry that shows it
  FieldSlot Slots[kFieldSlotCount];      // slot k of group g at g x h + k
  double dPlaneTime[kFieldPlaneCount];   // time of each plane; element p belongs to bit 15 - p
};

}  // namespace lp
