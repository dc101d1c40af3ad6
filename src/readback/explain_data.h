// Decoding of a loaded image into the parameter state.
#pragma once

#include <cstdint>

namespace lp {

// Decodes the tail words all chips share, then runs the selected chip's decoder; returns its
// status (0, or 7 when the plan keeps no refresh candidate).
uint32_t ExplainData();

}  // namespace lp
