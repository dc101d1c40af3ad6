// Definitions of the column-driver parameters, with their load-time values.
#include "api/column/state.h"

namespace lp {

uint32_t m_nRGBSeq = 0;
uint32_t m_nColsPerChip = 0;

}  // namespace lp
