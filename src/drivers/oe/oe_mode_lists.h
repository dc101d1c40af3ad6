// The lists the OE mode descriptors point to (field lists, packed OE words, low and step
// codes), built at compile time by the rules below so every list has its descriptor's length.
#pragma once

#include <array>
#include <cstdint>

namespace lp::oe_lists {

// Called only when a rule cannot give a valid list: it is not constexpr, so a table built
// from a broken rule fails to compile instead of shipping bad data.
inline void ListRuleBroken() {}

// ---- Field lists: every row shows the first fieldnum1 + fieldnum2 entries of one order.

constexpr int32_t kFieldOrderLen = 46;  // the longest list of the four tables
constexpr std::array<uint32_t, 24> kFieldOrderHead = {15, 14, 13, 8, 12, 9,  11, 10, 1, 0, 7,  9,
                                                      10, 5,  4,  8, 9,  10, 3,  2,  7, 9, 10, 6};
// The head, then its last 14 entries (the repeated low bits) again and again.
inline constexpr std::array<uint32_t, kFieldOrderLen> kFieldOrder = [] {
  std::array<uint32_t, kFieldOrderLen> a{};
  for (int32_t i = 0; i < kFieldOrderLen; ++i) {
    a[i] = i < 24 ? kFieldOrderHead[i] : kFieldOrderHead[10 + (i - 24) % 14];
  }
  return a;
}();

// ---- Packed OE words: three u16 a, b, c hold the 24-bit words (low byte of b) x 65536 + c
// and a x 256 + (high byte of b).

constexpr uint32_t kOeWordE = 0xE00000;  // three fields
constexpr uint32_t kOeWordC = 0xC00000;  // four fields
constexpr uint32_t kOeWord8 = 0x800000;  // six fields

constexpr void PackOeWords(const uint32_t* words, int32_t wordCount, uint16_t* out) {
  for (int32_t i = 0; i + 1 < wordCount; i += 2) {
    const uint32_t first = words[i];
    const uint32_t second = words[i + 1];
    out[3 * (i / 2)] = static_cast<uint16_t>(second >> 8);
    out[3 * (i / 2) + 1] = static_cast<uint16_t>(((second & 0xFF) << 8) | ((first >> 16) & 0xFF));
    out[3 * (i / 2) + 2] = static_cast<uint16_t>(first & 0xFFFF);
  }
}

// High-bit list of `count` u16 whose words hold `slots` slots: type bits only (the engine adds
// every slot value), E words first, then C words, then type-8 words; reversed for the list of
// a base pulse below 6 clocks.
constexpr void FillHighBitList(int32_t slots, int32_t count, bool reversed, uint16_t* out) {
  constexpr int32_t kMaxWords = 64;
  const int32_t words = 2 * (count / 3);
  if (count % 3 != 0 || words > kMaxWords || slots < 3 * words || slots > 6 * words) {
    ListRuleBroken();
  }
  int32_t nE = 0, nC = 0, n8 = 0;
  if (slots <= 4 * words) {
    nE = 4 * words - slots;
    nC = slots - 3 * words;
  } else {
    nE = (slots - 4 * words) % 2;  // one E word evens out an odd excess
    n8 = (slots - 4 * words + nE) / 2;
    nC = words - nE - n8;
  }
  uint32_t w[kMaxWords] = {};
  for (int32_t i = 0; i < words; ++i) {
    const uint32_t type = i < nE ? kOeWordE : (i < nE + nC ? kOeWordC : kOeWord8);
    w[reversed ? words - 1 - i : i] = type;
  }
  PackOeWords(w, words, out);
}

// Per-sub-frame OE words: word p holds the sub-frame number in its high 12 bits and a pulse
// code in its low 12 bits (a shorter one for a base pulse below 6 clocks). 128 words cover
// every sub-frame count of the 9953, 9950 and 6853 rows.
constexpr int32_t kSubFrameWordsLen = 192;
inline constexpr std::array<std::array<uint16_t, kSubFrameWordsLen>, 2> kSubFrameWords = [] {
  std::array<std::array<uint16_t, kSubFrameWordsLen>, 2> lists{};
  constexpr uint32_t kPulseCode[2] = {0x03F, 0x01F};
  for (int32_t l = 0; l < 2; ++l) {
    uint32_t w[128] = {};
    for (uint32_t p = 0; p < 128; ++p) w[p] = (p << 12) | kPulseCode[l];
    PackOeWords(w, 128, lists[l].data());
  }
  return lists;
}();

// ---- Step codes inside a sub-frame: 48 x (k / 8) + 0, 1, 4, 5, 16, 2, 8, 32 by k mod 8.

constexpr int32_t kSubStepsLen = 129;
inline constexpr std::array<uint16_t, kSubStepsLen> kSubSteps = [] {
  constexpr uint16_t kPattern[8] = {0, 1, 4, 5, 16, 2, 8, 32};
  std::array<uint16_t, kSubStepsLen> a{};
  for (int32_t k = 0; k < kSubStepsLen; ++k)
    a[k] = static_cast<uint16_t>(48 * (k / 8) + kPattern[k % 8]);
  return a;
}();

// ---- Low codes: position i of a low segment that starts at position s gets the segment's
// code base plus LowOffsetCode(i - s): 0, 0, 1, 2, 3, then pairs (x, x + 1) with x stepping
// by 4 three times from 6 and by 16 after that.

constexpr int32_t LowOffsetCode(int32_t k) {
  if (k < 2) return 0;
  if (k < 5) return k - 1;
  const int32_t pair = (k - 5) / 2;
  const int32_t base = pair < 3 ? 6 + 4 * pair : 30 + 16 * (pair - 3);
  return base + (k - 5) % 2;
}

// Fills `stored` low codes of a chip whose `segments` low segments start at starts[j] x h
// positions and whose segment j has codes from j x span. Positions past the last start stay in
// the last segment; entries from `listed` on (storage kept for readers that run past the list)
// repeat the last listed code.
constexpr void FillLowCodes(const int32_t* starts, int32_t segments, int32_t h, int32_t span,
                            int32_t listed, int32_t stored, uint16_t* out) {
  if (h < 1 || listed < 1 || stored < listed) ListRuleBroken();
  for (int32_t i = 0; i < listed; ++i) {
    int32_t j = 0;
    while (j + 1 < segments && i >= starts[j + 1] * h) ++j;
    const int32_t offset = LowOffsetCode(i - starts[j] * h);
    if (offset >= span) ListRuleBroken();
    out[i] = static_cast<uint16_t>(j * span + offset);
  }
  for (int32_t i = listed; i < stored; ++i) out[i] = out[listed - 1];
}

}  // namespace lp::oe_lists
