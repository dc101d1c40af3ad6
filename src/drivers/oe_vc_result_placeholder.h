// The value triples (red, green, blue) the OE and scan steps of the 9950, the 6853 and the
// 9953 leave for the column drivers' current and voltage registers.
#pragma once

#include <cstdint>

namespace lp {

extern uint32_t OeVcResult9950[3];
extern uint32_t OeVcResult6853[3];
extern uint32_t OeVcResult9953[3];

}  // namespace lp
