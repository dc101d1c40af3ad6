/* Column driver interface: the fix value and the 9930 mode. Plain C. */
#ifndef LEDPARAM_COLUMN_H
#define LEDPARAM_COLUMN_H

#include "ledparam/export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Reads the fix mode and fix value (OE scale; image value / 100, most chips at least 1.0) into one uint32_t and one double; 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetFixValue(uint32_t* mode, double* value);
/* Sets the 9930 mode 0..3 of chip id 6 (other chips: no effect, 0); 6 for a mode above 3. The mode is stored in image word 981; a reload keeps it only when the stored timing (word 1005, written for the mode in force when the buffer is generated) names a candidate that runs in it, else the load chooses the mode of the candidate it selects (never 1). */
LP_API uint32_t Set9930Mode(uint32_t mode);
/* Reads the 9930 mode 0..3 of chip ids 4 and 6 from the image into one uint32_t (other chips leave it); 6 for a null pointer. */
LP_API uint32_t Get9930Mode(uint32_t* mode);
/* Reads colour 0..2's coefficients a, b, c and its gain (OE low level in clock counts; 63: the common level) into four doubles; 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetError(uint32_t colour, double* a, double* b, double* c, double* gain);
/* Reads the three 2-bit MPad values 0..3 (image word 1003 bits 0..1, 2..3, 4..5) into three uint32_t; 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetMPad(uint32_t* valR, uint32_t* valG, uint32_t* valB);

#ifdef __cplusplus
}
#endif

#endif
