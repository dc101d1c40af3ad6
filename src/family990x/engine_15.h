// Grey engine of chip 15.
#pragma once

#include <cstdint>

namespace lp {

// The chip-15 grey tables for a frame length (shift clocks) and frame count into the image.
int32_t GenParamBuf15(uint16_t* image, int32_t frameLen, int32_t frames, double gamma,
                      double brightnessPercent, int32_t gammaStart, int32_t gammaStep);

}  // namespace lp
