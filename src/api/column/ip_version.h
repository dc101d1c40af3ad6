// The IP version of the control card's receiving logic and the grey-path flags derived from it,
// the gamma bit depth, the little-error mode of the 9931 and the exports that only hand over to
// the 990X family.
#pragma once

#include "ledparam/column.h"
