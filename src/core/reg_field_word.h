// One register word as SetRegField and GetRegField reach its unshifted, undoubled fields, with
// the chip's word map looked up once (or given, for a run of words looked up at once): the OE
// word writers touch hundreds of fields a pass.
#pragma once

#include <cstdint>

#include "core/image.h"
#include "core/reg_field.h"

namespace lp {

class RegFieldWord {
 public:
  explicit RegFieldWord(int32_t word) : word_(word), access_(RegFieldWordAccess(word, false)) {}
  RegFieldWord(int32_t word, const RegWordAccess& access) : word_(word), access_(access) {}

  // What GetRegField(word, lo, hi, &v, 0, 0) reads into a v of 0, for 0 <= lo <= hi <= 15.
  uint16_t Read(int32_t lo, int32_t hi) const {
    const bool plain = lo >= 0 && lo <= hi && hi <= 15;
    if (plain && access_.kind == RegWordAccess::kNone) return 0;
    if (!plain || access_.kind != RegWordAccess::kWords) {
      uint16_t v = 0;
      GetRegField(word_, lo, hi, &v, 0, 0);
      return v;
    }
    return static_cast<uint16_t>((MainWord(access_.readWord) & Mask(lo, hi)) >> lo);
  }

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
    uint16_t& target = usMain[static_cast<size_t>(access_.writeWord)];
    target = static_cast<uint16_t>((target & ~Mask(lo, hi)) | (uint32_t{value} << lo));
  }

 private:
  static constexpr uint32_t Mask(int32_t lo, int32_t hi) {
    return ((uint32_t{2} << hi) - 1u) & ~((uint32_t{1} << lo) - 1u);
  }

  int32_t word_;
  RegWordAccess access_;
};

}  // namespace lp
