// Services the current-code encoders call whose owners are not built yet.
#include "api/column/encoder_deps_placeholder.h"

namespace lp {

// PLACEHOLDER: the resistance codes are not built yet; writes nothing.
void CalcResistanceCode(int32_t, int32_t, int32_t, uint16_t*, uint16_t*, uint16_t*) {}

}  // namespace lp

