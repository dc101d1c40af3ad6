// Shared by the analog column setting tests: selecting a chip state directly and reading
// fields back.
#pragma once

#include <cstdint>

#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "params/column.h"
#include "params/timing.h"

namespace lp::test {

// A loaded, unchanged image of the given chip, IP version and row-decoder type.
inline void SelectChip(uint32_t chip, uint32_t version = 0, uint32_t rowType = 0) {
  nchipID = chip;
  m_nVersionID = version;
  m_n9739Mode = rowType;
  bLoad = 1;
  bUnchangedSinceLoad = 1;
}

// Bits lo..hi of the image word itself.
inline uint32_t RawBits(int64_t word, uint32_t lo, uint32_t hi) {
  return (MainWord(word) >> lo) & ((1u << (hi - lo + 1)) - 1u);
}

// Bits lo..hi of driver-block word ICREGADDR + offset, as stored.
inline uint32_t DriverBits(int32_t offset, uint32_t lo, uint32_t hi) {
  return RawBits(int64_t{ICREGADDR} + offset, lo, hi);
}

// A field as the chip's accessors see it.
inline uint32_t FieldOf(int64_t word, int32_t lo, int32_t hi) {
  uint16_t v = 0;
  GetRegField(static_cast<int32_t>(word), lo, hi, &v, 0, 0);
  return v;
}

struct Triple {
  uint32_t r = 99, g = 99, b = 99;
  bool operator==(const Triple&) const = default;
};

}  // namespace lp::test
