// The older 9958 layout: bit interleaving, the group count and mode words, the colour areas
// with their groups, the entry table, the second table, the plain words, and the bounds kept
// for a mode with more groups than an area holds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "drivers/registers/build_ic_registers.h"
#include "drivers/registers/pack_fields_9958.h"
#include "drivers/state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/reg_field_table.h"
#include "regfields/reg_fields_9958.h"
#include "support/sandbox.h"
#include "timingplan/refresh_plan.h"

namespace lp {
namespace {

struct InterleaveCase {
  int32_t n;
  int32_t w;
  std::vector<uint32_t> in;
  std::vector<uint32_t> out;
};

TEST(InterleaveBitsTest, TakesTheInputsBitByBitHighestFirst) {
  const InterleaveCase cases[] = {
      {2, 7, {0x7F, 0}, {0x55, 0x2A}},
      {3, 3, {4, 0, 0}, {4, 0, 0}},
      {3, 3, {1, 0, 0}, {0, 0, 4}},
      {3, 3, {0xF8, 0, 0}, {0, 0, 0}},  // bits above the width are ignored
      {4, 5, {0x1F, 0, 0x1F, 0}, {0x15, 0x0A, 0x15, 0x0A}},
      {2, 7, {0, 1}, {0, 1}},
  };
  for (const InterleaveCase& c : cases) {
    std::vector<uint32_t> out(c.out.size(), 0xDEAD);
    InterleaveBits(c.n, c.w, c.in.data(), out.data());
    EXPECT_EQ(out, c.out) << c.n << " x " << c.w;
  }
}

constexpr uint16_t kSentinel = 0xBEEF;
constexpr uint32_t kImageWords = 2048;

class PackFields9958Test : public test::SandboxTest {
 protected:
  // Older layout (word 0 clear), 8 chips of 16 columns, 32 scan lines; every field 0; one
  // candidate whose mode has no OE entries, 2 fields and 1 field pair.
  void SetUp() override {
    iniDLL6619(28);
    for (uint32_t w = 0; w < kImageWords; ++w) usMain[w] = kSentinel;
    usMain[0] = 0;
    m_nShiftLen = 128;
    m_nColsPerChip = 16;
    m_nScanNum = 32;
    m_nOELoLevel = 4;
    m_nOEHiLevel = 9;
    m_DefaultPara.nRepeatNum = 3;
    for (uint32_t i = 0; i < kRegFieldText9958.lineCount; ++i) {
      for (uint32_t c = 0; c < 3; ++c) kRegFieldText9958.lines[i].slots[c] = 0;
    }
    std::memset(m_nOldLayoutRegs9958, 0, sizeof m_nOldLayoutRegs9958);
    m_nRefreshRateNum = 1;
    m_nDefaultIndex = 0;
    mode_ = OeModeDesc9958{};
    mode_.shiftmul = 2;
    mode_.subfrgs = 16;
    mode_.fieldnum1 = 2;
    mode_.fieldnum2 = 1;
  }
  void Build() {
    m_RefreshRateList[0].Oe9958 = mode_;
    BuildIcRegisters();
  }
  static uint16_t Bits(uint32_t word, int lo, int hi) {
    return static_cast<uint16_t>((usMain[word] >> lo) & ((1u << (hi - lo + 1)) - 1));
  }
  OeModeDesc9958 mode_{};
};

// With no OE entries one group per area: header 31, six chip-wide words, two zeros, the 16
// colour words; the rest of the area is zero.
TEST_F(PackFields9958Test, OneGroupWithoutOeEntries) {
  Build();
  EXPECT_EQ(Bits(9, 0, 3), 1);
  for (uint32_t c = 0; c < 3; ++c) {
    const uint32_t area = 64 + 256 * c;
    EXPECT_EQ(usMain[area], 31) << c;
    EXPECT_EQ(usMain[area + 7], 0) << c;
    EXPECT_EQ(usMain[area + 8], 0) << c;
    for (uint32_t w = area + 25; w < area + 256; ++w) ASSERT_EQ(usMain[w], 0) << w;
  }
  // Chip-wide word 0 (red, first word): value 2 = 7 in its top 5 bits. Word 1 (green):
  // the low bits of value 5 = 1, then value 4 = 32 * 11 + 1 & 255 = 97.
  EXPECT_EQ(usMain[65], 0x3800);
  EXPECT_EQ(usMain[321], 0x5840);
  // Colour words with every field zero: only the constant 3 of the string's first group.
  for (uint32_t k = 0; k < 16; ++k) EXPECT_EQ(usMain[73 + k], k == 14 ? 0x000C : 0) << k;
}

// Values the builder computes from the state, kept as plain words from 1536; 35..39 are not
// stored.
TEST_F(PackFields9958Test, ComputedChipWideValues) {
  m_nOldLayoutRegs9958[0] = 0x55;
  m_nOldLayoutRegs9958[36] = 0x1234;
  Build();
  const struct {
    uint32_t k;
    uint16_t value;
  } expected[] = {{0, 0x55}, {2, 7},  {4, 97}, {5, 1},   {9, 7},   {10, 7}, {11, 11},
                  {12, 15},  {13, 3}, {14, 8}, {19, 31}, {20, 15}, {21, 3}, {24, 2}};
  for (const auto& e : expected) EXPECT_EQ(usMain[1536 + e.k], e.value) << e.k;
  for (uint32_t k = 35; k <= 39; ++k) EXPECT_EQ(usMain[1536 + k], kSentinel) << k;
}

TEST_F(PackFields9958Test, FieldsAreKeptAsPlainWordsAndInTheColourWords) {
  N0_INI_RW.v[0] = 1;
  SK2X.v[2] = 0x12345;
  Build();
  EXPECT_EQ(usMain[1024], 1);
  EXPECT_EQ(usMain[1024 + 256 + 46], 0x2345);  // low 16 bits
  EXPECT_EQ(usMain[73], 0x8000);               // red: the last bit of the string goes out first
  EXPECT_EQ(usMain[329], 0);                   // green unchanged
}

TEST_F(PackFields9958Test, ModeWords) {
  usMain[10] = 0;
  usMain[5] = 0;
  Build();
  EXPECT_EQ(Bits(10, 2, 3), 2);
  EXPECT_EQ(Bits(10, 4, 11), 8);
  EXPECT_EQ(Bits(5, 8, 14), 15);
  mode_.shiftmul = 0;  // no group divisor: B / A is taken as 0
  Build();
  EXPECT_EQ(Bits(10, 4, 11), 0);
}

// Triples of both tables, each reversed, fill the groups from the second on; group headers
// count from 16.
TEST_F(PackFields9958Test, EntryTableFillsTheLaterGroups) {
  const uint16_t high[] = {1, 2, 3, 4, 5, 6};
  const uint16_t r0[] = {7, 8, 9};
  mode_.oehitab = high;
  mode_.oehinum = 6;
  mode_.r0tab = r0;
  mode_.r0num = 3;
  Build();
  EXPECT_EQ(Bits(9, 0, 3), 2);
  const uint16_t expected[3][4] = {{3, 6, 9, 0}, {2, 5, 8, 0}, {1, 4, 7, 0}};
  for (uint32_t c = 0; c < 3; ++c) {
    const uint32_t group = 65 + 256 * c + 25;
    EXPECT_EQ(usMain[group - 1], 16) << c;
    for (uint32_t j = 0; j < 4; ++j) EXPECT_EQ(usMain[group + j], expected[c][j]) << c << j;
    EXPECT_EQ(usMain[group + 8], usMain[65 + 256 * c + 8]) << c;  // colour words repeat
  }
}

// P = 2, Q = 1: five entries, X = 32 * 262 / 8 * 2 = 2096; the rest of the 65 words zero.
TEST_F(PackFields9958Test, SecondTable) {
  Build();
  const uint16_t x = 2096;
  const uint16_t expected[] = {0x8000 | 162, 0x8000 | x, 0x8000 | x, 0x8000 | x, x};
  for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(usMain[832 + i], expected[i]) << i;
  for (uint32_t w = 837; w <= 896; ++w) EXPECT_EQ(usMain[w], 0) << w;
  EXPECT_EQ(usMain[897], kSentinel);
}

// 3 + 120 triples give 17 groups: only ten fit an area, the count field keeps 15 without
// touching bit 4, and nothing past the second table changes.
TEST_F(PackFields9958Test, MoreGroupsThanAnAreaHolds) {
  std::vector<uint16_t> high(9, 0x1111);
  std::vector<uint16_t> r0(360, 0x2222);
  mode_.oehitab = high.data();
  mode_.oehinum = 9;
  mode_.r0tab = r0.data();
  mode_.r0num = 360;
  usMain[9] = 0x0010;
  Build();
  EXPECT_EQ(usMain[9], 0x001F);
  for (uint32_t c = 0; c < 3; ++c) {
    const uint32_t area = 64 + 256 * c;
    EXPECT_EQ(usMain[area], 31) << c;
    EXPECT_EQ(usMain[area + 225], 24) << c;  // header of group 9
    for (uint32_t w = area + 250; w < area + 256; ++w) EXPECT_EQ(usMain[w], 0) << w;
  }
  for (uint32_t w = 897; w < 1024; ++w) ASSERT_EQ(usMain[w], kSentinel) << w;
}

TEST_F(PackFields9958Test, NothingWithoutASelectedCandidate) {
  m_nRefreshRateNum = 0;
  Build();
  for (uint32_t w = 1; w < kImageWords; ++w) ASSERT_EQ(usMain[w], kSentinel) << w;
}

}  // namespace
}  // namespace lp
