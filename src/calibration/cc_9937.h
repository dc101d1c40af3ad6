// 9937 colour correction (exports in ledparam/calibration.h): the step and gain set kept in the
// image tail, and the linear and geometric conversions between per-pixel coefficients and the
// 4-bit codes with their 45-entry current offset table.
#pragma once

#include <cstdint>

#include "ledparam/calibration.h"

namespace lp {

// Image word of the red step; the six values run downwards to word 973 (the blue gain).
constexpr int32_t kCCParaWord9937 = 978;

// Codes 0..14, one current offset each, per colour.
constexpr int32_t kCodes9937 = 15;

// Reads "9937para.txt" in the application folder, when present, into CCPara9937: the steps of
// red, green and blue, then their gains. Reading stops at a value that does not parse; a value
// that is not finite is passed over; values not read keep theirs.
void ReadCCParaFile9937();

}  // namespace lp
