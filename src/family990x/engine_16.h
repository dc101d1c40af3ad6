// Grey engine of chip 16.
#pragma once

#include <cstdint>

namespace lp {

// The chip-16 grey tables for a frame length and frame count into the image.
int32_t GenParamBuf16(uint16_t* image, int32_t frameLen, int32_t frames, double gamma,
                      double brightnessPercent);

}  // namespace lp
