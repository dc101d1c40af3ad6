// The PCB version of the row-decoder board, kept in a register bit chosen by the
// row-decoder type.
#pragma once

#include "ledparam/column.h"
