// The custom shift-length mode of chip id 20, not built yet.
#include "api/column/custom_shift_len_placeholder.h"

// PLACEHOLDER: the custom shift-length mode is not built yet; stores and writes nothing.
extern "C" uint32_t SetCustomShiftLenMode(uint32_t /*mode*/) { return 0; }

// PLACEHOLDER: the custom shift-length mode is not built yet; writes nothing.
extern "C" uint32_t GetCustomShiftLenMode(uint32_t* /*mode*/) { return 0; }
