// The start-scan setter, called by the register builders.
#include "api/timing/start_scan.h"

// PLACEHOLDER: stores nothing yet; the start colour and start scan settings replace it.
extern "C" uint32_t SetStartScan(int32_t, int32_t, int32_t, int32_t) { return 0; }
