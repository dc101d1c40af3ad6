// The MPad word (image word 1003 bits 0..5) and its reader.
#pragma once

#include "ledparam/column.h"
