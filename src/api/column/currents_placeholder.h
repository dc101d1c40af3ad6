// The drive-current exports, not built yet (the row level-lowering switch of chip 24 reads and
// re-applies the currents).
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

uint32_t SetCurrent6619(uint32_t r, uint32_t g, uint32_t b);
uint32_t GetCurrent6619(uint32_t* r, uint32_t* g, uint32_t* b);

#ifdef __cplusplus
}
#endif
