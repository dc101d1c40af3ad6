// State of the parameter buffer output.
#pragma once

#include <cstdint>

namespace lp {

// 1 while GetGenParamToBuf6619 runs: a nested call, made by a generator through a setter,
// returns at once.
extern uint32_t bGenerating;

}  // namespace lp
