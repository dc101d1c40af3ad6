// The current gain encoders of the older column drivers, as the resistance setter calls them.
#pragma once

#include <cstdint>

namespace lp {

// Rewrite the current gain fields for the red, green and blue currents: chips 7 and 11,
// chips 12 and 17, chip 6 (other IP versions) and chip 6 at IP version 5.
void WriteCurrentGainId7(uint32_t red, uint32_t green, uint32_t blue);
void WriteCurrentGain9936(uint32_t red, uint32_t green, uint32_t blue);
void WriteCurrentGain9930(uint32_t red, uint32_t green, uint32_t blue);
void WriteCurrentGain9930v5(uint32_t red, uint32_t green, uint32_t blue);

}  // namespace lp
