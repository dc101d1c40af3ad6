// The OE and scan rebuild of chip ids 33 and 36, with the base currents that the rebuilt
// engine block leaves for the chip's current/voltage register set.
#pragma once

#include <cstdint>

namespace lp {

// The OE and scan step of a field-map chip with a current ladder and where its result goes.
struct FieldMapOeStep {
  void (*build)();
  uint32_t vcIndex;              // Set9832VC index of the base currents
  const uint32_t* baseCurrents;  // the engine block's base currents of red, green, blue
};

// The step of the selected chip: the 9953 (33), the 9950 or the 6853 (36); other chips: null.
const FieldMapOeStep* FieldMapOeStepOf();

// Rebuilds the OE and scan tables of the 9953, 6853 or 9950 and hands the engine block's base
// currents to Set9832VC (index 5; the 9950: 6). Other chips: nothing.
void RebuildOeScanFieldMap();

}  // namespace lp
