// The drive-current exports, not built yet.
#include "api/column/currents_placeholder.h"

// PLACEHOLDER: the drive currents are not built yet; stores and writes nothing.
extern "C" uint32_t SetCurrent6619(uint32_t, uint32_t, uint32_t) { return 0; }

// PLACEHOLDER: the drive currents are not built yet; writes nothing.
extern "C" uint32_t GetCurrent6619(uint32_t*, uint32_t*, uint32_t*) { return 0; }
