// Column and mode settings of the 990X family to which the 6619 exports forward: the MPad
// reader and the 9904-new flag.
#pragma once

#include <cstdint>

namespace lp {

// The three 2-bit MPad fields of the 990X image; returns the status.
uint32_t GetMPad990X(uint32_t* a, uint32_t* b, uint32_t* c);
// Sets the 9904-new flag of chip 16; returns the status.
uint32_t Set9904New(uint32_t flag);
// Reads the 9904-new flag; returns the status.
uint32_t Get9904New(uint32_t* flag);

}  // namespace lp
