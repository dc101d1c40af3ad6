// The MPad setter, not built yet.
#include "api/column/mpad_placeholder.h"

// PLACEHOLDER: the MPad setter is not built yet; stores and writes nothing.
extern "C" uint32_t SetMPad(uint32_t, uint32_t, uint32_t) { return 0; }
