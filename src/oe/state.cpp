// Definitions of the OE calculation state.
#include "oe/state.h"

namespace lp {

uint32_t m_nOldOeFix[kOeFixEntries] = {};
uint32_t m_nCurOeFix[kOeFixEntries] = {};

}  // namespace lp
