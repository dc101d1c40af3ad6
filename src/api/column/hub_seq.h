// The hub positions of the three colours and the two hub switches of the field-map chips
// (exports in ledparam/column.h); rgbHubRGBSeq is in params/column.h.
#pragma once

#include "ledparam/column.h"
