// Grey engine of chip 26.
#include "family990x/engine_9905.h"

namespace lp {

TimingPara9905 m_TimingPara9905 = {};

// PLACEHOLDER: the chip-26 engine is not built yet; leaves the record and writes nothing.
int32_t GenParamBuf9905(uint16_t* /*image*/, int32_t /*sysClockHz*/, int32_t /*clockDiv*/,
                        double /*fieldHz*/, int32_t /*pulseR*/, int32_t /*pulseG*/,
                        int32_t /*pulseB*/, double /*gamma*/, double /*fixValue*/,
                        double /*brightness*/, int32_t /*gammaStart*/, int32_t /*gammaStep*/,
                        double /*deltaK*/) {
  return 0;
}

}  // namespace lp
