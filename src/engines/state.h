// Runtime state of the per-chip grey-scale engines.
#pragma once

#include <cstdint>

#include "engines/oe_calc_state.h"
#include "engines/oe_gamma_tables.h"
#include "engines/oe_mode_params.h"
#include "engines/oe_work_9931.h"
#include "engines/pq_curve.h"
#include "engines/seg_split_9936.h"

namespace lp {

// The 9931 work area: zero at load, kept between runs; each run overwrites what it computes.
extern OeWork9931 m_OeWork9931;

// Slot widths of the last 9931 pulse layout, sub-frame major (a copy of slotWidth).
extern int32_t m_nOeWidth9931[kSlotWidths9931];

// Head values and tables of the 9935-type engines (chip ids 8, 12 and 17), kept between runs.
extern OeGammaTables m_OeGammaTables;

// Working state of the 9935-type engines: zero at load, never cleared as a whole.
extern OeCalcState m_OeCalcState;

// OE segment plan of chip ids 12 and 17: zero at load, each fill overwrites its fields.
extern OeModeParams m_OeModeParams;

// Work record of the PQ curve.
extern PqCurve m_PqCurve;

// Inputs and results of the last 9936 segment split: zero at load, kept between runs.
extern SegSplitParams9936 m_SegSplitParams9936;

// Reset of the engines' working state to its load-time values (run by every load).
void ResetEngineState();

}  // namespace lp
