// The current-code encoders of the older column drivers: each writes the three 7-bit current
// codes (red, green, blue, 0..127) into its chip's driver-block fields.
#pragma once

#include <cstdint>

namespace lp {

void WriteCurrentGain9961(uint32_t red, uint32_t green, uint32_t blue);     // chip 5
void WriteCurrentGain9931(uint32_t red, uint32_t green, uint32_t blue);     // chip 20
void WriteCurrentGain9930v5(uint32_t red, uint32_t green, uint32_t blue);   // 6 v5, 4/10 v8, 13
void WriteCurrentGainId12(uint32_t red, uint32_t green, uint32_t blue);     // chips 12, 17
void WriteCurrentGain9935v10(uint32_t red, uint32_t green, uint32_t blue);  // chip 8 v10
void WriteCurrentGain9935v9(uint32_t red, uint32_t green, uint32_t blue);   // chip 8 v9
void WriteCurrentGain9935(uint32_t red, uint32_t green, uint32_t blue);  // chip 8, other versions
void WriteCurrentGainId7(uint32_t red, uint32_t green, uint32_t blue);   // chips 7, 9, 11
void WriteCurrentGain9930(uint32_t red, uint32_t green, uint32_t blue);  // 6, 4, 10 otherwise

}  // namespace lp
