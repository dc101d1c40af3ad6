// The fix value of the 990X family, to which the 6619 fix-value getter forwards.
#pragma once

#include <cstdint>

// Reports the 990X fix mode and fix value; returns the status.
extern "C" uint32_t GetFixValue990X(uint32_t* mode, double* value);
