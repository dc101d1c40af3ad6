// Reads bits lo..hi of a main image word, for assertions on packed fields.
#pragma once

#include <cstdint>

#include "core/image.h"

namespace lp::test {

inline uint32_t Bits(int64_t word, int lo, int hi) {
  return (MainWord(word) >> lo) & ((1u << (hi - lo + 1)) - 1u);
}

}  // namespace lp::test
