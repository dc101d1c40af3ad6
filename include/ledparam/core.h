/* Library core: chip selection, raw image words, the timing results of the selected refresh
 * candidate and the register table. Plain C.
 *
 * Statuses (ledparam/export.h): 0 done; 3 the chip has not been selected (iniDLL6619); 5 no
 * image is loaded; 6 an argument is out of range or a pointer is null (nothing is written);
 * 7 the value cannot be computed (no refresh candidate, an index outside the image). */
#ifndef LEDPARAM_CORE_H
#define LEDPARAM_CORE_H

#include "ledparam/export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Selects the chip the next calls work on. Alias ids fold into their base chip (see the
 * README); an id of no family is served as an old 32-bit-word chip. Nothing of the chip
 * before stays but the host settings the README lists: no image is loaded (5 until the next
 * load) and the parameters take their load-time values. Returns 0; for a 990X id, the result
 * of the 990X family's own initialisation. */
LP_API uint32_t iniDLL6619(uint32_t id);
/* Ends the use of the selected chip (id is not read); the image stays loaded until the next
 * iniDLL6619. Returns 0, or the 990X family's result when a 990X chip is selected. */
LP_API uint32_t uniniDLL6619(uint32_t id);

/* Reads one raw word of the register image (no field remapping) into *value: 16-bit words,
 * or 32-bit words for chip ids 0, 1 and 3. index: 0..1023 for chip ids 4..7 and 9..11,
 * 0..511 for 0, 1 and 3, else 0..2047. 5 without an image, 6 for a null value, 7 for an
 * index outside the range. */
LP_API uint32_t ReadLine(int32_t index, uint32_t* value);
/* Writes one raw word of the register image (its low 16 bits on the 16-bit-word chips) and
 * decodes the whole image again, as after a load. index as for ReadLine. 5 without an
 * image, 7 for an index outside the range; otherwise the decode's status (7: no refresh
 * candidate fits). */
LP_API uint32_t WriteLine(int32_t index, uint32_t value);

/* Bit-plane layout of the selected timing: the two head bit counts, the rest bits and the
 * rest groups, one uint32_t each. 5 without an image, 6 for a null pointer, 7 without a
 * refresh candidate. */
LP_API uint32_t GetControlInfor(uint32_t* first, uint32_t* second, uint32_t* restBits,
                                uint32_t* fourth);
/* Bits per sub-frame, sub-frames per frame and repeats per frame of the selected timing,
 * one uint32_t each. 5 without an image, 6 for a null pointer, 7 without a candidate. */
LP_API uint32_t GetBitsSubFrameNum(uint32_t* bits, uint32_t* subFrames, uint32_t* repeats);
/* Sub-frame bit table of the selected timing: up to 256 uint16_t entries (bit number x 16;
 * the caller's table holds 512 bytes); chip ids 22 and 24: up to 20 bytes. 5 without an
 * image, 6 for a null table, 7 without a candidate. */
LP_API uint32_t GetParaTable(void* table);
/* Largest shift length (shift clocks per line, a multiple of 16) the selected timing allows,
 * into one uint32_t. 5 without an image, 6 for a null pointer, 7 without a candidate or
 * when the limit cannot be computed (a zero divisor). */
LP_API uint32_t GetMaxShiftLen(uint32_t* shiftLen);
/* Register table of the timing plan as a bit stream: writes 64 bytes, or 24 where the
 * selected bit count has no code block; the caller's buffer holds 64 bytes. Chips without a
 * table write nothing and return 0. 6 for a null buffer. */
LP_API uint32_t GetRegTable(uint8_t* out);
/* Sets the 990X register field called name (exact, case-sensitive) to value, whatever chip
 * is selected. 5 while no 990X image is loaded, 6 for a null name, 7 for an unknown name. */
LP_API uint32_t SetRegByName(const char* name, uint32_t value);
/* Reads the 990X register field called name into one uint32_t (0 for an unknown name),
 * whatever chip is selected. 5 while no 990X image is loaded, 6 for a null pointer. */
LP_API uint32_t GetRegByName(const char* name, uint32_t* value);

#ifdef __cplusplus
}
#endif

#endif
