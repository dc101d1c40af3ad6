// The growth ratio of the 9936 and chip-12 segment splits: the halving of [1, 3] that finds the
// ratio by which the grown widths of one sub-frame just fill its OE time.
#pragma once

#include <cstdint>

namespace lp {

constexpr int32_t kGrowthHalvings = 64;

// Up to 64 halvings of [lo, hi] = [1, 3]: each tries the midpoint rho and keeps the upper
// bound at rho where fills(rho), else the lower one. Returns the last rho tried. Once the
// midpoint repeats the one before, every later halving repeats it (the same rho gives the same
// answer, and the bound it sets is rho already), so the halving stops there with the same
// result.
template <typename Fills>
double GrowthRatio(Fills fills) {
  double lo = 1.0;
  double hi = 3.0;
  double rho = 0.0;
  for (int32_t i = 0; i < kGrowthHalvings; ++i) {
    const double mid = (lo + hi) / 2.0;
    if (i > 0 && mid == rho) break;
    rho = mid;
    if (fills(rho)) {
      hi = rho;
    } else {
      lo = rho;
    }
  }
  return rho;
}

}  // namespace lp
