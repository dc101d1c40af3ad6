// The deltaK factor of the timing plan (m_dDeltaK, image word 1013).
#pragma once

#include <cstdint>

namespace lp {

// m_dDeltaK = value / 10000 and trunc(value) into the image. Returns 0.
uint32_t SetDeltaK(double value);

}  // namespace lp
