// Configuration load, hand-back and raw words of the 990X family.
#pragma once

#include <cstdint>

namespace lp {

uint32_t loadConfigBuffe990X(const uint8_t* buffer, int32_t lengthBytes);
uint32_t getConfigBuffer990X(uint16_t* buffer, int32_t lengthBytes);
uint32_t ReadLine990X(int32_t index, uint32_t* value);
uint32_t WriteLine990X(int32_t index, uint32_t value);

}  // namespace lp
