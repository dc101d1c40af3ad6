// The deltaK factor of the timing plan (m_dDeltaK; image word 1013, or word 96 of the 32-bit
// word image). SetDeltaK and GetDeltaK are exports (ledparam/timing.h); the buffer generation
// also sets it around its open-detection pass.
#pragma once

#include "ledparam/timing.h"
