// The column release time and the row-down time as the image holds them: the getters report
// them per chip and refresh m_nColReleaseTime and m_nRowDownTime where the chip keeps them.
#pragma once

#include "ledparam/timing.h"
