// 16-to-16 tables from sixteen bit weights (index 0 is code bit 15): a coarse table for the
// three top bits, a middle table for the next five and a fine table for the eight low bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lp {

constexpr int32_t kWeightCoarseEntries = 128;  // levels 512 j
constexpr int32_t kWeightMiddleEntries = 256;  // remainder levels 64 j
constexpr int32_t kWeightFineEntries = 512;    // remainder levels j

// Greedy code over weight indices from .. to - 1 (kept inside 0..16): a bit 15 - i is set when
// its weight is positive and at most what remains of value. rest, when given, receives what
// remains.
uint32_t GreedyCodeRange(const double* weights, double value, int32_t from, int32_t to,
                         double* rest);

// The code over weight indices from .. to - 1 (bit b for index to - 1 - b) whose weight sum
// comes closest to value, the smaller code on a tie; codes using the unweighted lowest bits are
// not offered. error, when given, receives value minus the chosen code's sum (9999999.9 when no
// code can be offered).
int32_t LeastErrorCode(const double* weights, double value, uint32_t from, uint32_t to,
                       double* error);

// LeastErrorCode for many values over one set of weights: the code sums are added once and
// sorted, and each value finds its neighbours among them (fastest for rising values).
class LeastErrorSearch {
 public:
  LeastErrorSearch(const double* weights, uint32_t from, uint32_t to);
  int32_t Find(double value, double* error);

 private:
  struct Entry {
    double sum;
    uint32_t code;
  };
  // The number of distinct sums at or below value.
  size_t Split(double value);

  uint32_t span_ = 0;          // 0: the empty range
  bool offered_ = true;        // false: every code uses an unweighted low bit
  std::vector<Entry> bySum_;   // one code per distinct sum, the smallest, in rising sums
  std::vector<Entry> byCode_;  // only where a sum is not finite: every offered code in order
  size_t cursor_ = 0;          // the last split
};

int32_t Build16t16FromWeights(const double* weights, int32_t levelCount, uint32_t* coarse,
                              uint16_t* middle, uint8_t* fine);

}  // namespace lp
