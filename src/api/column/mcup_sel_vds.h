// The MCup and SelVds settings of the column driver outputs, per colour
// (exports in ledparam/column.h).
#pragma once

#include "ledparam/column.h"
