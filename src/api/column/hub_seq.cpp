// Hub positions and hub switches of the field-map chips: the red, green and blue positions
// 0..5 on the card's hub connector (word 936, three bits each) and the switches of word 34.
#include "api/column/hub_seq.h"

#include <cstdint>

#include "core/chip_groups.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "params/column.h"

namespace lp {
namespace {

constexpr int32_t kHubWord = 936;  // bits 0..2 red, 3..5 green, 6..8 blue
constexpr uint32_t kMaxPosition = 7;
constexpr int32_t kSwitchWord = 34;  // bits 14 and 15
constexpr int32_t kSwitchBitA = 14;
constexpr int32_t kSwitchBitB = 15;

bool HasHub(uint32_t chip) { return InChipSet(chip, {24, 28, 30, 31, 33, 36}); }

uint16_t Field(int32_t word, int32_t lo, int32_t hi) {
  uint16_t v = 0;
  GetRegField(word, lo, hi, &v, 0, 0);
  return v;
}

// Writes a field of the hub words, clearing the unchanged mark when its value differs.
void WriteField(int32_t word, int32_t lo, int32_t hi, uint32_t value) {
  if (Field(word, lo, hi) != value) bUnchangedSinceLoad = 0;
  SetRegField(word, lo, hi, static_cast<uint16_t>(value), 0, 0);
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetHubSeqR(uint32_t red) {
  if (!HasHub(nchipID)) return LP_NOT_FOR_CHIP;
  if (red > kMaxPosition) return LP_OUT_OF_RANGE;  // three bits
  rgbHubRGBSeq[0] = red;
  WriteField(kHubWord, 0, 2, red);
  return LP_OK;
}

extern "C" uint32_t GetHubSeq(uint32_t* red, uint32_t* green, uint32_t* blue) {
  if (!HasHub(nchipID)) return LP_NOT_FOR_CHIP;
  if (red == nullptr || green == nullptr || blue == nullptr) return LP_OUT_OF_RANGE;
  for (int32_t c = 0; c < 3; ++c) rgbHubRGBSeq[c] = Field(kHubWord, 3 * c, 3 * c + 2);
  *red = rgbHubRGBSeq[0];
  *green = rgbHubRGBSeq[1];
  *blue = rgbHubRGBSeq[2];
  return LP_OK;
}

extern "C" uint32_t SetHubOpen(uint32_t a, uint32_t b) {
  if (!HasHub(nchipID)) return LP_NOT_FOR_CHIP;
  if (a > 1 || b > 1) return LP_OUT_OF_RANGE;  // one bit each
  WriteField(kSwitchWord, kSwitchBitA, kSwitchBitA, a);
  WriteField(kSwitchWord, kSwitchBitB, kSwitchBitB, b);
  return LP_OK;
}

extern "C" uint32_t GetHubOpen(uint32_t* a, uint32_t* b) {
  if (!HasHub(nchipID)) return LP_NOT_FOR_CHIP;
  if (a == nullptr || b == nullptr) return LP_OUT_OF_RANGE;
  *a = Field(kSwitchWord, kSwitchBitA, kSwitchBitA);
  *b = Field(kSwitchWord, kSwitchBitB, kSwitchBitB);
  return LP_OK;
}
