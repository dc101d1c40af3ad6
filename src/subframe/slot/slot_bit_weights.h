// The two sets of relative bit weights (entry i for grey bit i) that a slot pulse callback
// shares the frame time by.
#pragma once

#include <cstdint>

namespace lp {

extern const uint32_t SlotBitWeightsA[16];  // weight-set selector at least 2.0
extern const uint32_t SlotBitWeightsB[16];  // selector below 2.0

}  // namespace lp
