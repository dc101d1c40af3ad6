// The seven IP-camera values: the enable flag, times t1..t5 in microseconds and a count 1..4.
#pragma once

#include <cstdint>

#include "ledparam/column.h"

namespace lp {

constexpr uint32_t kIPCamValues = 7;

// The write step of SetIPCamPara without its range test and without touching
// bUnchangedSinceLoad: stores the values, lets "ipc_in.txt" replace them and writes their
// register fields. The buffer generation re-applies the stored values through it. Returns
// true when a stored value or an image word changed.
bool ApplyIPCamPara(const uint32_t (&values)[kIPCamValues]);

}  // namespace lp
