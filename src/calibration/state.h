// Runtime state of the colour calibration: the 9937 and 9004 colour-correction sets.
#pragma once

namespace lp {

// The 9937 colour correction: current steps of red, green and blue, then their gains.
extern double CCPara9937[6];

// The 9004 colour-correction set: step red, green, blue, gain red, green, blue. Stored in
// usMain0x words 1053..1058 as value x 10000.
extern double CCPara9004[6];

}  // namespace lp
