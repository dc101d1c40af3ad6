// The shift length: shift clocks per scan line, rounded to the chip's unit and kept in the
// chip's length fields.
#pragma once

#include "ledparam/timing.h"
