// The 16-to-16 mode: whether the 16-bit to 16-bit grey mapping is used and how the chip's IP
// block is told (m_n16to16Mode, m_n16to16HostOff).
#pragma once

#include <cstdint>

#include "ledparam/timing.h"

namespace lp {

// Set16to16Mode as the timing code calls it (high-bits and fix-value rules, scan program): no
// 990X hand-over, no host-off mark, and chips 22..36 take the 32-bit-word branch. Clears
// bUnchangedSinceLoad only when the stored mode changes. Returns the status.
uint32_t Set16to16ModeInternal(int32_t mode);

}  // namespace lp
