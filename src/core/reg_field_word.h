// One register word as SetRegField reaches its unshifted, undoubled fields, with the chip's
// word map looked up once: the OE word writers touch hundreds of fields a pass.
#pragma once

#include <cstdint>

#include "core/image.h"
#include "core/reg_field.h"

namespace lp {

class RegFieldWord {
 public:
  explicit RegFieldWord(int32_t word) : word_(word), access_(RegFieldWordAccess(word, false)) {}

  // What SetRegField(word, lo, hi, value, 0, 0) writes, for 0 <= lo <= hi <= 15: the field's
  // bits are cleared and value << lo is ORed in, unmasked (bits past 15 are lost).
  void Write(int32_t lo, int32_t hi, uint16_t value) const {
    const bool plain = lo >= 0 && lo <= hi && hi <= 15;
    if (plain && access_.kind == RegWordAccess::kNone) return;
    if (!plain || access_.kind != RegWordAccess::kWords) {
      SetRegField(word_, lo, hi, value, 0, 0);
      return;
    }
    if (!InMainImage(access_.writeWord)) return;
    const uint32_t field = ((uint32_t{2} << hi) - 1u) & ~((uint32_t{1} << lo) - 1u);
    uint16_t& target = usMain[static_cast<size_t>(access_.writeWord)];
    target = static_cast<uint16_t>((target & ~field) | (uint32_t{value} << lo));
  }

 private:
  int32_t word_;
  RegWordAccess access_;
};

}  // namespace lp
