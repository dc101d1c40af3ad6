// Configuration load, hand-back and raw words of the 990X family.
#include "family990x/config990x.h"

namespace lp {

// PLACEHOLDER: the 990X family is not built yet.
uint32_t loadConfigBuffe990X(const uint8_t* /*buffer*/, int32_t /*lengthBytes*/) { return 0; }

// PLACEHOLDER: the 990X family is not built yet.
uint32_t getConfigBuffer990X(uint16_t* /*buffer*/, int32_t /*lengthBytes*/) { return 0; }

// PLACEHOLDER: the 990X family is not built yet.
uint32_t ReadLine990X(int32_t /*index*/, uint32_t* /*value*/) { return 0; }

// PLACEHOLDER: the 990X family is not built yet.
uint32_t WriteLine990X(int32_t /*index*/, uint32_t /*value*/) { return 0; }

}  // namespace lp
