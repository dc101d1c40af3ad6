/* The one export macro of the ledparam public headers, and the status codes. Plain C. */
#ifndef LEDPARAM_EXPORT_H
#define LEDPARAM_EXPORT_H

#include <stdint.h>

#if defined(_WIN32)
#if defined(LP_BUILDING)
#define LP_API __declspec(dllexport)
#else
#define LP_API __declspec(dllimport)
#endif
#else
#define LP_API __attribute__((visibility("default")))
#endif

/* Status codes returned by the exports (uint32_t). */
#define LP_OK              0u /* done */
#define LP_NOT_FOR_CHIP    1u /* not for this chip, or an image of another chip */
#define LP_NOT_INITIALISED 3u /* iniDLL6619 has not been called */
#define LP_DIVIDER_ZERO    4u /* shift-clock divider is 0 (990X generation) */
#define LP_NOT_LOADED      5u /* no configuration image is loaded */
#define LP_OUT_OF_RANGE    6u /* an argument is out of range */
#define LP_CANNOT_COMPUTE  7u /* no refresh candidate, wrong length, index out of range */

#endif
