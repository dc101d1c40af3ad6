// Mirror copies of driver-register words of the older column drivers.
#pragma once

namespace lp {

// Copies driver-register words of usMain to the further positions where the chip keeps
// copies of them, by chip and row-chip mode; nothing with the extended register layout.
void CopyMirrorRegs6619();

}  // namespace lp
