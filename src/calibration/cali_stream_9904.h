// The 9904 calibration code streams (exports in ledparam/calibration.h): the 12-bit codes of
// each pixel's diagonal coefficients, and the bit stream that interleaves the ports' codes
// bit by bit, in its five versions.
#pragma once

#include <cstdint>

#include "ledparam/calibration.h"

namespace lp {

// How a version lays out its stream (one row per version).
enum class StreamSteps { kPorts, kPortsToMultipleOf8, kArgument };
enum class StreamSubBlocks { kNone, kSideBySide, kGrid };
struct CaliStreamVersion {
  int32_t version;
  StreamSteps steps;          // steps per bit (a step t >= portCount sends 0)
  StreamSubBlocks subBlocks;  // none, splitsX side by side, or a splitsX x splitsY grid
  int32_t cellsPerK;          // cells sent per data step k
  bool repeatLastCell;        // a cell past the last is the last one again
  bool wrap;                  // pixel columns and rows taken modulo the image size
  int32_t planes;             // code images read one after the other
  bool reversible;            // the data may take the sub-blocks in reverse order
  bool resultIsBytes;         // result: whole bytes written (else 0)
};

// The arguments of one stream: the codes (3 words a pixel, planes one after the other), the
// image size, the port table (x, y, width, height a port), the steps, sub-block counts, order
// and cells; unused ones are 1 or 0.
struct CaliStreamArgs {
  const uint16_t* codes;
  int32_t width;
  int32_t height;
  const int16_t* ports;
  int32_t portCount;
  int32_t steps;
  int32_t splitsX;
  int32_t splitsY;
  int32_t reverse;
  int32_t cells;
  uint8_t* stream;
};

// The row of a version (1..5).
const CaliStreamVersion& CaliStreamVersion9904(int32_t version);

// The stream length in bits of a version for the arguments.
int64_t CaliStreamBits9904(const CaliStreamVersion& v, const CaliStreamArgs& a);

// Writes the stream: -1 (nothing written) for a missing buffer or port table, an image size or
// split count below 1, or a port that cannot be served; else 0 or the whole bytes written.
int32_t WriteCaliStream9904(const CaliStreamVersion& v, const CaliStreamArgs& a);

// The 12-bit code of a diagonal word with its gain: two 6-bit halves, hi x 64 + lo.
uint16_t CaliCode9904(uint16_t word, int32_t gain);

}  // namespace lp
