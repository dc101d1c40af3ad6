// Register field access: the remapping table, the doubled-bit form, override pairs and
// accesses outside the image.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "params/timing.h"

namespace lp {
namespace {

struct ChipSetup {
  uint32_t chip;
  uint32_t version = 0;
  uint32_t rowType = 0;
  uint32_t card = 1;
};

void Select(const ChipSetup& s) {
  nchipID = s.chip;
  m_nVersionID = s.version;
  m_n9739Mode = s.rowType;
  m_nControlCardID = s.card;
  ICREGADDR = 130;
  BLACKADDR = 496;
  ZQ9737ADDR = 580;
  FLEXOEADDR = 700;
  std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
}

// Where a plain write of `value` into bits lo..hi of `word` lands.
struct WriteCase {
  const char* name;
  ChipSetup chip;
  int32_t word, lo, hi;
  uint16_t value;
  uint8_t doubled;
  int32_t landsIn;  // -1: nowhere
  uint16_t landed;  // the target word afterwards
};

class RemapWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(RemapWriteTest, LandsWhereTheChipKeepsTheField) {
  const WriteCase& c = GetParam();
  Select(c.chip);
  SetRegField(c.word, c.lo, c.hi, c.value, 0, c.doubled);
  uint32_t changed = 0;
  for (uint32_t w = 0; w < kMainWords; ++w) {
    if (usMain[w] != 0) {
      ++changed;
      EXPECT_EQ(static_cast<int32_t>(w), c.landsIn) << "word " << w;
    }
  }
  if (c.landsIn < 0) {
    EXPECT_EQ(changed, 0u);
  } else {
    EXPECT_EQ(changed, 1u);
    EXPECT_EQ(usMain[c.landsIn], c.landed);
    // The read of the same field gives back what was written.
    uint16_t out = 0xBEEF;
    GetRegField(c.word, c.lo, c.hi, &out, 0, c.doubled);
    EXPECT_EQ(out, c.value);
  }
}

// BLACKADDR 496, ZQ9737ADDR 580, FLEXOEADDR 700, ICREGADDR 130 in every case.
const WriteCase kWriteCases[] = {
    {"Chip20InWindow", {20}, 500, 0, 3, 5, 0, 509, 5},
    {"Chip20BelowWindow", {20}, 499, 0, 3, 5, 0, 499, 5},
    {"Chip20AtWindowEnd", {20}, 580, 0, 3, 5, 0, 580, 5},
    {"Chip20Doubled", {20}, 500, 0, 3, 0x0A, 1, 509, 0x00CC},
    {"Chip7", {7}, 500, 4, 7, 9, 0, 510, 9 << 4},
    {"Chip17", {17}, 500, 0, 0, 1, 0, 507, 1},
    {"Chip12", {12}, 500, 0, 0, 1, 0, 507, 1},
    {"Chip8Version9", {8, 9, 2}, 500, 0, 0, 1, 0, 507, 1},
    {"Chip8RowType21", {8, 3, 21}, 500, 0, 0, 1, 0, 507, 1},
    {"Chip8NoAccess", {8, 3, 2}, 500, 0, 3, 5, 0, -1, 0},
    {"Chip6v5RowType2", {6, 5, 2}, 500, 0, 0, 1, 0, 508, 1},
    {"Chip6v5RowType2PastZq", {6, 5, 2}, 600, 0, 0, 1, 0, 600, 1},
    {"Chip6v5RowType0UpToFlex", {6, 5, 0}, 600, 0, 0, 1, 0, 608, 1},
    {"Chip4v8RowType10", {4, 8, 10}, 500, 0, 0, 1, 0, 508, 1},
    {"Chip6v1RowType6", {6, 1, 6}, 500, 0, 0, 1, 0, 508, 1},
    {"Chip6v1RowType0", {6, 1, 0}, 600, 0, 0, 1, 0, 607, 1},
    {"Chip4v3RowType0", {4, 3, 0}, 500, 0, 0, 1, 0, 507, 1},
    {"Chip4v1Card3", {4, 1, 0, 3}, 500, 0, 0, 1, 0, 506, 1},
    {"Chip4v1Card1", {4, 1, 0, 1}, 500, 0, 0, 1, 0, 500, 1},
    {"Chip22InPlace", {22}, 500, 2, 5, 7, 0, 500, 7 << 2},
    {"Chip28InPlace", {28}, 500, 2, 5, 7, 0, 500, 7 << 2},
    {"Chip5InDriverBlock", {5}, 150, 0, 1, 3, 0, 150, 3 << 4},
    {"WordChipNoAccess", {2}, 500, 0, 3, 5, 0, -1, 0},
    {"Chip990XNoAccess", {14}, 500, 0, 3, 5, 0, -1, 0},
};

INSTANTIATE_TEST_SUITE_P(Chips, RemapWriteTest, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Computed values for a field: from 0 up the low 16 bits (a wide value spills, as the card has
// always read it), below 0 only the field's own bits; the saturating form caps from above.
TEST(RegField, FieldValuesOfComputedCounts) {
  struct Case {
    int64_t v;
    int32_t bits;
    uint16_t plain, saturated;
  };
  const Case cases[] = {
      {5, 6, 5, 5},
      {-1, 1, 1, 1},
      {-1, 6, 63, 63},
      {-2, 13, 8190, 8190},
      {70, 6, 70, 63},
      {9000, 13, 9000, 8191},
      {0x12345, 16, 0x2345, 0xFFFF},
      {-1, 16, 0xFFFF, 0xFFFF},
      {-3, 0, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FieldBits(c.v, c.bits), c.plain) << c.v << " in " << c.bits;
    EXPECT_EQ(SaturatedFieldBits(c.v, c.bits), c.saturated) << c.v << " in " << c.bits;
  }
}

// A doubled field keeps to its word: the bits doubled past 15 are lost. Only the shift-bits
// move carries a field into the next word.
TEST(RegField, OnlyTheShiftMoveCarriesIntoTheNextWord) {
  Select({20});
  SetRegField(500, 4, 9, 0x3F, 0, 1);  // doubled bits 8..19
  EXPECT_EQ(usMain[509], 0xFF00);
  EXPECT_EQ(usMain[510], 0);
  uint16_t out = 0;
  GetRegField(500, 4, 9, &out, 0, 1);
  EXPECT_EQ(out, 0x0F);
  usMain[510] = 0xFFFF;  // the read takes nothing from the next word either
  GetRegField(500, 4, 9, &out, 0, 1);
  EXPECT_EQ(out, 0x0F);

  Select({20});
  SetRegField(500, 4, 7, 0xF, 1, 0);  // moved by 9 bits: 13..16
  EXPECT_EQ(usMain[509], 0xE000);
  EXPECT_EQ(usMain[510], 0x0001);
  GetRegField(500, 4, 7, &out, 1, 0);
  EXPECT_EQ(out, 0xF);
}

TEST(RegField, Chip5MovesBitsOnlyInsideItsDriverBlock) {
  Select({5});
  BLACKADDR = 214;
  SetRegField(150, 0, 1, 3, 0, 0);
  SetRegField(214, 0, 1, 3, 0, 0);
  EXPECT_EQ(usMain[150], 0x30);
  EXPECT_EQ(usMain[214], 0x03);
  // Bits moved beyond 15 are lost.
  SetRegField(151, 12, 15, 0xF, 0, 0);
  EXPECT_EQ(usMain[151], 0);
}

TEST(RegField, Chips4And10MoveOnRowTypesAndDoubling) {
  for (uint32_t chip : {4u, 10u}) {
    // Row-decoder type 10: writes and reads go to the word itself, not through the card-3
    // window, so a read gives what the write left.
    Select({chip, 1, 10, 3});
    SetRegField(500, 0, 3, 5, 0, 0);
    EXPECT_EQ(usMain[500], 5);
    usMain[506] = 9;
    uint16_t out = 0;
    GetRegField(500, 0, 3, &out, 0, 0);
    EXPECT_EQ(out, 5);
    // Other types: a doubled write goes to the word itself, a doubled read to the window.
    Select({chip, 1, 0, 3});
    SetRegField(500, 0, 1, 2, 0, 1);
    EXPECT_EQ(usMain[500], 0x0C);
    EXPECT_EQ(usMain[506], 0);
    usMain[506] = 0x03;
    GetRegField(500, 0, 1, &out, 0, 1);
    EXPECT_EQ(out, 1);
  }
}

TEST(RegField, NoAccessLeavesTheOutputAlone) {
  Select({8, 3, 2});
  usMain[500] = 0xFFFF;
  uint16_t out = 0x1234;
  GetRegField(500, 0, 15, &out, 0, 0);
  EXPECT_EQ(out, 0x1234);
}

TEST(RegField, ValuesAreNotMaskedToTheField) {
  Select({22});
  usMain[10] = 0;
  SetRegField(10, 0, 1, 0x7, 0, 0);  // the third bit spills, as the hardware expects
  EXPECT_EQ(usMain[10], 0x7);
  usMain[11] = 0xFFFF;
  SetRegField(11, 4, 7, 0, 0, 0);
  EXPECT_EQ(usMain[11], 0xFF0F);
}

TEST(RegField, BitLimitsAreClamped) {
  Select({22});
  SetRegField(10, 0, 20, 0xFFFF, 0, 0);  // hi 20 behaves as 15
  EXPECT_EQ(usMain[10], 0xFFFF);
  SetRegField(10, -3, 3, 0, 0, 0);  // lo -3 behaves as 0
  EXPECT_EQ(usMain[10], 0xFFF0);
  SetRegFieldRaw(12, -3, 2, 5);
  EXPECT_EQ(usMain[12], 5);
  SetRegFieldRaw(12, 14, 40, 3);
  EXPECT_EQ(usMain[12], 0xC005);
  uint16_t out = 0;
  GetRegField(10, -2, 30, &out, 0, 0);
  EXPECT_EQ(out, 0xFFF0);
  // A lo of 16 or more writes nothing and reads 0.
  SetRegField(13, 16, 15, 1, 0, 0);
  SetRegField(13, 40, 15, 1, 0, 0);
  EXPECT_EQ(usMain[13], 0);
  usMain[14] = 0xFFFF;
  out = 7;
  GetRegField(14, 16, 15, &out, 0, 0);
  EXPECT_EQ(out, 0);
}

TEST(RegField, AccessesOutsideTheImageAreDroppedOrReadAsZero) {
  for (uint32_t chip : {22u, 20u, 5u, 4u}) {
    Select({chip, 1, 0, 3});
    BLACKADDR = kMainWords - 6;
    ZQ9737ADDR = kMainWords + 100;
    FLEXOEADDR = kMainWords + 100;
    ICREGADDR = kMainWords - 10;
    SetRegField(-1, 0, 15, 0xFFFF, 0, 0);
    SetRegField(kMainWords, 0, 15, 0xFFFF, 0, 0);
    SetRegField(kMainWords - 1, 0, 15, 0xFFFF, 0, 0);  // window chips move it past the end
    SetRegField(INT32_MAX, 0, 15, 0xFFFF, 1, 1);
    SetRegField(INT32_MIN, 0, 15, 0xFFFF, 1, 1);
    uint16_t out = 0x55;
    GetRegField(kMainWords + 7, 0, 15, &out, 0, 0);
    EXPECT_EQ(out, 0);
    out = 0x55;
    GetRegField(INT32_MIN, 0, 15, &out, 1, 1);
    EXPECT_EQ(out, 0);
    SetRegFieldRaw(-5, 0, 15, 1);
    SetRegFieldRaw(kMainWords, 0, 15, 1);
    for (uint32_t w = 0; w < kMainWords - 1; ++w)
      ASSERT_EQ(usMain[w], 0) << "chip " << chip << " word " << w;
  }
}

TEST(RegField, OverridePairsFollowTheirWord) {
  Select({28});
  usMain[938] = 501;  // pair 0 replaces word 500
  SetRegField(500, 4, 7, 0xA, 0, 0);
  EXPECT_EQ(usMain[500], 0xA0);
  EXPECT_EQ(usMain[937], 0xA0);
  usMain[500] = 0;
  ApplyRegOverrides();
  EXPECT_EQ(usMain[500], 0xA0);
}

TEST(RegField, Chip22AndEmptyOrOutOfImagePairsAreNotFollowed) {
  Select({22});
  usMain[940] = 501;  // pair 1
  SetRegField(500, 0, 3, 5, 0, 0);
  EXPECT_EQ(usMain[939], 0);
  Select({24});
  usMain[938] = 0;      // empty
  usMain[940] = 40000;  // names no image word
  usMain[939] = 0x77;
  SetRegField(39999, 0, 3, 5, 0, 0);
  ApplyRegOverrides();
  EXPECT_EQ(usMain[939], 0x77);
  EXPECT_EQ(usMain[0], 0);
  // An address of 32768 names the last word.
  usMain[942] = 32768;
  usMain[941] = 0x1234;
  ApplyRegOverrides();
  EXPECT_EQ(usMain[32767], 0x1234);
}

TEST(RegField, ShiftFlagMovesTheFieldByKWithCarry) {
  // Chip 20 (K 9): a one-bit field at bit 4 moves to bit 13 of the same word; at bit 8 it
  // carries into bit 1 of the following word. Outside any window.
  Select({20});
  SetRegField(1003, 4, 4, 1, 1, 0);
  EXPECT_EQ(usMain[1003], 1 << 13);
  SetRegField(1003, 8, 8, 1, 1, 0);
  EXPECT_EQ(usMain[1004], 1 << 1);
  uint16_t out = 0;
  GetRegField(1003, 8, 8, &out, 1, 0);
  EXPECT_EQ(out, 1);
  SetRegField(1003, 8, 8, 0, 1, 0);
  EXPECT_EQ(usMain[1004], 0);
  // Below bit 4 the flag does nothing.
  SetRegField(1005, 3, 3, 1, 1, 0);
  EXPECT_EQ(usMain[1005], 1 << 3);
  // Chips without K ignore it.
  Select({22});
  SetRegField(1003, 4, 4, 1, 1, 0);
  EXPECT_EQ(usMain[1003], 1 << 4);
}

TEST(DoubleBits, ExpandAndCompactAreInverse) {
  EXPECT_EQ(ExpandDoubleBits(0x0A), 0x00CC);
  EXPECT_EQ(ExpandDoubleBits(0xFF0F), 0x00FF);
  EXPECT_EQ(CompactDoubleBits(0x0102), 0x11);
  for (uint32_t v = 0; v < 256; ++v) {
    EXPECT_EQ(CompactDoubleBits(ExpandDoubleBits(static_cast<uint16_t>(v))), v);
  }
}

struct RangeCase {
  int32_t lo, hi, set;
  uint32_t before, after;
};

TEST(BitRange32, SetsAndClearsWithPositionsModulo32) {
  const RangeCase cases[] = {
      {0, 3, 1, 0, 0xF},
      {4, 7, 0, 0xFF, 0x0F},
      {31, 31, 1, 0, 0x80000000u},
      {5, 4, 1, 0, 0},
      {32, 33, 1, 0, 0x3},
      {-1, -1, 1, 0, 0x80000000u},
      {0, 100, 1, 0, 0xFFFFFFFFu},
      {0, 3, 2, 0xFF, 0xF0},
      {INT32_MIN, INT32_MAX, 0, 0xFFFFFFFFu, 0},
  };
  for (const RangeCase& c : cases) {
    uint32_t v = c.before;
    SetBitRange32(&v, c.lo, c.hi, c.set);
    EXPECT_EQ(v, c.after) << c.lo << ".." << c.hi;
  }
  SetBitRange32(nullptr, 0, 3, 1);
}

}  // namespace
}  // namespace lp
