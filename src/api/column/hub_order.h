// The hub positions that go with each colour order, and the colour order that a pair of hub
// positions selects.
#pragma once

#include <cstdint>

namespace lp {

// The hub positions of red, green and blue for a colour order under the current
// m_nHubBoardFlag; an order outside 0..5 leaves the outputs.
void CalcHubRGBSeq9929(uint32_t order, uint32_t* red, uint32_t* green, uint32_t* blue);

// The blue position, colour order and hub board flag of a red and green hub position: 0, or
// 1 (nothing written) for a pair no order gives.
uint32_t MapHubRgbSeq(uint32_t red, uint32_t green, uint32_t* blue, uint32_t* order,
                      uint32_t* flag);

}  // namespace lp
