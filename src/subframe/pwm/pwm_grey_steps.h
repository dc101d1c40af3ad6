// Grey-step tables that the PWM mode records carry for the 16-to-16 preparation: the normal
// and Quom code tables every record holds, the fine-code lists and the window target lists.
#pragma once

#include <cstdint>

namespace lp {

constexpr uint32_t kPwmStepCodeEntries = 256;   // one code per curve index
constexpr uint32_t kPwmStepTargetEntries = 128;  // one level per window entry, largest window
constexpr int32_t kPwmStepsBEntries = 97;         // first table B of the shaped modes
constexpr int32_t kPwmStepsB2BandsTop3 = 7;       // second table B of the three-top-bit modes
constexpr int32_t kPwmStepsB2BandsTop4 = 15;      // second table B of the four-top-bit modes

extern const uint32_t kPwmStepsA[kPwmStepCodeEntries];
extern const uint32_t kPwmStepsC[kPwmStepCodeEntries];
extern const uint32_t kPwmStepsBLowGamma[kPwmStepsBEntries];  // pair-d modes
extern const uint32_t kPwmStepsBBands[kPwmStepsBEntries];     // pair-e and pair-f modes
extern const uint32_t kPwmStepsB2Top3[kPwmStepsB2BandsTop3];  // pair-e modes
extern const uint32_t kPwmStepsB2Top4[kPwmStepsB2BandsTop4];  // pair-f modes
extern const uint32_t kPwmStepsD[kPwmStepTargetEntries];      // pair-f modes
extern const uint32_t kPwmStepsE[kPwmStepTargetEntries];      // pair-f modes

}  // namespace lp
