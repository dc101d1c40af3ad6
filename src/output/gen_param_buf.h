// The steps of the parameter buffer generation that its chip branches share: the part lengths,
// the packet counter, the copy to the host, the clock plan of chip id 22 and the open-detection
// snapshot of the 9937.
#pragma once

#include <cstdint>

#include "core/param_dumps.h"
#include "core/refresh_rate_para.h"

namespace lp {

// The largest buffer the host may ask for, in bytes (the whole usMain or ulMainWords).
constexpr int32_t kMaxParamBufBytes = 65536;

// Byte lengths of the parts pm, dm0, dm1 and dm2 for the selected chip and its settings.
ParamPartLengths GenParamPartLengths();

// Steps the 6-bit packet counter kept in word 28 bits 12..13 (bits 0..1) and word 12 bits
// 12..15 (bits 2..5): 63 becomes 0.
void StepPacketCounter();

// Copies lengthBytes / 2 words of usMain into buffer (nothing for a null buffer); with
// reversedDriverBlock the 480 words at ICREGADDR leave with their 160 groups of three in
// reverse order, as the image is stored.
void CopyMainToHost(uint16_t* buffer, int32_t lengthBytes, bool reversedDriverBlock);
// Copies lengthBytes / 2 words of usMainBak, the image as loaded.
void CopyBakToHost(uint16_t* buffer, int32_t lengthBytes);

// The planner input of a generation: the timing state with the offsets 12.0 and 0.0.
RefreshCalcInput GenerationPlanInput();
// Re-plans the candidates from the input (CalcRefreshRateList) and returns their count.
uint32_t RunGenerationPlan(const RefreshCalcInput& input);

// The frame of chip id 22: x system clocks per shift clock and sub-frame, the clock divider
// with its register code N0_INI0, and the frame length in clocks.
struct ClockPlanId22 {
  double x;
  int32_t divider;  // 1, 2 or 4
  uint32_t n0Ini;   // 0, 1 or 2
  int32_t frameLength;
};

// Plans the chip-22 frame from the timing state; false (nothing planned) when the scan count,
// field frequency, sub-frame count or shift-clock divider is 0.
bool PlanClockId22(ClockPlanId22& plan);

// Keeps the registers of the 9937's open-detection run in words 1920 to 1962.
void SnapshotOpenDetection9937();

}  // namespace lp
