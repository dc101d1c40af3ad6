// The power-down enable of the column drivers (exports in ledparam/column.h).
#pragma once

#include "ledparam/column.h"
