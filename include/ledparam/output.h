/* Parameter buffer output: the layout of the parameter buffer and its generation. Plain C.
 * The buffer has four parts, in this order: pm (the register words), dm0, dm1 and dm2 (the
 * chip's data tables). */
#ifndef LEDPARAM_OUTPUT_H
#define LEDPARAM_OUTPUT_H

#include "ledparam/export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Byte lengths of the four buffer parts pm, dm0, dm1 and dm2 into lengths (count must be 4;
 * lengths holds 4 uint32_t) and 4 into *partCount. 5 without an image, 6 for a null
 * pointer, 7 for a count other than 4. */
LP_API uint32_t GetGenParamBufLen6619(uint32_t count, uint32_t* lengths, uint32_t* partCount);
/* Generates the parameter buffer from the current image and copies lengthBytes bytes of it
 * into buffer (1..65536; whole 16-bit words, 32-bit words for chip ids 0..3; the sum of the
 * part lengths is the whole buffer). Every generation with a non-zero length advances the
 * 6-bit packet counter in pm words 12 and 28, and rewrites the listings and dumps in the
 * application folder. A null buffer generates without copying. 5 without an image, 7
 * without a refresh candidate, for a length outside the range or when the chip's step
 * cannot compute (a zero divider). A call made while a generation runs does nothing and
 * returns 0. */
LP_API uint32_t GetGenParamToBuf6619(uint16_t* buffer, int32_t lengthBytes);

#ifdef __cplusplus
}
#endif

#endif
