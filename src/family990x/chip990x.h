// The chip variants of the 990X family as its setters and getters dispatch on them.
#pragma once

#include <cstdint>

#include "family990x/state.h"

namespace lp {

// The selected chip as the image layout treats it: 14, 16, 26 and 32 as they are, every other
// id as chip 15 (whose bases the image gives).
inline uint32_t Chip0x() {
  const uint32_t id = nchipID0x;
  return (id == 14 || id == 16 || id == 26 || id == 32) ? id : 15;
}

// Chip 14 without the 9025 variant (the plain 9001 and the 9001B), and with it.
inline bool Is9001() { return Chip0x() == 14 && m_n9025_0x == 0; }
inline bool Is9025() { return Chip0x() == 14 && m_n9025_0x != 0; }
// Chip 14's 9001B variant, and its variants with the extra 9001B/9025 registers.
inline bool Is9001B() { return Chip0x() == 14 && m_n9001b_0x != 0; }
inline bool Is9001BOr9025() { return Is9001B() || Is9025(); }

// Image word of P + n and R + n: the fixed layout (1024 and 0) for chips 14, 16, 26 and 32,
// whose setters may run before a load has set the bases, else the decoded bases.
inline int32_t ParamWord0x(int32_t n) { return (Chip0x() == 15 ? ParamBase0x : 1024) + n; }
inline int32_t RegWord0x(int32_t n) { return (Chip0x() == 15 ? RegBase0x : 0) + n; }

}  // namespace lp
