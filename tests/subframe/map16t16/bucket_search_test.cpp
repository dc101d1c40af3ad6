// The bucket search and the sum-candidate rule shared by every 16-to-16 table fit.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "subframe/map16t16/bucket_search.h"

namespace lp {
namespace {

using Pairs = std::vector<std::pair<int32_t, double>>;

// Runs the whole search over the candidates, in order, into `size` buckets.
Pairs Search(const Pairs& candidates, size_t size) {
  std::vector<int32_t> code(size);
  std::vector<double> value(size);
  const Buckets b{code, value};
  ClearBuckets(b);
  for (const auto& [c, v] : candidates) OfferBucket(b, c, v);
  FillBucketsFromBelow(b);
  Pairs out;
  for (size_t i = 0; i < size; ++i) out.emplace_back(code[i], value[i]);
  return out;
}

TEST(BucketSearch, ClosestAboveTheIntegerWinsAndGapsFillFromBelow) {
  EXPECT_EQ(Search({{0, 0.0}, {1, 1.7}, {2, 1.2}, {3, 3.5}}, 5),
            (Pairs{{0, 0.0}, {2, 1.2}, {2, 1.2}, {3, 3.5}, {3, 3.5}}));
}

TEST(BucketSearch, TiesKeepTheEarlierCandidate) {
  EXPECT_EQ(Search({{7, 2.25}, {8, 2.25}, {9, 2.5}}, 3), (Pairs{{0, 0.0}, {0, 0.0}, {7, 2.25}}));
}

// A value in (-1, 0) truncates to bucket 0 and beats an exact 0.0 there; -1 and below, the
// bucket count and above, and NaN are no candidates (NaN must not claim bucket 0).
TEST(BucketSearch, ValuesOutsideTheBucketsAreSkipped) {
  EXPECT_EQ(Search({{1, 0.0}, {2, -0.5}}, 2), (Pairs{{2, -0.5}, {2, -0.5}}));
  EXPECT_EQ(Search({{1, -1.0}, {2, 2.0}, {3, std::nan("")}, {4, 1.5}}, 2),
            (Pairs{{0, 0.0}, {4, 1.5}}));
  EXPECT_EQ(Search({{3, std::nan("")}, {4, INFINITY}, {5, -INFINITY}}, 2),
            (Pairs{{0, 0.0}, {0, 0.0}}));
}

// The sparse search leaves the same pair in every bucket as the full one: ties, skipped
// values, a code of -1 (an empty-looking bucket that the next candidate takes) and gaps.
TEST(SparseBuckets, MatchesTheFullSearchInEveryBucket) {
  const std::vector<std::pair<Pairs, size_t>> cases = {
      {{{0, 0.0}, {1, 1.7}, {2, 1.2}, {3, 3.5}}, 5},
      {{{7, 2.25}, {8, 2.25}, {9, 2.5}}, 3},
      {{{1, 0.0}, {2, -0.5}, {3, std::nan("")}, {4, INFINITY}, {5, 2.0}}, 2},
      {{{-1, 4.5}, {6, 4.9}, {-1, 7.2}, {9, 20.0}, {10, 9.99}, {11, 9.01}}, 30},
      {{}, 4},
  };
  for (const auto& [candidates, size] : cases) {
    SparseBuckets sparse(size);
    for (const auto& [c, v] : candidates) sparse.Offer(c, v);
    sparse.Finish();
    const Pairs full = Search(candidates, size);
    for (size_t i = 0; i < size; ++i) {
      int32_t code = -7;
      double value = -7.0;
      sparse.At(i, &code, &value);
      EXPECT_EQ(std::make_pair(code, value), full[i]) << "bucket " << i << " of " << size;
    }
  }
}

TEST(SumCandidate, SumsTheSetBitsAndRejectsBitsWithoutWeight) {
  const double w[5] = {1.5, 2.0, 0.0, -1.0, 4.0};
  struct Case {
    uint32_t code;
    int32_t bits;
    bool valid;
    double value;
  };
  const Case cases[] = {
      {0, 5, true, 0.0},          {0b10011, 5, true, 7.5}, {0b00100, 5, false, 0},  // weight 0
      {0b01000, 5, false, 0},   // negative weight
      {0b11011, 3, true, 3.5},  // bits from 3 up are not looked at
      {0xFFFFFFFF, 2, true, 3.5},
  };
  for (const Case& c : cases) {
    double v = -99;
    EXPECT_EQ(SumCandidate(c.code, w, c.bits, &v), c.valid) << c.code;
    if (c.valid) {
      EXPECT_EQ(v, c.value) << c.code;
    }
  }
}

}  // namespace
}  // namespace lp
