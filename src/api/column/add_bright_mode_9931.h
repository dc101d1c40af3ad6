// The add-bright mode 0..15 of the grouped row decoders (image word 1003 bits 7..10) and the
// fixed register patterns it brings (exports in ledparam/column.h).
#pragma once

#include "ledparam/column.h"
