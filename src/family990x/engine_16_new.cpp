// Grey engine of chip 16 in the 9904-new mode.
#include "family990x/engine_16_new.h"

namespace lp {

// PLACEHOLDER: the 9904-new engine is not built yet; writes nothing.
int32_t CalcGammaTable990X(uint16_t* /*image*/, int32_t /*frameLen*/, int32_t /*frames*/,
                           double /*gamma*/, double /*brightnessPercent*/,
                           int32_t /*gammaStart*/, int32_t /*gammaStep*/) {
  return 0;
}

}  // namespace lp
