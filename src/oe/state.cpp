// Definitions of the OE calculation state.
#include "oe/state.h"

namespace lp {

uint32_t m_nOldOeFix[kOeFixEntries] = {};
uint32_t m_nCurOeFix[kOeFixEntries] = {};
uint32_t m_nOeFixTable[kOeFixTableEntries] = {};
uint32_t m_nOeFixLen = 0;
uint32_t bOeFixLoaded = 0;
uint32_t m_nCellCount[kOeFixBits] = {};
double m_dOeFixScaled[kOeFixScaledEntries] = {};
int32_t m_nOeTable9929[kOeTable9929Entries] = {};

uint32_t koediv = 1;
uint32_t m_nDeltaMode = 2;
uint32_t gammastart = 2;
uint32_t gammastep = 1;

}  // namespace lp
