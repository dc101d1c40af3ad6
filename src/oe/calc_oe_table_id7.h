// The OE calculator of chip ids 7, 9 and 11 and the probe codes and luminance curves of its
// 16-to-16 tables.
#pragma once

#include <array>
#include <cstdint>

namespace lp {

constexpr uint32_t kProbeCodeCount = 256;

// The codes whose luminance feeds the 16-to-16 builders (unlisted entries 0); the Quom list
// serves the Quom-Palu mode.
extern const std::array<uint32_t, kProbeCodeCount> ProbeCodes;
extern const std::array<uint32_t, kProbeCodeCount> ProbeCodesQuom;

// Runs the selected candidate's slot mode for the current m_dDeltaK and writes its OE words,
// 16-to-16 tables (words 1024..5119), dumps and scan-table file; a planIndex other than -1
// also commits the plan (m_DefaultPara, words 1001..1006). The five pointers are not read.
// Without a candidate whose slot mode the tables can hold nothing is written.
void CalcOeTableId7(int32_t planIndex, uint32_t* slotCopy, uint32_t* slotCount, uint32_t* out3,
                    uint16_t* out4, uint32_t* out5);

}  // namespace lp
