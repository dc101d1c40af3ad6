// Fixed low-bit weights of some 9931 modes: entries 0..15 per bit, entry 16 their divisor.
#pragma once

#include <cstdint>

namespace lp {

constexpr int32_t kBitWeights9931Len = 17;

extern const int32_t kBitWeights9931Id4[kBitWeights9931Len];
extern const int32_t kBitWeights9931Id5[kBitWeights9931Len];
extern const int32_t kBitWeights9931Id7[kBitWeights9931Len];
extern const int32_t kBitWeights9931Id8[kBitWeights9931Len];
extern const int32_t kBitWeights9931Id11[kBitWeights9931Len];
extern const int32_t kBitWeights9931Id12[kBitWeights9931Len];
extern const int32_t kBitWeights9931Id16[kBitWeights9931Len];
extern const int32_t kBitWeights9931Id30Id31[kBitWeights9931Len];
extern const int32_t kBitWeights9931Id35[kBitWeights9931Len];

}  // namespace lp
