// Fixed low-bit weights of the 9931 modes that use them.
#include "engines/bit_weights_9931.h"

namespace lp {

// Supplies constant tables of 17 integers, with one table standing for both modes 30 and 31. The
// header has to be included above them, because a namespace-scope const is private to its source
// file unless an earlier extern declaration gives it external linkage. Entry 16 is a divisor, so a
// loop over the weights must stop at index 15.
const int32_t kBitWeights9931Id4[kBitWeights9931Len] = {2,  3,  4,  5,  4,  8,  12, 16,  20,
                                                        32, 32, 32, 32, 22, 22, 22, 4404};
const int32_t kBitWeights9931Id5[kBitWeights9931Len] = {2,  3,  4,  5,  4,  8,  12, 16,  16,
                                                        16, 16, 16, 16, 12, 24, 24, 4210};
const int32_t kBitWeights9931Id7[kBitWeights9931Len] = {2,  3,  4,  5,  4,  8,  12, 16,  22,
                                                        22, 22, 22, 22, 17, 17, 17, 4086};
const int32_t kBitWeights9931Id8[kBitWeights9931Len] = {2,  3,  4,  5,  4, 6,  8,  10,  11,
                                                        11, 11, 11, 11, 9, 20, 20, 4143};
const int32_t kBitWeights9931Id11[kBitWeights9931Len] = {2,  3,  4,  5,  4,  8,  12, 16,  20,
                                                         20, 20, 20, 20, 16, 16, 16, 4098};
// The weights follow bit position, not size: entry 11 (30) is smaller than entry 10 (40).
const int32_t kBitWeights9931Id12[kBitWeights9931Len] = {1,  2,  3,  4,  4,  8,  12, 16,  20,
                                                         20, 40, 30, 50, 16, 16, 16, 4094};
const int32_t kBitWeights9931Id16[kBitWeights9931Len] = {2, 3, 4,  5,  4, 6,  8,  10,  8,
                                                         8, 8, 10, 10, 8, 19, 19, 4162};
const int32_t kBitWeights9931Id30Id31[kBitWeights9931Len] = {2,  3,  4,  8,  18, 18, 18, 18,  18,
                                                             18, 18, 18, 16, 16, 16, 16, 8183};
// Entries 4 to 15 are half those of the 30/31 table over the same divisor.
const int32_t kBitWeights9931Id35[kBitWeights9931Len] = {2, 3, 4, 8, 9, 9, 9, 9,   9,
                                                         9, 9, 9, 8, 8, 8, 8, 8183};

}  // namespace lp
