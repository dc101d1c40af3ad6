// The register-map section bases and scan-program block lengths that each decoder sets for
// its chip.
#pragma once

#include <cstdint>

namespace lp {

// Sets the section bases and block lengths of the selected chip from the first matching row
// of the chip's table. Returns false, changing nothing, when a base taken from the image
// would put its section outside the image.
bool SetSectionBases();

}  // namespace lp
