// Weight set B in place in a grey curve.
#include "subframe/map16t16/weight_sets.h"

namespace lp {

void MakeWeightSetB(const Map16t16Params& p, double* curve, int32_t bits) {
  double* base = curve + p.nBaseIndex;
  for (int32_t j = 1; j <= bits; ++j) {
    const double d = base[j] - base[0];
    base[j] = d < 0 ? 0.0 : d;
  }
  for (int32_t j = 0; j < bits; ++j) base[j] = base[j + 1];
}

}  // namespace lp
