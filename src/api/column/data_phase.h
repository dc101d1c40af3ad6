// The data phase of the column drivers, as the chip keeps it (image words, register-field
// triples or the register chips' globals).
#pragma once

#include "ledparam/column.h"
