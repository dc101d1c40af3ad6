/* ledparam: all public headers. Plain C. */
#ifndef LEDPARAM_H
#define LEDPARAM_H

#include "ledparam/export.h"
#include "ledparam/core.h"
#include "ledparam/readback.h"
#include "ledparam/output.h"
#include "ledparam/column.h"
#include "ledparam/timing.h"
#include "ledparam/family990x.h"
#include "ledparam/subframe.h"
#include "ledparam/calibration.h"

#endif
