// Grey engine of chip 26.
#include "family990x/engine_9905.h"

#include "core/numeric.h"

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

int32_t ClockCount9905(int32_t shiftLen, int32_t sysClockMHz, double fieldHz, int32_t prePull) {
  if (fieldHz == 0.0) return 0;
  const int32_t clocks = TruncI32(static_cast<double>(sysClockMHz) / fieldHz * 1000000.0 / 12.0);
  const double step = static_cast<double>(prePull) + 1.0;
  const int32_t perShift = TruncI32((12.5 * static_cast<double>(shiftLen) + 25.0) * step);
  // The card multiplies in 32 bits.
  const int32_t pulls = static_cast<int32_t>(static_cast<uint32_t>(prePull) + 1u);
  const int32_t scaled = static_cast<int32_t>(static_cast<uint32_t>(clocks) * static_cast<uint32_t>(pulls));
  return SafeDivI32(scaled, perShift);
}

// PLACEHOLDER: the chip-26 gamma table is not built yet; writes nothing.
int32_t CopyGammaTable9905(uint32_t* /*out*/, uint32_t /*stored16to16*/, double /*a*/,
                           double /*b*/, double /*c*/) {
  return 0;
}

}  // namespace lp
