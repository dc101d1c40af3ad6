/* Library core: chip selection and the end of a chip's use. Plain C. */
#ifndef LEDPARAM_CORE_H
#define LEDPARAM_CORE_H

#include "ledparam/export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Selects the chip by id (aliases folded); returns 0, or the 990X init result for a 990X id. */
LP_API uint32_t iniDLL6619(uint32_t id);
/* Ends the use of the selected chip; the argument is not used. Always succeeds. */
LP_API uint32_t uniniDLL6619(uint32_t id);

/* Reads one raw word of the image (usMain; ulMainWords for chips 0, 1, 3) into *value. */
LP_API uint32_t ReadLine(int32_t index, uint32_t* value);
/* Writes one raw word of the image (low 16 bits for usMain), then decodes the image again. */
LP_API uint32_t WriteLine(int32_t index, uint32_t value);

/* Bit-plane layout of the selected timing: two head counts, rest bits, rest groups. */
LP_API uint32_t GetControlInfor(uint32_t* first, uint32_t* second, uint32_t* restBits, uint32_t* fourth);
/* Bits per sub-frame, sub-frames per frame and repeats per frame of the selected timing. */
LP_API uint32_t GetBitsSubFrameNum(uint32_t* bits, uint32_t* subFrames, uint32_t* repeats);
/* Sub-frame bits: u16 bit x 16, up to 256 (512 bytes); chips 22, 24: bytes, up to 20. */
LP_API uint32_t GetParaTable(void* table);
/* Largest shift length (shift clocks per line) of the selected timing, a multiple of 16. */
LP_API uint32_t GetMaxShiftLen(uint32_t* shiftLen);
/* Register table of the timing plan as a bit stream: writes 64 bytes, or 24; out holds 64. */
LP_API uint32_t GetRegTable(uint8_t* out);
/* Sets the 990X register field called name (exact, case-sensitive) to value. */
LP_API uint32_t SetRegByName(const char* name, uint32_t value);
/* Reads the 990X register field called name into *value. */
LP_API uint32_t GetRegByName(const char* name, uint32_t* value);

#ifdef __cplusplus
}
#endif

#endif
