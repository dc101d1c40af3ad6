// The fix value (the chip's fixed OE scale) and the fix mode kept in image words 1015 and
// 1019; GetFixValue also refreshes m_dR0Scale and the fix-mode globals from the image.
#pragma once

#include <cstdint>

#include "ledparam/column.h"

// Sets the fix mode and fix value of the selected chip; returns the status.
extern "C" uint32_t SetFixValue(uint32_t mode, double value);
