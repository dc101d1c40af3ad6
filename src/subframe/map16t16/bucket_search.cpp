// The bucket search and the sum-candidate rule.
#include "subframe/map16t16/bucket_search.h"

#include "core/numeric.h"

namespace lp {

void ClearBuckets(Buckets b) {
  for (auto& c : b.code) c = -1;
  for (auto& v : b.value) v = -1.0;
}

void OfferBucket(Buckets b, int32_t code, double value) {
  const double size = static_cast<double>(b.code.size());
  if (!(value > -1.0 && value < size)) return;
  const int32_t v = TruncI32(value);
  const size_t i = static_cast<size_t>(v);
  if (b.code[i] == -1 || value - v < b.value[i] - v) {
    b.code[i] = code;
    b.value[i] = value;
  }
}

void FillBucketsFromBelow(Buckets b) {
  int32_t code = 0;
  double value = 0.0;
  for (size_t i = 0; i < b.code.size(); ++i) {
    if (b.code[i] == -1) {
      b.code[i] = code;
      b.value[i] = value;
    } else {
      code = b.code[i];
      value = b.value[i];
    }
  }
}

bool SumCandidate(uint32_t code, const double* weights, int32_t bits, double* value) {
  double s = 0.0;
  for (int32_t k = 0; k < bits && k < 32; ++k) {
    if (((code >> k) & 1u) == 0) continue;
    if (weights[k] <= 0) return false;
    s += weights[k];
  }
  *value = s;
  return true;
}

}  // namespace lp
