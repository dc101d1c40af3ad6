// Grey engine of chip 16 in the 9904-new mode.
#pragma once

#include <cstdint>

namespace lp {

// The 9904-new grey and gamma tables for a frame length and frame count into the image.
int32_t CalcGammaTable990X(uint16_t* image, int32_t frameLen, int32_t frames, double gamma,
                           double brightnessPercent, int32_t gammaStart, int32_t gammaStep);

}  // namespace lp
