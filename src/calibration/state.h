// Runtime state of the colour calibration.
#pragma once

namespace lp {

// The 9937 colour correction: current steps of red, green and blue, then their gains.
extern double CCPara9937[6];

}  // namespace lp
