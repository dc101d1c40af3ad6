// The four start-scan lines (0..128) the row scan begins with.
#pragma once

#include <cstdint>

extern "C" uint32_t SetStartScan(int32_t s0, int32_t s1, int32_t s2, int32_t s3);
