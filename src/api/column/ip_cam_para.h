// The seven IP-camera values: the enable flag, times t1..t5 in microseconds and a count 1..4.
#pragma once

#include <cstdint>

namespace lp {

// Stores the seven values (an "ipc_in.txt" in the application folder may replace them) and
// writes their register fields. Returns the status.
uint32_t SetIPCamPara(uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, uint32_t c5,
                      uint32_t c6, uint32_t c7);
// Writes the seven stored values. Returns the status.
uint32_t GetIPCamPara(uint32_t* c1, uint32_t* c2, uint32_t* c3, uint32_t* c4, uint32_t* c5,
                      uint32_t* c6, uint32_t* c7);

}  // namespace lp
