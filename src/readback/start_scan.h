// Read-back of the four start-scan values from a loaded image: from the tail bytes, or from
// the start-scan code fields of the driver block for the row-decoder types 6 and 11.
#pragma once

#include <cstdint>

namespace lp {

// Sets m_nStartScan0..3 from the image. force 1 (the row-decoder setter) gives the fixed
// values 23, 23, 32, 32 on the code-field path; the decoders pass 0.
void ExplainStartScan(uint32_t force);

}  // namespace lp
