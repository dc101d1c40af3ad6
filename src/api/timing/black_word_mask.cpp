// The raise marks of the black-time entries, the minimum pulse and the 9931 row groups.
#include "api/timing/black_word_mask.h"

#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "regfields/tail_words.h"

namespace lp {
namespace {

constexpr uint32_t kMaskFirstWord = 978;  // before the tail shift
constexpr int32_t kMarkWord = 977;
constexpr int32_t kMinPulseBit = 15;
constexpr int32_t kRowGroupTopBit = 14;  // the first word's mark; 13 and 12 follow

bool BitSet(int64_t word, uint32_t bit) { return ((MainWord(word) >> bit) & 1u) != 0; }

void WriteBit(int64_t word, int32_t bit, uint32_t on, uint8_t shiftBits) {
  if (!InMainImage(word)) return;
  SetRegField(static_cast<int32_t>(word), bit, bit, static_cast<uint16_t>(on & 1u), shiftBits, 0);
}

int64_t MinPulseMarkWord() {
  const bool inMask = nchipID == 8 || nchipID == 12 || nchipID == 17;
  return inMask ? TailFlagWord(kMaskFirstWord) : kMarkWord;
}

}  // namespace

int64_t BlackMarkWord(uint32_t i) { return TailFlagWord(kMaskFirstWord) + i / 16; }

bool BlackMarkSet(uint32_t i) { return BitSet(BlackMarkWord(i), BlackMarkBit(i)); }

void SetBlackMark(uint32_t i, uint32_t on, uint8_t shiftBits) {
  WriteBit(BlackMarkWord(i), static_cast<int32_t>(BlackMarkBit(i)), on, shiftBits);
}

bool MinPulseMarkSet() { return BitSet(MinPulseMarkWord(), kMinPulseBit); }

void SetMinPulseMark() { WriteBit(MinPulseMarkWord(), kMinPulseBit, 1, 0); }

bool RowGroupMarkSet(uint32_t j) {
  return BitSet(kMarkWord, static_cast<uint32_t>(kRowGroupTopBit) - j % 3);
}

void SetRowGroupMark(uint32_t j, uint32_t on) {
  WriteBit(kMarkWord, kRowGroupTopBit - static_cast<int32_t>(j % 3), on, 0);
}

}  // namespace lp
