// What the 6853 builder shares with the 9953's: the head fields of the first frame.
#pragma once

#include <cstdint>
#include <string>

namespace lp {

// The 32-bit head string of colour c, most significant bit first: N0_INI_RW 2 bits, NS 6,
// NIC 7, M16R18 1, then NOE as two bytes (the high byte saturated, the low byte masked).
std::string HeadFields9953(int32_t colour);

}  // namespace lp
