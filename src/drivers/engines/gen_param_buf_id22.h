// The OE and grey-code engine of chip id 22: its entry, which fills the engine records and
// writes the tables into the image, and the preparation of slices, gamma steps and unit shares.
#pragma once

#include <cstdint>

#include "drivers/engines/oe_para_id22.h"

namespace lp {

// Fills OeParaId22 (keeping the div the caller stored) and OeTablesId22 and writes the chip-22
// tables into the image (a usMain-sized word array): words 2048, 3072 and 4096 (1024 each), 5120
// and 5376 (256 each). frmlen is the frame length in clocks (at least 1 is used), frm the frames
// per display frame (1..64 used), brightness in percent. Returns 0.
int32_t GenParamBufId22(uint16_t* image, int32_t frmlen, int32_t frm, double gamma,
                        double brightness, int32_t gammaStart, int32_t gammaStep);

// Slices the frames, builds the gamma curve, the level steps and targets, and shares the 512
// code units among the slices. Does nothing when either record is missing.
void PrepareOeTablesId22(OeWorkId22* work, OeOutputId22* tables);

// The full-scale level of the 3072-entry code table: 65535.
int32_t GetFullScaleId22();

}  // namespace lp
