// Runtime state of the colour calibration: the 9937 and 9004 colour-correction sets, and the
// coefficient table the 9904 file tools share.
#pragma once

#include "calibration/cc_coef_file.h"

namespace lp {

// The 9937 colour correction: current steps of red, green and blue, then their gains.
extern double CCPara9937[6];

// The 9004 colour-correction set: step red, green, blue, gain red, green, blue. Stored in
// usMain0x words 1053..1058 as value x 10000.
extern double CCPara9004[6];

// The pixels of the last coefficient file the uv30 converter or the port tool read; kept from
// one call to the next.
extern CcCoefPixelRec CcCoefRecTable[kCcCoefRecords];

}  // namespace lp
