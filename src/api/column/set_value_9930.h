// The per-colour pre-pull values (exports in ledparam/column.h): register-field triples on the
// field-map chips, tail words 1007, 1010, 1018 and driver-block codes on the register chips.
#pragma once

#include "ledparam/column.h"
