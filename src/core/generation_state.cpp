// Definitions of the parameter buffer output's state.
#include "core/generation_state.h"

namespace lp {

uint32_t bGenerating = 0;

}  // namespace lp
