// 3D timing: the 3D delay register (image word 45 bits 0..9) and the automatic 3D gap.
#pragma once

namespace lp {

// Writes the 3D delay, in units of 1024 system clocks, from m_n3Dpara and the head share of
// the selected candidate; 0 when 3D is off.
void Calc3DDelay();

// Chip ids 4, 6, 10 and 20: sets the 3D gap to 90 % of the frame time that shifting leaves
// free (at most 5000 us), stores it, and clears the manual flag.
void Calc3DBlankTime();

}  // namespace lp
