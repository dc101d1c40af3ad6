// The OE and grey-code engine of chip id 22.
#pragma once

#include <cstdint>

namespace lp {

// Fills OeParaId22 (keeping the div the caller stored) and writes the chip-22 tables into the
// image: words 2048, 3072 and 4096 (1024 each), 5120 and 5376 (256 each). frmlen is the frame
// length in clocks, frm the frames per display frame, brightness in percent. Returns 0.
int32_t GenParamBufId22(uint16_t* image, int32_t frmlen, int32_t frm, double gamma,
                        double brightness, int32_t gammaStart, int32_t gammaStep);

}  // namespace lp
