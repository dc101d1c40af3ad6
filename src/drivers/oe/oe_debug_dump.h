// The listing each field-map OE engine writes of its timing computation: how the base pulse
// width came about. Opened by bare name (the current folder) and replaced on every run.
#pragma once

#include <cstdint>

namespace lp {

// The values of one engine run; the 9953, 6853 and 9950 listings use one pass (the second
// pass fields equal the first).
struct OeDbgValues {
  double clkspscan1;    // clocks per scan line of a sub-frame, first pass
  int32_t r0fix;        // 9958: clocks of the R0 correction
  int32_t xiaoyinPlus;  // the fixed timing values summed
  int32_t basesysclks1;
  int32_t hiplus1;    // base pulse width as first computed
  double clkspscan2;  // second pass (9958)
  int32_t basesysclks2;
  int32_t hiplus;  // final base pulse width
  int32_t leftfix;
  int32_t oemode;
  int32_t subfrgs;
  double deltak;
  int32_t sysclk;
  int32_t framerate;
  int32_t scannum;
  int32_t reserve;  // 9953, 6853, 9950: system clocks reserved per frame
  int32_t shiftbits;
  int32_t oehinum;  // the descriptor's high-bit list length in u16
};

enum class OeDbgLayout {
  kOnePass,  // 18 lines: "9953dbg.txt", "9950dbg.txt" (mode "w")
  kTwoPass,  // 21 lines: "9958dbg.txt" (mode "wb")
};

// Writes the listing to `fileName` in the current folder; a file that does not open is skipped.
void OeDbgText(const char* fileName, OeDbgLayout layout, const OeDbgValues& v);

}  // namespace lp
