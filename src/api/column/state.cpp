// Definitions of the column-driver parameters, with their load-time values.
#include "api/column/state.h"

namespace lp {

uint32_t m_nRGBSeq = 0;
uint32_t m_nColsPerChip = 0;

uint32_t m_nTestMode = 0;
uint32_t m_nDataPhaseR = 0;
uint32_t m_nDataPhaseG = 0;
uint32_t m_nDataPhaseB = 0;
uint32_t m_nFirstLine9929[3] = {};
uint32_t m_nResistanceEnable = 0;

}  // namespace lp
