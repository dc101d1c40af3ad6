// Grey engine of chip 15.
#include "family990x/engine_15.h"

namespace lp {

// PLACEHOLDER: the chip-15 engine is not built yet; writes nothing.
int32_t GenParamBuf15(uint16_t* /*image*/, int32_t /*frameLen*/, int32_t /*frames*/,
                      double /*gamma*/, double /*brightnessPercent*/, int32_t /*gammaStart*/,
                      int32_t /*gammaStep*/) {
  return 0;
}

}  // namespace lp
