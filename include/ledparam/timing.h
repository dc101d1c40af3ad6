/* Timing and scan parameter interface: total line count and Quom mode. Plain C. */
#ifndef LEDPARAM_TIMING_H
#define LEDPARAM_TIMING_H

#include "ledparam/export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Sets the total line count (lines) of the row layout and places the flexible OE block; 6 out of range, 7 when the row-decoder type has none or the block does not fit. */
LP_API uint32_t SetTotalLine(uint32_t n);
/* Sets the Quom mode 0 or 1 of chip ids 4, 5, 6 and 10 (other chips: no effect, 0); 6 outside 0..1. */
LP_API uint32_t SetQuomMode(int32_t mode);
/* Reads the Quom mode 0 or 1 from the image into one uint32_t (chips 22..36 give 0; others leave it); 6 for a null pointer. */
LP_API uint32_t GetQuomMode(uint32_t* mode);
/* Reads the column release time (clock units) into one uint32_t and refreshes the stored value where the chip keeps it; 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetColReleaseTime(uint32_t* value);
/* Reads the row-down time (clock units) into one uint32_t and refreshes the stored value where the chip keeps it; 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetRowDownTime(uint32_t* value);

#ifdef __cplusplus
}
#endif

#endif
