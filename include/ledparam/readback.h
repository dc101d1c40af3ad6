/* Configuration read-back: loading a module's stored register image and handing the current
 * image back for storage. Plain C. */
#ifndef LEDPARAM_READBACK_H
#define LEDPARAM_READBACK_H

#include "ledparam/export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Loads a stored register image of lengthBytes bytes and decodes it: the chip's parameters,
 * its refresh plan and the selected candidate. lengthBytes: 1..32768 (16-bit little-endian
 * words), 1..65536 for the old 32-bit-word chips; bytes past the image read as 0. 3 before
 * iniDLL6619, 6 for a null buffer, 7 for a length outside the range, a wrong header (older
 * column drivers: first word 0x8044) or a decode that keeps no refresh candidate, 1 for an
 * image stored for another chip. After a 7 of the decode the new image stays loaded (also
 * one of 1 to 3 bytes); the other failures leave the image loaded before. The image stays
 * loaded until the next load or iniDLL6619. A load keeps nothing of the image or chip before
 * but the host settings the README lists (and the old 32-bit-word chips' words past a
 * shorter image). */
LP_API uint32_t loadConfigBuffer6619(const uint8_t* buffer, int32_t lengthBytes);
/* Copies the current register image (with every change made since the load) into buffer:
 * lengthBytes bytes, 1..32768 (whole 16-bit words), 1..65536 for the 32-bit-word chips
 * (whole 32-bit words). 3 before iniDLL6619, 5 without an image, 6 for a null buffer, 7 for
 * a length outside the range. */
LP_API uint32_t getConfigBuffer6619(uint16_t* buffer, int32_t lengthBytes);

#ifdef __cplusplus
}
#endif

#endif
