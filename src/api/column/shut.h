// The Shut level 0..31 of the older column drivers, per colour (exports in ledparam/column.h).
#pragma once

#include "ledparam/column.h"
