// The 9930 mode of chip id 6 (image word 981 bits 4..5 and its driver-block fields).
#pragma once

#include "ledparam/column.h"
