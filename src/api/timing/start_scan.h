// The four start-scan lines (0..128) the row scan begins with; the register builders set them
// while they build. The export is declared in ledparam/timing.h.
#pragma once

#include "ledparam/timing.h"
