// The bucket search and the sum-candidate rule.
#include "subframe/map16t16/bucket_search.h"

#include <algorithm>

#include "core/numeric.h"

namespace lp {

// Code -1 marks a bucket as empty for OfferBucket and FillBucketsFromBelow, so clear before the
// first offer.
void ClearBuckets(Buckets b) {
  for (auto& c : b.code) c = -1;
  for (auto& v : b.value) v = -1.0;
}

void OfferBucket(Buckets b, int32_t code, double value) {
  const double size = static_cast<double>(b.code.size());
  // The negated range test also drops NaN, which fails both comparisons.
  if (!(value > -1.0 && value < size)) return;
  const int32_t v = TruncI32(value);
  const size_t i = static_cast<size_t>(v);
  // The smallest value in a bucket wins: 7.2 replaces 7.6. On a tie the earlier offer stays.
  if (b.code[i] == -1 || value - v < b.value[i] - v) {
    b.code[i] = code;
    b.value[i] = value;
  }
}

// Buckets before the first filled one get code 0 and value 0.0.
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

// Only collects the offer; Finish must run before At can search.
void SparseBuckets::Offer(int32_t code, double value) {
  if (!(value > -1.0 && value < static_cast<double>(size_))) return;
  pairs_.push_back({static_cast<size_t>(TruncI32(value)), code, value});
}

void SparseBuckets::Finish() {
  // A stable sort keeps the offer order within a bucket, so ties fall as in OfferBucket.
  std::stable_sort(pairs_.begin(), pairs_.end(),
                   [](const Pair& a, const Pair& b) { return a.bucket < b.bucket; });
  // Each bucket's offers in turn, by OfferBucket's rule; a bucket left with code -1 is empty.
  size_t kept = 0;
  for (size_t i = 0; i < pairs_.size();) {
    const size_t bucket = pairs_[i].bucket;
    const double v = static_cast<double>(static_cast<int32_t>(bucket));
    Pair best{bucket, -1, -1.0};
    for (; i < pairs_.size() && pairs_[i].bucket == bucket; ++i) {
      if (best.code == -1 || pairs_[i].value - v < best.value - v) best = pairs_[i];
    }
    // Compacts in place: each run consumes at least one pair, so the write position never
    // overtakes i.
    if (best.code != -1) pairs_[kept++] = best;
  }
  pairs_.resize(kept);
}

// Finds the last filled bucket at or below i, giving what FillBucketsFromBelow would have stored
// there.
void SparseBuckets::At(size_t i, int32_t* code, double* value) const {
  const auto above = std::upper_bound(pairs_.begin(), pairs_.end(), i,
                                      [](size_t b, const Pair& p) { return b < p.bucket; });
  if (above == pairs_.begin()) {
    *code = 0;
    *value = 0.0;
  } else {
    *code = (above - 1)->code;
    *value = (above - 1)->value;
  }
}

// Code 5 sums weights 0 and 2. A set bit without a positive weight rejects the code and leaves
// *value untouched.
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
