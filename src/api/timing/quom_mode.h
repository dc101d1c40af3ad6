// The Quom mode of chip ids 4, 5, 6 and 10 (image word 998 bit 14).
#pragma once

#include <cstdint>

#include "ledparam/timing.h"

namespace lp {

// SetQuomMode as the decoders and the 16-to-16 version setter call it: bUnchangedSinceLoad is
// cleared only when the mode differs from m_nQuomMode.
uint32_t SetQuomModeInternal(int32_t mode);

// The New16to16 mode flag (image word 998 bit 15): 5 without a configuration, else 0.
uint32_t SetNew16to16(uint32_t flag);

}  // namespace lp
