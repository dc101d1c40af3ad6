// The colour-gain reader: a colour's three correction coefficients and its gain, by chip.
#pragma once

#include "ledparam/column.h"
