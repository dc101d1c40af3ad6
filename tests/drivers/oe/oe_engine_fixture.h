// Engine blocks filled by hand for the OE engine tests: heap blocks (they are large), the
// ordinary inputs of a display, and a clock that gives a chosen number of clocks per line.
#pragma once

#include <cstdint>
#include <memory>

#include "drivers/oe/oe_engine_blocks.h"

namespace lp::test {

// A zeroed block.
template <typename Block>
std::unique_ptr<Block> NewBlock() {
  return std::make_unique<Block>();
}

// Frame rate 1 and one scan line: the scan line of a sub-frame then has exactly
// `clocksPerLine` system clocks after the reserve.
template <typename Block>
void SetClocksPerLine(Block& b, int32_t subfrgs, int32_t reserve, int32_t clocksPerLine) {
  b.framerate = 1;
  b.scannum = 1;
  b.deltak = 1.0;
  b.sysclk = reserve + subfrgs * clocksPerLine;
}

// Inputs of an ordinary display: 60 Hz, 16 scan lines, about `clocksPerLine` clocks per line
// of a sub-frame, modest timing values.
template <typename Block>
void SetOrdinary(Block& b, int32_t subfrgs, int32_t clocksPerLine) {
  b.framerate = 60;
  b.scannum = 16;
  b.deltak = 1.0;
  b.sysclk = 60 * (5000 + 16 * subfrgs * clocksPerLine);
  b.shiftlen = 64;
  for (int32_t i = 0; i < 5; ++i) b.xiaoyin[i] = 4 + 2 * i;
}

// Currents, ladder ratio and angles of an ordinary colour block (9953, 6853, 9950).
template <typename Block>
void SetColours(Block& b) {
  b.fixcount = 5;
  b.cur[0] = 30;
  b.cur[1] = 25;
  b.cur[2] = 20;
  b.r0scale = 2.0;
  b.hiscale = 1.0;
  b.angle[0] = 10.0;
  b.angle[1] = 5.0;
  b.gamma = 2.2f;
}

}  // namespace lp::test
