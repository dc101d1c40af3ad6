// Definitions of the OE calculation state.
#include "oe/state.h"

namespace lp {

uint32_t m_nOldOeFix[kOeFixEntries] = {};
uint32_t m_nCurOeFix[kOeFixEntries] = {};
int32_t m_nOeTable9929[kOeTable9929Entries] = {};

}  // namespace lp
