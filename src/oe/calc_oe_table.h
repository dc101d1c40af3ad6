// The entry of the OE table calculation: the common preparation, the per-chip dispatch and the
// preparations of chip ids 12 and 17.
#pragma once

#include <cstdint>

#include "engines/oe_mode_params.h"

namespace lp {

// Computes the OE tables and the OE words of the selected candidate (m_nDefaultIndex) for the
// current m_dDeltaK; a plan index of -1 computes without committing the plan (the default
// calculator commits in either case). slotCount receives the slot count of the default
// calculator; slotCopy (8 words per slot), out3 (u32[128]), out4 (u16[256]) and out5
// (u32[128]) may be null. Returns 0.
uint32_t CalcOeTable6619(int32_t planIndex, uint32_t* slotCopy, uint32_t* slotCount, uint32_t* out3,
                         uint16_t* out4, uint32_t* out5);

// Chip ids 12 and 17: fills the OE mode parameters as the next OE calculation will and stores
// their fix mode and value, so that every step of a generation reads the value that its OE
// calculation hands to SetFixValue. Other chips: nothing.
void SettleFixValue12And17();

// While one of these exists, the OE calculations run as a trial pass of the blanking-time
// solver: the 16-to-16 grey tables (built from the pass's pulses, read by no idle time) are
// left out where the final pass, at the last pass's value, builds them from its own inputs
// alone; what the idle time reads of that stage (the slot-mode pulse lists) is still laid out.
class GreyTablesToFinalPass {
 public:
  GreyTablesToFinalPass();
  ~GreyTablesToFinalPass();
  GreyTablesToFinalPass(const GreyTablesToFinalPass&) = delete;
  GreyTablesToFinalPass& operator=(const GreyTablesToFinalPass&) = delete;

 private:
  bool outer_;
};
// Whether a GreyTablesToFinalPass exists.
bool GreyTablesLeftToFinalPass();

// Stores flag in the flag field of params; nothing for a null params.
void SetOeModeParamsFlag(uint32_t flag, OeModeParams* params);

// Run after the calculators of chip ids 8 (IP versions 9 and 10), 12 and 17; does nothing.
void OeCalcHook();

// The arguments every calculator of the dispatch receives.
struct OeCalcArgs {
  int32_t planIndex;
  uint32_t* slotCopy;
  uint32_t* slotCount;
  uint32_t* out3;
  uint16_t* out4;
  uint32_t* out5;
};

// One row of the dispatch: the chips it takes, the preparation and calculator it runs and what
// follows the calculator.
struct OeDispatchRow {
  bool (*matches)(uint32_t chip, uint32_t version);
  void (*run)(const OeCalcArgs& args);  // the chip's preparation, then its calculator
  const char* calculator;               // the calculator (family) the row runs
  bool hook;                            // OeCalcHook
  bool hdrDump;                         // DumpHdr2084Gamma
  bool checkFix;                        // CheckFixOE
};

// The first row that takes the chip id and IP version (the last row takes every chip).
const OeDispatchRow& SelectOeDispatchRow(uint32_t chip, uint32_t version);

using OeFixModeCalculator = void (*)(uint32_t planIndex, OeModeParams* params);
// The calculator of chip id 17 for a fix mode (0, 1, any other value 2).
OeFixModeCalculator Select9936Calculator(uint32_t fixMode);
// The calculator of chip id 12 for a fix mode 0..2; null (no calculator) for any other value.
OeFixModeCalculator SelectId12Calculator(uint32_t fixMode);

}  // namespace lp
