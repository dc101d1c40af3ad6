// The two bit-weight sets of the slot-mode path.
#include "subframe/slot/slot_bit_weights.h"

namespace lp {

// Bits 4 and 5 share one weight, and so do bits 8 and 9.
constexpr uint32_t SlotBitWeightsA[16] = {4,   8,   16,   32,   64,   64,   128,   256,
                                          512, 512, 1024, 2048, 4096, 8192, 16384, 32768};
constexpr uint32_t SlotBitWeightsB[16] = {2,   3,   5,    10,   20,   39,   77,    154,
                                          308, 615, 1024, 2048, 4096, 8192, 16384, 32768};

}  // namespace lp
