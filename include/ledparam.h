/* ledparam: all public headers. Plain C. */
#ifndef LEDPARAM_H
#define LEDPARAM_H

#include "ledparam/calibration.h"
#include "ledparam/column.h"
#include "ledparam/core.h"
#include "ledparam/export.h"
#include "ledparam/family990x.h"
#include "ledparam/output.h"
#include "ledparam/readback.h"
#include "ledparam/subframe.h"
#include "ledparam/timing.h"

#endif
