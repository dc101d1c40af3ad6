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

#ifdef __cplusplus
}
#endif

#endif
