// What the scan programs of chip ids 4 and 10 share: the wait bit and the group count that
// they set in IP register word 13.
#pragma once

#include <cstdint>

namespace lp {

// Bit 7 of IPREGADDR + 13 to `wait` and bits 8..11 to `groups`, unmasked.
void SetScanIpGroupFields(uint16_t wait, int32_t groups);

}  // namespace lp
