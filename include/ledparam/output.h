/* Parameter buffer output: the layout of the parameter buffer and its generation. Plain C. */
#ifndef LEDPARAM_OUTPUT_H
#define LEDPARAM_OUTPUT_H

#include "ledparam/export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Byte lengths of the buffer parts pm, dm0, dm1, dm2 into lengths (count must be 4; lengths holds 4) and 4 into *partCount. */
LP_API uint32_t GetGenParamBufLen6619(uint32_t count, uint32_t* lengths, uint32_t* partCount);
/* Generates the parameter buffer and copies lengthBytes bytes (1..65536; whole 16-bit words, 32-bit words for chips 0..3) of it into buffer; a null buffer generates without copying. */
LP_API uint32_t GetGenParamToBuf6619(uint16_t* buffer, int32_t lengthBytes);

#ifdef __cplusplus
}
#endif

#endif
