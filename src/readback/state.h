// Parameters that the configuration read-back decodes from a loaded image.
#pragma once

#include <cstdint>

namespace lp {

// Extended register layout of the older column drivers (image word 1016 bit 15): moves
// the start-scan field blocks and turns off the mirror copies.
extern uint32_t m_nExtRegLayout;

}  // namespace lp
