// Open-circuit detection of the LED outputs: the switches and the per-colour levels.
#pragma once

#include <cstdint>

namespace lp {

uint32_t GetOpenDetectionNew(uint32_t* nDetect, uint32_t* nModuleSwitch, uint32_t* nLevelR,
                             uint32_t* nLevelG, uint32_t* nLevelB);

}  // namespace lp
