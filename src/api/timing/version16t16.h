// The version 0..3 of the 16-to-16 grey mapping and the New16to16 and Quom modes behind it.
#pragma once

#include <cstdint>

namespace lp {

// Set16to16Version as the OE calculation calls it before every run: bUnchangedSinceLoad is
// cleared only when the version differs from m_n16to16Version. 1 for version 0 with
// control-card type 0, 6 above 31 (the image field has 5 bits); both change nothing.
uint32_t Set16to16VersionInternal(uint32_t version);

}  // namespace lp
