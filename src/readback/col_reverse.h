// Reversal of the group order of a driver block stored with its three-word groups reversed.
#pragma once

#include <cstdint>

namespace lp {

// nMode 0: the nLen three-word groups of usMain from word nAddrStart on take the groups of
// usMainBak in reverse order. Other nMode: usMainBak takes a copy of usMain, then its groups
// take the groups of usMain in reverse order (the hand-back form).
void ZQ9937ColReverse(int32_t nAddrStart, int32_t nLen, int32_t nMode);

}  // namespace lp
