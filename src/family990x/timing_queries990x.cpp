// Timing result queries of the 990X family.
#include "family990x/timing_queries990x.h"

namespace lp {

// PLACEHOLDER: the 990X family is not built yet.
uint32_t GetBitsSubFrameNum990X(uint32_t* /*bits*/, uint32_t* /*subFrames*/,
                                uint32_t* /*repeats*/) {
  return 0;
}

// PLACEHOLDER: the 990X family is not built yet.
uint32_t GetParaTable990X(void* /*table*/) { return 0; }

// PLACEHOLDER: the 990X family is not built yet.
uint32_t GetMaxShiftLen990X(uint32_t* /*shiftLen*/) { return 0; }

}  // namespace lp
