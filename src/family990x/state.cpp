// Definitions of the 990X family state.
#include "family990x/state.h"

namespace lp {

uint32_t m_n9025 = 0;
uint32_t m_n9001b = 0;
uint32_t m_n9026 = 0;

}  // namespace lp
