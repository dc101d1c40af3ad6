// The colour-correction dumps: one colour plane of a three-values-per-pixel buffer appended to a
// text file, a line per pixel row.
#pragma once

#include <cstdint>
#include <string>

namespace lp {

// "%lf " per pixel of colour c (0 red, 1 green, 2 blue); a file that cannot be opened is skipped.
void AppendCoefficientPlane(const std::string& path, const float* values, int c, int32_t width,
                            int32_t height);

// "%x " per pixel of colour c.
void AppendCodePlane(const std::string& path, const uint16_t* codes, int c, int32_t width,
                     int32_t height);
void AppendCodePlane(const std::string& path, const uint8_t* codes, int c, int32_t width,
                     int32_t height);

}  // namespace lp
