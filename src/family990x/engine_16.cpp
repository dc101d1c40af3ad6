// Grey engine of chip 16.
#include "family990x/engine_16.h"

namespace lp {

// PLACEHOLDER: the chip-16 engine is not built yet; writes nothing.
int32_t GenParamBuf16(uint16_t* /*image*/, int32_t /*frameLen*/, int32_t /*frames*/,
                      double /*gamma*/, double /*brightnessPercent*/) {
  return 0;
}

}  // namespace lp
