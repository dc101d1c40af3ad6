/* Configuration read-back: loading a stored register image and handing it back. Plain C. */
#ifndef LEDPARAM_READBACK_H
#define LEDPARAM_READBACK_H

#include "ledparam/export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Loads a stored image of lengthBytes bytes (1..32768; 32-bit-word chips 1..65536) and decodes it. */
LP_API uint32_t loadConfigBuffer6619(const uint8_t* buffer, int32_t lengthBytes);
/* Copies the current image into buffer: lengthBytes bytes (1..32768; 32-bit-word chips 1..65536). */
LP_API uint32_t getConfigBuffer6619(uint16_t* buffer, int32_t lengthBytes);

#ifdef __cplusplus
}
#endif

#endif
