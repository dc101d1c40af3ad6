// PLACEHOLDER: the 990X twins of the minimum-pulse and deltaK exports. No 990X image can be
// loaded yet, so each answers 5 (no configuration loaded) and writes nothing.
#include "family990x/timing_twins990x.h"

#include "ledparam/export.h"

namespace lp {

uint32_t SetMinPulse990X(int32_t) { return LP_NOT_LOADED; }
uint32_t GetMinPulse990X(uint32_t*) { return LP_NOT_LOADED; }
uint32_t SetDeltaK990X(double) { return LP_NOT_LOADED; }
uint32_t GetDeltaK990X(double*) { return LP_NOT_LOADED; }

}  // namespace lp
