// State of the calibration conversions: the 9004 colour-correction parameters.
#pragma once

namespace lp {

// The 9004 colour-correction set: step red, green, blue, gain red, green, blue. Stored in
// usMain0x words 1053..1058 as value x 10000.
extern double CCPara9004[6];

}  // namespace lp
