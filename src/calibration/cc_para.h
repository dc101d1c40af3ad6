// What the colour-correction parameter sets of the 9937 and the 9004 share: six values, the
// steps of red, green and blue, then their gains, each with its range.
#pragma once

namespace lp {

constexpr int kCCParaValues = 6;

// Value k of a set is in range: steps (k 0..2) 0.05..0.5, gains (k 3..5) 0.33..3.0; NaN is not.
inline bool CCParaInRange(int k, double v) {
  if (v != v) return false;  // NaN has no stored word
  return k < 3 ? !(v < 0.05 || v > 0.5) : !(v < 0.33 || v > 3.0);
}

}  // namespace lp
