// Refresh-mode record of the 9931 (chip id 20) and its two static mode tables.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lp {

struct OeCtx9931;
struct OeWork9931;

// Pulse callback of a mode: lays out the OE slot widths of every sub-frame for the run
// described by the context; returns the context, or null when the run cannot proceed.
using PulseCallback9931 = OeCtx9931* (*)(OeCtx9931* ctx);

// One refresh mode of the 9931; the rows are constant, a refresh candidate holds a copy.
struct ModeRecord9931 {
  uint32_t nModeId;          // 0..66; 67 ends a table
  uint32_t nMode;            // pulse mode 0 or 1
  int32_t nSlots;            // OE slots per scan line and sub-frame
  int32_t nRefreshFields;    // sub-frames counted in the shown refresh rate
  int32_t nSubFrames;        // sub-frames per frame, at most 128
  const int32_t* pBitOrder;  // high bits, half bit, bit of each odd sub-frame (-1: none)
  int32_t nScanMin;
  int32_t nScanMax;
  int32_t nScanMaxOpen;  // largest scan count while open detection is on
  int32_t nRepeat;
  int32_t nHighBits;       // top code bits shown as equal slots, 2..5
  int32_t nHalfBits;       // list entries between the high bits and the odd sub-frame list
  int32_t nReserved;       // 1 in every row; not read
  int32_t nHalfSubFrames;  // nSubFrames / 2
  PulseCallback9931 pfnBuildPulses;
  const uint32_t* pTestCodes;  // 256 test codes whose luminance the engine measures
  const uint32_t* pCodeList;   // optional low-bit codes tried first by the grey-step search
  int32_t nCodeListLen;        // 0: no list
  const void* pReservedTable;  // further table pointer; not read
  int32_t nReservedTableLen;   // 64 in every row; not read
  OeWork9931* pWork;           // the work area m_OeWork9931
  const int32_t* pBitWeights;  // optional fixed low-bit weights, [nCodeBits] their divisor
  int32_t nCodeBits;           // bits of a code (16)
  uint32_t nWord20Low;         // register word 20 bits 5..8
  uint32_t nWord20High;        // register word 20 bits 9..13
  uint32_t nVariant;           // 0..2
};
static_assert(sizeof(ModeRecord9931) == 144);
static_assert(offsetof(ModeRecord9931, pfnBuildPulses) == 64);
static_assert(offsetof(ModeRecord9931, nVariant) == 140);

// Id of the row that ends both tables.
constexpr uint32_t kModeTableEnd9931 = 67;

// Table walked when the host selected chip id 13 (m_nAlias13): 3 modes and the end row.
constexpr size_t kModeTable9931Alias13Len = 4;
extern const ModeRecord9931 kModeTable9931Alias13[kModeTable9931Alias13Len];

// Table walked otherwise: 60 modes and the end row.
constexpr size_t kModeTable9931Len = 61;
extern const ModeRecord9931 kModeTable9931[kModeTable9931Len];

}  // namespace lp
