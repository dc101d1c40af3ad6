// The bucket search that every 16-to-16 table fit runs: candidates (code, value) fall into the
// bucket of their integer part, the value closest above the integer wins (the earlier one on a
// tie), and empty buckets then take the pair below them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lp {

struct Buckets {
  std::span<int32_t> code;
  std::span<double> value;  // the same size as code
};

// Every bucket empty (code -1, value -1.0).
void ClearBuckets(Buckets b);

// Offers one candidate. A value that is not above -1 and below the bucket count (NaN included)
// is skipped; one in (-1, 0) lands in bucket 0.
void OfferBucket(Buckets b, int32_t code, double value);

// Empty buckets take the last filled pair below them, (0, 0.0) below the first.
void FillBucketsFromBelow(Buckets b);

// The bucket search over many buckets and few candidates, read at a few buckets: the same
// pairs that OfferBucket over `size` buckets and FillBucketsFromBelow would leave, without
// filling the buckets.
class SparseBuckets {
 public:
  explicit SparseBuckets(size_t size) : size_(size) {}
  void Offer(int32_t code, double value);
  // After the last Offer: the pair of bucket i.
  void Finish();
  void At(size_t i, int32_t* code, double* value) const;

 private:
  struct Pair {
    size_t bucket;
    int32_t code;
    double value;
  };
  size_t size_;
  std::vector<Pair> pairs_;  // offers in order; after Finish the filled buckets in rising order
};

// Sum candidate: the summed weights of the bits b < bits set in code. False when one of those
// bits has a weight of 0 or below (the code is then no candidate); code 0 sums to 0.0.
bool SumCandidate(uint32_t code, const double* weights, int32_t bits, double* value);

}  // namespace lp
