// The PWM mode record of chip ids 4, 5, 6, 10 and 13: slot-row geometry, the compact slot
// map, the planner's scan range and repeat, the two pulse-width callbacks and the grey-step tables.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lp {

struct PwmModeRecord;

// Pulse-width callback, one contract for both slots and every variant.
//   rowUnits    clock units of one slot row (the time its pulses share)
//   basePulse   m_nMinPulse + m_nOEHiLevel
//   pulseExtra  per-pulse overhead in clock units
//   gamma       low-bit correction factor, at least 1.0
//   out         3 colours x nSlotRows x nPulsesPerRow widths, colour c at c x R2 x P
//   record      the prepared record (pSlotMap set)
//   columnOrder null, or the map column that output column k of each row takes
// Writes every entry of out and, when pBitWeights is set, all 16 bit weights; returns 0.
using PwmPulseCallback = int32_t (*)(int32_t rowUnits, int32_t basePulse, int32_t pulseExtra,
                                     double gamma, uint32_t* out, PwmModeRecord* record,
                                     int32_t* columnOrder);

struct PwmModeRecord {
  uint32_t nModeId;
  double* pBitWeights;          // 16 bit weights written by the callbacks (m_dPwmBitWeights)
  uint32_t nPulsesPerRow;       // P: pulses of one slot row, the stride of the slot map
  uint32_t nPlanPulsesPerRow;   // P2: the pulse count the planner and the OE driver read
  uint32_t nPlanRows;           // R1: slot rows multiplied into the refresh rate
  uint32_t nSlotRows;           // R2: slot rows of the slot map and of the pulse table
  uint32_t* pSlotMap;           // expanded map (R2 rows of P), null until prepared
  const uint32_t* pCompactMap;  // compact map the expanded map is built from
  int32_t nScanMin;
  int32_t nScanMax;
  int32_t nRepeat;                 // refresh rates are this many times the frame rate
  int32_t nPrefixBits;             // A: bits at the head of every slot row
  int32_t nGroupBits;              // B: second-group bits spread by the ruler sequence
  int32_t nRowBits;                // C: row bits of each group taken from the compact map
  int32_t nGroups;                 // D: row groups; R2 = (A + B + C) x D
  PwmPulseCallback pfnPulses;      // normal mode
  PwmPulseCallback pfnPulsesQuom;  // Quom mode (m_nQuomMode 1)
  int32_t nCol0Error;              // 1: column 0 of every row carries the colour's error width
  const uint32_t* pStepsA;
  const uint32_t* pStepsC;
  const uint32_t* pStepsB1;
  int32_t nStepsB1;
  const uint32_t* pStepsB2;
  int32_t nStepsB2;
  const uint32_t* pStepsD;
  const uint32_t* pStepsE;
};

static_assert(sizeof(PwmModeRecord) == 168, "PwmModeRecord is copied whole into each candidate");
static_assert(offsetof(PwmModeRecord, pfnPulses) == 80);
static_assert(offsetof(PwmModeRecord, nCol0Error) == 96);

}  // namespace lp
