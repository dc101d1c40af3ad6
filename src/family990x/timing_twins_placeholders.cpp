// PLACEHOLDER: the 990X twins of the timing and column exports. No 990X image can be loaded
// yet, so each twin answers 5 (no configuration loaded) and writes nothing.
#include "family990x/timing_twins990x.h"

#include "ledparam/export.h"

namespace lp {

uint32_t SetIPVersion990X(uint32_t, uint32_t*) { return LP_NOT_LOADED; }
uint32_t GetIPVersion990X(uint32_t*) { return LP_NOT_LOADED; }

}  // namespace lp
