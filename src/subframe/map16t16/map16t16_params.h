// The 16-to-16 parameter record: where a grey curve keeps its coarse window and its two weight
// sets, and how many high bits the coarse part of a code has.
#pragma once

#include <cstdint>

namespace lp {

struct Map16t16Params {
  int32_t nHighBits;     // h: the coarse part of a code has h - 1 bits
  int32_t nSteps;        // window entries = coarse steps, 2^(h-1)
  int32_t nShift;        // bits below the coarse part, 17 - h
  int32_t nWindowStart;  // curve index of window entry 0
  int32_t nBitIndex;     // curve index of weight set A (bit 0 alone)
  int32_t nBaseIndex;    // curve index of the base code of weight set B
  int32_t nWindowEnd;    // nWindowStart + nSteps + 1
};

// Records for 8 down to 4 high bits, indexed by 8 - nHighBits.
constexpr int32_t kMap16t16ParamsRecords = 5;

// The record of a high-bit count, or null outside 4..8 (no tables are built there).
const Map16t16Params* Map16t16ParamsForHighBits(int32_t highBits);

}  // namespace lp
