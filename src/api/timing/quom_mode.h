// The Quom mode of chip ids 4, 5, 6 and 10 (image word 998 bit 14); the New16to16 flag, the
// 65535 alignment and the default deltaK (exports in ledparam/timing.h).
#pragma once

#include <cstdint>

#include "ledparam/timing.h"

namespace lp {

// SetQuomMode as the decoders and the 16-to-16 version setter call it: bUnchangedSinceLoad is
// cleared only when the mode differs from m_nQuomMode.
uint32_t SetQuomModeInternal(int32_t mode);

}  // namespace lp
