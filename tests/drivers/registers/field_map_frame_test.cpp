// The framed streams of the 9953, 6853 and 9950 driver blocks: the first frame's form at
// each chip count, the words it gives, the second frame's start bits and end, the 6853's
// mirrored words, and a rebuild giving the same block.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "core/image.h"
#include "drivers/registers/build_ic_registers.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/reg_field_table.h"
#include "regfields/reg_fields_9950.h"
#include "regfields/reg_fields_9953.h"
#include "support/sandbox.h"

namespace lp {
namespace {

constexpr uint32_t kBlock = 862;
constexpr char kPreamble[] = "101010101010101010101010";
// The payload of an all-zero 32-bit head: two groups, each a start bit and 16 zeros.
const std::string kZeroPayload = "1" + std::string(16, '0') + "1" + std::string(16, '0');

void ClearFields(const RegFieldText& text) {
  for (uint32_t i = 0; i < text.lineCount; ++i) {
    for (uint32_t c = 0; c < 3; ++c) text.lines[i].slots[c] = 0;
  }
}

// Host chip ids: 33 the 9953, 36 the 6853, 37 the 9950. Every field starts at 0.
void Select(uint32_t hostChip, uint32_t shiftLen, uint32_t cols) {
  iniDLL6619(hostChip);
  for (const RegFieldText* text : {&kRegFieldText9953, &kRegFieldText6853, &kRegFieldText9950}) {
    ClearFields(*text);
  }
  std::memset(usMain, 0, sizeof usMain);
  ICREGADDR = kBlock;
  m_nShiftLen = shiftLen;
  m_nColsPerChip = cols;
}

// The first frame of colour c as text: word k at ICREGADDR - 3k + c, bit 15 first.
std::string FirstFrameText(uint32_t c) {
  std::string text;
  for (uint32_t k = 0; k < 6; ++k) {
    const uint16_t w = usMain[kBlock - 3 * k + c];
    for (int b = 15; b >= 0; --b) text += ((w >> b) & 1) ? '1' : '0';
  }
  return text;
}

struct FrameCase {
  const char* name;
  uint32_t chip;
  uint32_t shiftLen;
  uint32_t cols;
  size_t leadingZeros;
  size_t tail;
};

class FirstFrameTest : public test::SandboxTest, public ::testing::WithParamInterface<FrameCase> {};

// Leading zeros, preamble, gap (16 zeros on the 9953, 17 on the others), payload and tail
// always fill 96 bits; the tail repeats every eight chips.
TEST_P(FirstFrameTest, HasItsLeadAndTail) {
  const FrameCase& p = GetParam();
  Select(p.chip, p.shiftLen, p.cols);
  BuildIcRegisters();
  const size_t gap = p.chip == 33 ? 16 : 17;
  const std::string expected = std::string(p.leadingZeros, '0') + kPreamble +
                               std::string(gap, '0') + kZeroPayload + std::string(p.tail, '0');
  ASSERT_EQ(expected.size(), 96u);
  for (uint32_t c = 0; c < 3; ++c) EXPECT_EQ(FirstFrameText(c), expected) << c;
}

const FrameCase kFrameCases[] = {
    {"Chip9953TwoBeyond", 33, 64, 16, 17, 5},  {"Chip9953TwoChips", 33, 32, 16, 22, 0},
    {"Chip9953ThreeChips", 33, 48, 16, 19, 3}, {"Chip9953ElevenChips", 33, 176, 16, 19, 3},
    {"Chip9953OneChip", 33, 16, 16, 22, 0},    {"Chip9953NoColumnCount", 33, 64, 0, 22, 0},
    {"Chip6853ThreeChips", 36, 48, 16, 19, 2}, {"Chip6853TwoChips", 36, 36, 18, 21, 0},
    {"Chip6853TenChips", 36, 160, 16, 5, 16},  {"Chip9950ThreeChips", 37, 48, 16, 19, 2},
    {"Chip9950TwoChips", 37, 32, 16, 21, 0},
};
INSTANTIATE_TEST_SUITE_P(Chips, FirstFrameTest, ::testing::ValuesIn(kFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BlockWordsCase {
  uint32_t chip;
  uint32_t shiftLen;
  uint16_t w862, w859, w856;
};

class FieldMapBlockTest : public test::SandboxTest {};

TEST_F(FieldMapBlockTest, FirstFrameWordsOfBothForms) {
  const BlockWordsCase cases[] = {
      {33, 64, 0, 0x5555, 0x5500},
      {36, 64, 0, 0x5555, 0x5500},
      {33, 32, 0, 0x02AA, 0xAAA8},
      {36, 32, 0, 0x0555, 0x5550},
  };
  for (const BlockWordsCase& b : cases) {
    SCOPED_TRACE(::testing::Message() << b.chip << " " << b.shiftLen);
    Select(b.chip, b.shiftLen, 16);
    BuildIcRegisters();
    for (uint32_t c = 0; c < 3; ++c) {
      EXPECT_EQ(usMain[862 + c], b.w862);
      EXPECT_EQ(usMain[859 + c], b.w859);
      EXPECT_EQ(usMain[856 + c], b.w856);
    }
  }
}

// The second frame begins with a start bit in every colour and ends in 19 zeros; it covers
// words 700 to 846 and nothing below.
TEST_F(FieldMapBlockTest, SecondFrameOf9953) {
  Select(33, 64, 16);
  usMain[699] = 0xBEEF;
  BuildIcRegisters();
  for (uint32_t c = 0; c < 3; ++c) {
    EXPECT_EQ(usMain[844 + c] & 0x8000, 0x8000) << c;
    EXPECT_EQ(usMain[700 + c], 0) << c;
  }
  EXPECT_EQ(usMain[699], 0xBEEF);
  // With every field zero only the 45 start bits and the constant 3 (two ones) are set.
  uint32_t ones = 0;
  for (uint32_t w = 700; w <= 846; ++w) ones += static_cast<uint32_t>(std::popcount(usMain[w]));
  EXPECT_EQ(ones, (45u + 2u) * 3);
}

TEST_F(FieldMapBlockTest, Chip6853MirrorsThreeWordsWithBit13Inverted) {
  for (const uint16_t pattern : {uint16_t{0x0000}, uint16_t{0xFFFF}, uint16_t{0x2001}}) {
    Select(36, 64, 16);
    for (uint32_t c = 0; c < 3; ++c) usMain[835 + c] = pattern;
    // Bits of 835..837 that no chain field reaches keep the pattern.
    CURR0_0.v[0] = 0x1FF;
    ID_L_9953.v[1] = 0x7F;
    BuildIcRegisters();
    for (uint32_t k = 0; k < 3; ++k) {
      EXPECT_EQ(usMain[865 + k], usMain[835 + k] ^ 0x2000) << k;
    }
  }
}

// Without an override file the block depends only on the fields and the chip count.
TEST_F(FieldMapBlockTest, RebuildingGivesTheSameBlock) {
  for (const uint32_t chip : {33u, 36u, 37u}) {
    SCOPED_TRACE(chip);
    Select(chip, 96, 16);
    NOE_9953.v[0] = 0x1234;
    CURR7_1.v[1] = 0x155;
    ZQ9950_CURR2.v[2] = 0xA5;
    ZQ9950_NOE_H.v[0] = 0x3C;
    BuildIcRegisters();
    const std::vector<uint16_t> first(usMain, usMain + 1024);
    BuildIcRegisters();
    EXPECT_EQ(std::vector<uint16_t>(usMain, usMain + 1024), first);
  }
}

}  // namespace
}  // namespace lp
