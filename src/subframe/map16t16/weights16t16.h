// 16-to-16 tables from sixteen bit weights (index 0 is code bit 15): a coarse table for the
// three top bits, a middle table for the next five and a fine table for the eight low bits.
#pragma once

#include <cstdint>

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

// One colour's tables for levelCount levels over the 16 weights: coarse[128] (top code bits
// shifted left by one plus the level that remains), middle[256] (middle code bits shifted left
// by one plus the remaining level, at most 511) and fine[512] (the low code of each remaining
// level). Weights without a positive entry give all-zero tables; null pointers do nothing.
// Result 0.
int32_t Build16t16FromWeights(const double* weights, int32_t levelCount, uint32_t* coarse,
                              uint16_t* middle, uint8_t* fine);

}  // namespace lp
