// Definitions of the grey-scale engines' runtime state, zero at load.
#include "engines/state.h"

namespace lp {

OeWork9931 m_OeWork9931 = {};
int32_t m_nOeWidth9931[kSlotWidths9931] = {};
OeGammaTables m_OeGammaTables = {};
OeCalcState m_OeCalcState = {};
OeModeParams m_OeModeParams = {};
PqCurve m_PqCurve = {};
SegSplitParams9936 m_SegSplitParams9936 = {};

}  // namespace lp
