// Reading the line times the register chips keep in bits 3..15 of their black-time words, and
// the floor the OE levels set under them.
#pragma once

#include <cstdint>

#include "api/timing/black_word_mask.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "params/timing.h"

namespace lp {

// t when it is above m, else m.
inline uint32_t RaisedTo(uint32_t t, int64_t m) {
  return int64_t{t} <= m ? static_cast<uint32_t>(m) : t;
}

// Bits lo..hi of an image word through the chip's relocation; 0 outside the image.
inline uint32_t ReadImageField(int64_t word, int32_t lo, int32_t hi) {
  if (!InMainImage(word)) return 0;
  uint16_t v = 0;
  GetRegField(static_cast<int32_t>(word), lo, hi, &v, 0, 0);
  return v;
}

// The count in black-time word k.
inline uint32_t BlackWord(int32_t k) { return ReadImageField(int64_t{BLACKADDR} + k, 3, 15); }

// The smallest line time of a register chip: the OE level sum, twice it for chip ids 4, 6, 10.
inline int64_t ChipMinimum(uint32_t chip) {
  const int64_t sum = int64_t{m_nOEHiLevel} + m_nOELoLevel;
  return chip == 4 || chip == 6 || chip == 10 ? 2 * sum : sum;
}

// ---- Steps of the writers: counts and minima into block words, raise marks cleared

namespace blackrow {

enum class Op : uint8_t { kEnd, kCount, kMinimum, kMark };
enum class Shift : uint8_t { kNo, kYes, kCard3 };  // kCard3: shifted on control card 3

struct Step {
  Op op;
  uint16_t k;  // block word or mark index
  Shift shift;
};

// One writer's row, in the order the card expects; ends at the first kEnd.
struct Steps {
  Step s[16];
};

constexpr Step T(uint16_t k) { return {Op::kCount, k, Shift::kNo}; }
constexpr Step M(uint16_t k) { return {Op::kMinimum, k, Shift::kNo}; }
constexpr Step C(uint16_t i, Shift shift = Shift::kNo) { return {Op::kMark, i, shift}; }
constexpr Shift S = Shift::kYes;
constexpr Shift K3 = Shift::kCard3;

// Count into bits 3..15 of black-time word k (only its low 13 bits reach the word).
inline void WriteBlackCount(int32_t k, uint32_t count) {
  const int64_t word = int64_t{BLACKADDR} + k;
  if (!InMainImage(word)) return;
  SetRegField(static_cast<int32_t>(word), 3, 15, static_cast<uint16_t>(count), 0, 0);
}

// Runs a row with the count t and the minimum m; marks are cleared only from IP version 2 on.
inline void RunSteps(const Steps& steps, uint32_t t, uint32_t m) {
  for (const Step& st : steps.s) {
    switch (st.op) {
      case Op::kEnd: return;
      case Op::kCount: WriteBlackCount(st.k, t); break;
      case Op::kMinimum: WriteBlackCount(st.k, m); break;
      case Op::kMark: {
        if (m_nVersionID < 2) break;
        const bool shifted =
            st.shift == Shift::kYes || (st.shift == Shift::kCard3 && m_nControlCardID == 3);
        ClearBlackMark(st.k, shifted ? 1 : 0);
        break;
      }
    }
  }
}

}  // namespace blackrow
}  // namespace lp
