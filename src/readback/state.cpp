// Definitions of the read-back parameters, with their load-time values.
#include "readback/state.h"

namespace lp {

uint32_t m_nExtRegLayout = 0;

}  // namespace lp
