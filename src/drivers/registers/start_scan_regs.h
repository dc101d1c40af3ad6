// Start-scan code fields of the older column drivers and the 9937.
#pragma once

namespace lp {

// Writes the six start-scan code fields of the row-decoder types 6, 7, 8, 10 and 11 into
// the driver block (chip 24: the black-time block), then, for chips 4 and 10, rebuilds the
// bit-doubled copy words of the driver block.
void SetStartScanRegs6619();

}  // namespace lp
