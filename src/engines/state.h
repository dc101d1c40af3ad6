// Runtime state of the per-chip grey-scale engines.
#pragma once

#include <cstdint>

#include "engines/oe_gamma_tables.h"
#include "engines/oe_work_9931.h"

namespace lp {

// The 9931 work area: zero at load, kept between runs; each run overwrites what it computes.
extern OeWork9931 m_OeWork9931;

// Slot widths of the last 9931 pulse layout, sub-frame major (a copy of slotWidth).
extern int32_t m_nOeWidth9931[kSlotWidths9931];

// Head values and tables of the 9935-type engines (chip ids 8, 12 and 17), kept between runs.
extern OeGammaTables m_OeGammaTables;

}  // namespace lp
