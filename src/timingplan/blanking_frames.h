// Frame clock counts of the blanking-time solvers: from the register image and the OE tables
// of the last trial calculation, the system clocks one frame takes, and the idle time it leaves.
#pragma once

#include <cstdint>

namespace lp {

// Values a solver takes once when it starts; the passes read everything else afresh.
struct BlankingCallInputs {
  uint32_t subFrames;   // G, nSubFrames of m_DefaultPara
  double steps9935;     // G x R, the sub-frame steps of a chip-8 frame
  int32_t rowChipCode;  // m, chip ids 12 and 17
  int64_t divisor;      // d, 1 or 2, chip ids 12 and 17
  uint32_t sclkPra;     // h, image word 18 bit 8
};

BlankingCallInputs TakeBlankingCallInputs();

// ---- Idle time of one frame (ns)

// Frame period minus the frame's clocks, less the 3D gap when with3D.
double IdleTimeNs(double frameClocks, bool with3D);
// Chip id 5: with the IP-camera budget active, the camera times of the repeat count come off.
double IdleTime9961(double frameClocks);
// Chip id 8 at versions 9 and 10: as above, the camera times chosen by the camera count.
double IdleTime9935v9(double frameClocks);
// Chip ids 12 and 17: the idle time of one repeat.
double IdleTimeId12(double frameClocks);

// ---- Frame clock counts, one per solver family

double FrameClocksId4(const BlankingCallInputs& call);     // chip ids 4 and 10
double FrameClocks9930(const BlankingCallInputs& call);    // chip id 6
double FrameClocks9930v5(const BlankingCallInputs& call);  // 6 version 5, 4 and 10 version 8
double FrameClocks9961(const BlankingCallInputs& call);    // chip id 5
// Chip id 20; lastAddWord is the last of the add-bright words 508.. that each line takes.
double FrameClocks9931(const BlankingCallInputs& call, uint32_t lastAddWord);
double FrameClocksId7(const BlankingCallInputs& call);     // chip ids 7, 9 and 11
double FrameClocks9935(const BlankingCallInputs& call);    // chip id 8, other versions
double FrameClocks9935v9(const BlankingCallInputs& call);  // chip id 8, versions 9 and 10
double FrameClocksId12(const BlankingCallInputs& call);    // chip ids 12 and 17

// Whether row type 2, 10 or 11 drives the rows (three colour lines per scan line).
bool IsPairedRowType(uint32_t rowType);

}  // namespace lp
