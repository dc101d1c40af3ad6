// Definitions of the grey-scale engines' runtime state, zero at load.
#include "engines/state.h"

#include "core/reset_value.h"

namespace lp {

OeWork9931 m_OeWork9931 = {};
int32_t m_nOeWidth9931[kSlotWidths9931] = {};
OeGammaTables m_OeGammaTables = {};
OeCalcState m_OeCalcState = {};
OeModeParams m_OeModeParams = {};
PqCurve m_PqCurve = {};
SegSplitParams9936 m_SegSplitParams9936 = {};

// Back to zero: the engines of one image start from nothing another image left.
void ResetEngineState() {
  ResetValue(m_OeWork9931);
  ResetValue(m_nOeWidth9931);
  ResetValue(m_OeGammaTables);
  ResetValue(m_OeCalcState);
  ResetValue(m_OeModeParams);
  ResetValue(m_PqCurve);
  ResetValue(m_SegSplitParams9936);
}

}  // namespace lp
