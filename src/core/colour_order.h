// Colour order of the panel: puts red, green and blue values into the order in which the
// driver channels carry them, and back.
#pragma once

#include <cstdint>

namespace lp {

// (out0, out1, out2) = (r, g, b) in the given colour order; the field-map chips at 18 columns
// per chip have orders of their own. An order outside 0..5 is taken as order 0, so the
// outputs are always written (callers use them as word offsets).
void ReorderRgb(int32_t order, uint16_t r, uint16_t g, uint16_t b, uint16_t* out0, uint16_t* out1,
                uint16_t* out2);

// As ReorderRgb, with the panel's order m_nRGBSeq.
void ReorderRgbDouble(double r, double g, double b, double* out0, double* out1, double* out2);
void ReorderRgbWords(uint16_t r, uint16_t g, uint16_t b, uint16_t* out0, uint16_t* out1,
                     uint16_t* out2);

// The inverse of ReorderRgbWords under the same m_nRGBSeq and column count: (r, g, b) from
// the three values in channel order.
void RestoreRgbWords(uint16_t x0, uint16_t x1, uint16_t x2, uint16_t* r, uint16_t* g, uint16_t* b);

}  // namespace lp
