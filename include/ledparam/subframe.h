/* Sub-frame scheduling and 16-to-16 mapping: the version of the 16-to-16 grey mapping. Plain C. */
#ifndef LEDPARAM_SUBFRAME_H
#define LEDPARAM_SUBFRAME_H

#include "ledparam/export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Writes the four 16-to-16 version values 0.5, 0.8, 1.0, 1.2 into list (room for 4 doubles) and 4 into one uint32_t; 6 for a null pointer. */
LP_API uint32_t Get16to16VersionList(double* list, uint32_t* count);
/* Reads the 16-to-16 version number 0..3 (index into the version list; 3 until one is set or loaded) into one uint32_t; 6 for a null pointer. */
LP_API uint32_t Get16to16Version(uint32_t* version);
/* Chooses the 16-to-16 version number, stores it in the image and sets the New16to16 and Quom modes behind it; 1 for version 0 with control-card type 0, 6 above 31, each leaving everything unchanged. */
LP_API uint32_t Set16to16Version(uint32_t version);

#ifdef __cplusplus
}
#endif

#endif
