// Definitions of the timing and scan parameters, with their load-time values.
#include "api/timing/state.h"

namespace lp {

uint32_t m_n9739Mode = 0;

}  // namespace lp
