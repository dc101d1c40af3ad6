// The MPad setter, not built yet (the colour order re-applies the MPad values of the field-map
// chips through it).
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

uint32_t SetMPad(uint32_t valR, uint32_t valG, uint32_t valB);

#ifdef __cplusplus
}
#endif
