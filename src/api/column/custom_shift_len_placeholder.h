// The custom shift-length mode of chip id 20, built elsewhere. Declared unexported here, so
// that the library's export list stays the public headers' list until the real one lands.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

uint32_t SetCustomShiftLenMode(uint32_t mode);
uint32_t GetCustomShiftLenMode(uint32_t* mode);

#ifdef __cplusplus
}
#endif
