// The OE word adjusters: packing, slot sharing, word types and the 9958 R0 correction.
#include "drivers/oe/oe_word_adjust.h"

#include <gtest/gtest.h>

#include <vector>

namespace lp {
namespace {

// Packs 24-bit words two to three u16, as the descriptor lists hold them.
std::vector<uint16_t> Pack(const std::vector<uint32_t>& words) {
  std::vector<uint16_t> out(words.size() / 2 * 3);
  PackOeWordList(words.data(), static_cast<int32_t>(out.size()), out.data());
  return out;
}

std::vector<uint32_t> Unpack(const std::vector<uint16_t>& packed) {
  std::vector<uint32_t> words(packed.size() / 3 * 2);
  UnpackOeWordList(packed.data(), static_cast<int32_t>(packed.size()), words.data());
  for (uint32_t& w : words) w &= 0xFFFFFF;
  return words;
}

uint32_t Field(uint32_t word, int lo, int width) { return (word >> lo) & ((1u << width) - 1u); }

TEST(OeWordPacking, ThreeHalfWordsHoldTwoWords) {
  // The first group of the 9953 mode-3 high-bit list: two type-E words.
  const std::vector<uint16_t> packed = {0xE000, 0x00E0, 0x0000, 0x12AB, 0xCD34, 0x5678};
  EXPECT_EQ(Unpack(packed), (std::vector<uint32_t>{0xE00000, 0xE00000, 0x345678, 0x12ABCD}));
  EXPECT_EQ(Pack(Unpack(packed)), packed);
}

TEST(OeWordAdjust, LeftOverClocksSpreadOverTheFreeSlotsFirstOnesFirst) {
  struct Case {
    int32_t leftfix;
    uint32_t expect[3];
  };
  const Case cases[] = {{7, {3, 2, 2}}, {2, {1, 1, 0}}, {-5, {0, 0, 0}}, {0, {0, 0, 0}}};
  for (const Case& c : cases) {
    std::vector<uint16_t> list = Pack({0xE00000, 0x000000});  // three slots and a plain word
    uint32_t buf[kOeWordBufLen] = {};
    AdjustOeWords9953(list.data(), 3, 0, buf, 0, nullptr, c.leftfix);
    const std::vector<uint32_t> w = Unpack(list);
    EXPECT_EQ(Field(w[0], 13, 7), c.expect[0]) << c.leftfix;
    EXPECT_EQ(Field(w[0], 6, 7), c.expect[1]) << c.leftfix;
    EXPECT_EQ(Field(w[0], 0, 6), c.expect[2]) << c.leftfix;
    EXPECT_EQ(w[1], 0u) << "a plain word takes no slot";
  }
}

TEST(OeWordAdjust, FixedValuesFollowTheFirstSlotAndTheRestShareTheLeftOver) {
  // Four E words: twelve slots. Slots before `first` add 0; fixed values past the eight
  // timing values count 0.
  const int32_t fixed[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  struct Case {
    int32_t first;
    int32_t fixcount;
    int32_t leftfix;
    uint32_t slots[12];
  };
  const Case cases[] = {
      {3, 5, 9, {0, 0, 0, 1, 2, 3, 4, 5, 3, 2, 2, 2}},
      {2, 5, 9, {0, 0, 1, 2, 3, 4, 5, 2, 2, 2, 2, 1}},
      {0, 10, 4, {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 2, 2}},
      {10, 5, 9, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2}},  // no slot left to share
  };
  for (const Case& c : cases) {
    std::vector<uint16_t> list = Pack({0xE00000, 0xE00000, 0xE00000, 0xE00000});
    uint32_t buf[kOeWordBufLen] = {};
    AdjustOeWords9953(list.data(), 6, c.first, buf, c.fixcount, fixed, c.leftfix);
    const std::vector<uint32_t> w = Unpack(list);
    for (int s = 0; s < 12; ++s) {
      const int lo[3] = {13, 6, 0};
      const int width[3] = {7, 7, 6};
      EXPECT_EQ(Field(w[s / 3], lo[s % 3], width[s % 3]), c.slots[s])
          << "first " << c.first << " slot " << s;
      EXPECT_EQ(w[s / 3] & 0xE00000, 0xE00000u);
    }
  }
}

TEST(OeWordAdjust, WordTypesKeepTheirTypeBitsAndAFieldStopsAtItsMaximum) {
  struct Case {
    const char* name;
    uint32_t word;
    int32_t add;  // every slot of the word
    uint32_t expect;
  };
  const Case cases[] = {
      // F: only the type bits and the fields 15..19, 5..9 survive.
      {"F", 0xF00000 | (1u << 15) | (2u << 5) | 0x7C1F, 1, 0xF00000 | (2u << 15) | (3u << 5)},
      // E: field 0..5 at 60 plus 10 stays at 63; bit 23..21 kept.
      {"E", 0xE00000 | (5u << 13) | (6u << 6) | 60u, 10, 0xE00000 | (15u << 13) | (16u << 6) | 63u},
      // C: four fields.
      {"C", 0xC00000 | (62u << 15) | 1u, 3, 0xC00000 | (63u << 15) | (3u << 10) | (3u << 5) | 4u},
      // 8: six fields of 4, 4, 4, 4, 3, 3 bits.
      {"8", 0x800000 | (14u << 18) | 6u, 2,
       0x800000 | (15u << 18) | (2u << 14) | (2u << 10) | (2u << 6) | (2u << 3) | 7u},
  };
  for (const Case& c : cases) {
    std::vector<uint16_t> list = Pack({c.word, 0x000000});
    uint32_t buf[kOeWordBufLen] = {};
    const int32_t fixed[8] = {c.add, c.add, c.add, c.add, c.add, c.add, 0, 0};
    AdjustOeWords9953(list.data(), 3, 0, buf, 6, fixed, 0);
    EXPECT_EQ(Unpack(list)[0], c.expect) << c.name;
  }
}

TEST(OeWordAdjust, NegativeSlotValuesStopAtZero) {
  std::vector<uint16_t> list = Pack({0xE00000 | (3u << 13), 0x000000});
  uint32_t buf[kOeWordBufLen] = {};
  const int32_t fixed[8] = {-10, 0, 0, 0, 0, 0, 0, 0};
  AdjustOeWords9953(list.data(), 3, 0, buf, 1, fixed, 0);
  EXPECT_EQ(Unpack(list)[0], 0xE00000u);
}

TEST(OeWordAdjust, The9958FWordHasThreeFieldsAndFixedValuesStartAtSlotZero) {
  std::vector<uint16_t> list = Pack({0xF00000 | (200u << 12) | (3u << 5) | 4u, 0xE00000});
  uint32_t buf[kOeWordBufLen] = {};
  const int32_t fixed[8] = {100, 1, 1, 7, 0, 0, 0, 0};
  AdjustOeWords9958(list.data(), 3, buf, 4, fixed, 5);  // slots 4, 5: 3 and 2
  const std::vector<uint32_t> w = Unpack(list);
  EXPECT_EQ(w[0], 0xF00000 | (255u << 12) | (4u << 5) | 5u);
  EXPECT_EQ(w[1], 0xE00000 | (7u << 13) | (3u << 6) | 2u);
}

TEST(OeWordAdjust, ListsLongerThanTheBlockAreCut) {
  // 99 u16: only the first 96 are read and written.
  std::vector<uint16_t> list(99, 0);
  for (int i = 96; i < 99; i += 3) list[i + 1] = 0x00E0;  // an E word past the cut
  uint32_t buf[kOeWordBufLen] = {};
  AdjustOeWords9953(list.data(), 99, 0, buf, 0, nullptr, 7);
  EXPECT_EQ(list[97], 0x00E0);
  EXPECT_EQ(list[98], 0);
}

TEST(OeR0Fix, TypeFourWordsTakeR0AndTheLastOneSetsTheClocks) {
  const uint32_t t7 = 0x700000 | 0x1234;
  const uint32_t t6 = 0x600000 | (90u << 4);
  const uint32_t t4 = 0x400000 | (5u << 17) | (2u << 13) | (1u << 9) | (3u << 4) | 9u;
  struct Case {
    std::vector<uint32_t> words;
    int32_t r0;
    int32_t expectFix;
    uint32_t expectT4;  // each type-4 word after the correction
  };
  const Case cases[] = {
      {{t7, t4}, 2, 6, 0x400000 | (5u << 17) | (4u << 13) | (3u << 9) | (5u << 4) | 9u},
      {{t4, t6}, 2, 90, 0x400000 | (5u << 17) | (4u << 13) | (3u << 9) | (5u << 4) | 9u},
      // A later type-4 word resets the clocks an earlier type-6 word raised.
      {{t6, t4}, 2, 6, 0x400000 | (5u << 17) | (4u << 13) | (3u << 9) | (5u << 4) | 9u},
      // r0 above 15 counts as 15; the 4-bit fields stop at 15.
      {{t7, t4}, 20, 45, 0x400000 | (5u << 17) | (15u << 13) | (15u << 9) | (18u << 4) | 9u},
      {{t7, t6}, 3, 90, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint16_t> list = Pack(c.words);
    uint32_t buf[kOeWordBufLen] = {};
    EXPECT_EQ(ApplyR0Fix9958(list.data(), 3, buf, c.r0), c.expectFix);
    const std::vector<uint32_t> w = Unpack(list);
    for (size_t i = 0; i < w.size(); ++i) {
      if (c.words[i] == t4) {
        EXPECT_EQ(w[i], c.expectT4) << "r0 " << c.r0;
      } else {
        EXPECT_EQ(w[i], c.words[i]) << "other types stay";
      }
    }
  }
}

}  // namespace
}  // namespace lp
