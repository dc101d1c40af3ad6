// The OE fix table of "oefix.dat", the OE count clamp, the fix derived from measured values
// and the OE post-fix.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/state.h"
#include "oe/oe_fix.h"
#include "oe/state.h"
#include "params/timing.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::SandboxTest;

// The floor is m_nOEHiLevel + m_nOELoLevel, here 5 + 6 = 11. The value is compared as a signed
// number, so an input with the top bit set, such as 0x80000000, ends at the floor and not at 8191.
TEST(ClampOeCount, RaisedToTheFloorAndHeldAt8191) {
  m_nOEHiLevel = 5;
  m_nOELoLevel = 6;
  const std::pair<uint32_t, int32_t> cases[] = {
      {0, 11},           {10, 11},     {11, 11},          {12, 12},
      {8191, 8191},      {9000, 8191}, {0xFFFFFFFFu, 11},  // taken as -1
      {0x80000000u, 11},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(ClampOeCount(value), expected) << value;
}

// Each test starts from a table that was dirtied and then reset, with the application folder
// pointing into the sandbox, where the tests put their "oefix.dat".
class OeFixFile : public SandboxTest {
 protected:
  void SetUp() override {
    m_strAppFolder = sandbox_.Dir().string() + "/";
    m_nOeFixTable[3] = 99;
    // Entry 20 lies past the 16 values a file can supply, so the reset has to clear the whole
    // table and not just its loaded part.
    m_nOeFixTable[20] = 99;
    bOeFixLoaded = 1;
    m_nOeFixLen = 0;
    ResetOeFixTable();
  }
  std::vector<uint32_t> Table() const {
    return std::vector<uint32_t>(m_nOeFixTable, m_nOeFixTable + kOeFixTableEntries);
  }
  // Pads the given leading values with zeros to the full table size, so every comparison also
  // covers the entries that must stay untouched.
  static std::vector<uint32_t> Expected(std::vector<uint32_t> head) {
    head.resize(kOeFixTableEntries, 0u);
    return head;
  }
};

TEST_F(OeFixFile, ResetClearsTheTable) {
  EXPECT_EQ(Table(), Expected({}));
  EXPECT_EQ(m_nOeFixLen, 16u);
  EXPECT_EQ(bOeFixLoaded, 0u);
}

TEST_F(OeFixFile, MissingFileChangesNothing) {
  LoadOeFixFile();
  EXPECT_EQ(Table(), Expected({}));
  EXPECT_EQ(bOeFixLoaded, 0u);
}

TEST_F(OeFixFile, SixteenValuesAreRead) {
  std::string content;
  // Two values more than are read: 170 and 180 must not reach entries 16 and 17, which Expected()
  // holds at zero.
  for (int i = 1; i <= 18; ++i) content += std::to_string(i * 10) + ",\r\n";
  sandbox_.WriteFile("oefix.dat", content);
  LoadOeFixFile();
  std::vector<uint32_t> head;
  for (uint32_t i = 1; i <= 16; ++i) head.push_back(i * 10);
  EXPECT_EQ(Table(), Expected(head));
  EXPECT_EQ(m_nOeFixLen, 16u);
  EXPECT_EQ(bOeFixLoaded, 1u);
}

// Reading ends at the first text that is not a number, so the 4 after "x" is not picked up. Even
// an empty file counts as loaded, unlike a missing one.
TEST_F(OeFixFile, ShortOrBadFilesLeaveTheRestAtZero) {
  struct Case {
    const char* content;
    std::vector<uint32_t> head;
  };
  const Case cases[] = {
      {"5,\n7,\n9,\n", {5, 7, 9}},
      {"1,\n2,\nx,\n4,\n", {1, 2}},
      {"-1,\n3\n", {0xFFFFFFFFu, 3}},  // "%d" into an unsigned entry
      {"", {}},
  };
  for (const Case& c : cases) {
    // Without a reset per case, values of a longer file would survive: the 9 of the first case
    // would still stand in entry 2 during the second.
    ResetOeFixTable();
    sandbox_.WriteFile("oefix.dat", c.content);
    LoadOeFixFile();
    EXPECT_EQ(Table(), Expected(c.head)) << c.content;
    EXPECT_EQ(bOeFixLoaded, 1u) << c.content;
  }
}

// ---- CalcOeFixDelta on one row of two cells

struct FixGrid {
  // Widths and fixes hold 3 x rows x cols entries, one block per colour, while bits holds rows x
  // cols entries shared by the colours. The measured value of bit b sits at meas[b + 4], and all
  // three colours use the same array. The 0xDEAD in curFix shows whether an entry was written.
  uint32_t cols = 2;
  int32_t rows = 1;
  std::array<double, 20> meas{};
  std::vector<uint32_t> width = {10, 20, 10, 20, 10, 20};
  std::vector<uint32_t> bits = {13, 14};
  std::vector<uint32_t> oldFix = std::vector<uint32_t>(6, 5);
  std::vector<uint32_t> curFix = std::vector<uint32_t>(6, 0xDEAD);

  int32_t Run() {
    return CalcOeFixDelta(cols, rows, meas.data(), meas.data(), meas.data(), width.data(),
                          bits.data(), oldFix.data(), curFix.data());
  }
};

TEST(CalcOeFixDelta, SlopeFromTheCellsOfBits13And14) {
  FixGrid g;
  g.meas[17] = 30;
  g.meas[18] = 60;
  ASSERT_EQ(g.Run(), 0);
  // slope (60 - 30) / (20 - 10) = 3: column 1 gets 20 + 5 - round(60 / 3).
  EXPECT_EQ(g.curFix, (std::vector<uint32_t>{0, 5, 0, 5, 0, 5}));
  EXPECT_EQ(m_nCellCount[13], 1u);
  EXPECT_EQ(m_nCellCount[14], 1u);
  // The measured value is divided by the number of cells that carry the bit: 60 / 1 here.
  EXPECT_EQ(m_dOeFixScaled[1], 60.0);
}

// With slope 1, column 1 becomes width + old fix - measured value per cell. When both cells carry
// bit 3, its 14 is split over two cells, giving 20 + 5 - 7 = 18.
TEST(CalcOeFixDelta, SlopeOneWithoutARise) {
  struct Case {
    const char* name;
    std::vector<uint32_t> bits;
    std::vector<uint32_t> width;
    uint32_t expected;  // column 1
  };
  // meas[6] = 12 (bit 2), meas[7] = 14 (bit 3), meas[17] = 30, meas[18] = 60, meas[4] = 9.
  const Case cases[] = {
      {"no cell of bit 13 or 14", {2, 3}, {10, 20, 10, 20, 10, 20}, 20 + 5 - 14},
      {"equal widths", {13, 14}, {70, 70, 70, 70, 70, 70}, 70 + 5 - 60},
      {"two cells share a bit", {3, 3}, {10, 20, 10, 20, 10, 20}, 20 + 5 - 7},
      {"bit index out of range reads bit 0", {2, 99}, {10, 20, 10, 20, 10, 20}, 20 + 5 - 9},
  };
  for (const Case& c : cases) {
    FixGrid g;
    g.bits = c.bits;
    g.width = c.width;
    g.meas[4] = 9;
    g.meas[6] = 12;
    g.meas[7] = 14;
    g.meas[17] = 30;
    g.meas[18] = 60;
    ASSERT_EQ(g.Run(), 0) << c.name;
    EXPECT_EQ(g.curFix[0], 0u) << c.name;
    EXPECT_EQ(g.curFix[1], c.expected) << c.name;
  }
}

TEST(CalcOeFixDelta, RefusedArgumentsTouchNothing) {
  FixGrid g;
  const double m[20] = {};
  // One element is far less than any of these grids needs, so a refusal has to come before the
  // arrays are read.
  const uint32_t w[1] = {};
  EXPECT_EQ(CalcOeFixDelta(2, 1, nullptr, m, m, w, w, w, g.curFix.data()), -1);
  EXPECT_EQ(CalcOeFixDelta(2, 1, m, m, nullptr, w, w, w, g.curFix.data()), -1);
  EXPECT_EQ(CalcOeFixDelta(2, 1, m, m, m, w, nullptr, w, g.curFix.data()), -1);
  EXPECT_EQ(CalcOeFixDelta(2, 1, m, m, m, w, w, w, nullptr), -1);
  // 3 x 171 x 8 = 4104 entries do not fit the fix tables; nor does a grid whose product wraps.
  EXPECT_EQ(CalcOeFixDelta(8, 171, m, m, m, w, w, w, g.curFix.data()), -1);
  // In 32 bits 0x80000000 x 2 wraps to 0, which would pass a size check made on the wrapped
  // product.
  EXPECT_EQ(CalcOeFixDelta(0x80000000u, 2, m, m, m, w, w, w, g.curFix.data()), -1);
  EXPECT_EQ(CalcOeFixDelta(0xFFFFFFFFu, 0x7FFFFFFF, m, m, m, w, w, w, g.curFix.data()), -1);
  EXPECT_EQ(CalcOeFixDelta(2, 683, m, m, m, w, w, w, g.curFix.data()), -1);  // 4098 entries
  EXPECT_EQ(g.curFix, std::vector<uint32_t>(6, 0xDEAD));
  // No rows: no cells to fix.
  EXPECT_EQ(CalcOeFixDelta(2, -3, m, m, m, w, w, w, g.curFix.data()), 0);
  EXPECT_EQ(g.curFix, std::vector<uint32_t>(6, 0xDEAD));
}

TEST(CalcOeFixDelta, TheLargestGridFits) {
  FixGrid g;
  g.cols = 8;
  g.rows = 96;
  g.width.assign(3 * 96 * 8, 10);
  g.bits.assign(96 * 8, 1);
  g.oldFix.assign(3 * 96 * 8, 0);
  g.curFix.assign(3 * 96 * 8, 0xDEAD);
  // All 768 cells carry bit 1, so each gets 3072 / 768 = 4. No cell has bit 13 or 14, the slope is
  // 1, and every column but 0 ends at 10 + 0 - 4 = 6.
  g.meas[5] = 768 * 4;  // 4 per cell of bit 1
  ASSERT_EQ(g.Run(), 0);
  for (size_t i = 0; i < g.curFix.size(); ++i) ASSERT_EQ(g.curFix[i], i % 8 == 0 ? 0u : 6u) << i;
}

// ---- CheckFixOE

constexpr uint16_t Seed(int64_t w) { return static_cast<uint16_t>(0x0018 | ((w % 2) << 2)); }
// The seed word with bit 2 replaced; v must be 0 or 1, as it is not masked. The seed holds 3 in
// the bits from 3 up, and its bit 2 is set in odd words only.
constexpr uint16_t Bit2(int64_t w, uint32_t v) {
  return static_cast<uint16_t>((Seed(w) & ~4u) | (v << 2));
}

// expected returns only the words that should differ from a plain seed, keyed by word index and
// holding the full value. A word absent from the map must keep its seed.
struct CheckCase {
  const char* name;
  uint32_t chip, version, mode;
  uint32_t black, zq, flex;
  std::map<int64_t, uint16_t> (*expected)(const CheckCase&);
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the raw
// bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

constexpr uint32_t kP9[] = {1, 1, 1, 0, 0, 1, 0, 0, 1};
constexpr uint32_t kPn[] = {1, 0, 1, 1, 1, 0, 0, 1, 0};

std::map<int64_t, uint16_t> None(const CheckCase&) { return {}; }

// These four words are fixed and do not follow BLACKADDR: the chip 17 rows expect them with black
// at 415 and at 100.
std::map<int64_t, uint16_t> Pairs(uint32_t first) {
  return {{420, Bit2(420, first)},
          {429, Bit2(429, first)},
          {421, Bit2(421, first ^ 1)},
          {430, Bit2(430, first ^ 1)}};
}

// Only the first seven pattern entries apply here, from black + 13, so words 421 to 427 for black
// 408. The loop then covers 64 groups of eight words, of which the first three change.
std::map<int64_t, uint16_t> Groups9931(const CheckCase& c, const uint32_t* pattern, uint32_t w0,
                                       uint32_t w1, uint32_t w2) {
  std::map<int64_t, uint16_t> m;
  for (int k = 0; k < 7; ++k) m[c.black + 13 + k] = Bit2(c.black + 13 + k, pattern[k]);
  for (int64_t w = 1024; w <= 1528; w += 8) {
    m[w] = Bit2(w, w0);
    m[w + 1] = Bit2(w + 1, w1);
    m[w + 2] = Bit2(w + 2, w2);
  }
  return m;
}

void Pattern(std::map<int64_t, uint16_t>& m, int64_t first, const uint32_t* pattern) {
  for (int k = 0; k < 9; ++k) m[first + k] = Bit2(first + k, pattern[k]);
}

// hi 5 + lo 6 = 11 above the seed's count of 3.
uint16_t Floored(uint16_t word) { return static_cast<uint16_t>((word & 7u) + 11 * 8); }

const CheckCase kCheckCases[] = {
    {"chip17_mode9", 17, 0, 9, 415, 596, 0, [](const CheckCase&) { return Pairs(1); }},
    {"chip17_mode0", 17, 0, 0, 100, 596, 0, [](const CheckCase&) { return Pairs(0); }},
    {"chip17_mode2", 17, 0, 2, 415, 596, 0, None},
    {"chip8v9_mode0", 8, 9, 0, 408, 596, 0, [](const CheckCase&) { return Pairs(0); }},
    {"chip8v3_untouched", 8, 3, 0, 408, 596, 0, None},
    {"chip5_untouched", 5, 0, 9, 400, 460, 470, None},
    {"chip20_mode0", 20, 0, 0, 408, 596, 0,
     [](const CheckCase& c) { return Groups9931(c, kPn, 1, 0, 0); }},
    {"chip20_mode9", 20, 0, 9, 408, 596, 0,
     [](const CheckCase& c) { return Groups9931(c, kP9, 0, 0, 1); }},
    {"chip20_mode7", 20, 0, 7, 408, 596, 0, None},
    {"chip6_mode0", 6, 0, 0, 400, 460, 0,  // no remapping window
     [](const CheckCase& c) {
       std::map<int64_t, uint16_t> m;
       Pattern(m, c.black + 4, kPn);
       return m;
     }},
    {"chip10v3_mode9", 10, 3, 9, 400, 460, 470,
     [](const CheckCase& c) {
       std::map<int64_t, uint16_t> m;
       Pattern(m, c.black + 4, kP9);
       Pattern(m, c.black + 20, kP9);
       return m;
     }},
    {"chip4v1_mode8", 4, 1, 8, 400, 410, 470,
     [](const CheckCase& c) {
       // Bit 2 is set and the count raised as well: an even word goes from 0x18 to 0x1C, then to 4
       // + 11 * 8 = 0x5C.
       std::map<int64_t, uint16_t> m;
       for (int64_t w = c.black; w < c.zq; ++w) m[w] = Floored(Bit2(w, 1));
       return m;
     }},
    {"chip4v2_mode8", 4, 2, 8, 400, 410, 470,
     [](const CheckCase& c) {
       // Same range as for version 1, but the count stays at the seed's 3.
       std::map<int64_t, uint16_t> m;
       for (int64_t w = c.black; w < c.zq; ++w) m[w] = Bit2(w, 1);
       return m;
     }},
    {"chip4v0_mode2", 4, 0, 2, 400, 410, 405,
     [](const CheckCase& c) {
       // The range ends at flex, word 404 being the last, although zq is 410; bit 2 is left alone.
       std::map<int64_t, uint16_t> m;
       for (int64_t w = c.black; w < c.flex; ++w) m[w] = Floored(Seed(w));
       return m;
     }},
    {"chip4v0_mode0", 4, 0, 0, 400, 410, 440,
     [](const CheckCase& c) {
       std::map<int64_t, uint16_t> m;
       Pattern(m, c.black + 4, kPn);
       Pattern(m, c.black + 20, kPn);
       // The floor must keep the bit 2 that the patterns set. Since C++17 the right side of an
       // assignment is evaluated first, so count(w) is asked before m[w] on the left inserts an
       // entry.
       for (int64_t w = c.black; w < c.flex; ++w) m[w] = Floored(m.count(w) ? m[w] : Seed(w));
       return m;
     }},
    {"chip4v0_mode8_rangeBeyondTheImage", 4, 0, 8, 32760, 40000, 0,
     [](const CheckCase& c) {
       std::map<int64_t, uint16_t> m;
       // zq lies past the image, so the writes have to stop at its last word.
       for (int64_t w = c.black; w < kMainWords; ++w) m[w] = Floored(Bit2(w, 1));
       return m;
     }},
    {"chip4v0_mode8_emptyRange", 4, 0, 8, 500, 400, 0, None},
};

class CheckFixOETest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckFixOETest, ChangesExactlyTheWordsOfItsRow) {
  const CheckCase& c = GetParam();
  // The inputs are globals that outlive a test, so each row sets all of them and refills the whole
  // image.
  nchipID = c.chip;
  m_nVersionID = c.version;
  m_n9739Mode = c.mode;
  BLACKADDR = c.black;
  ZQ9737ADDR = c.zq;
  FLEXOEADDR = c.flex;
  m_nOEHiLevel = 5;
  m_nOELoLevel = 6;
  for (int64_t w = 0; w < kMainWords; ++w) usMain[w] = Seed(w);
  CheckFixOE();
  const std::map<int64_t, uint16_t> expected = c.expected(c);
  // Every word of the image is compared, so a write outside the expected range fails too.
  for (int64_t w = 0; w < kMainWords; ++w) {
    const auto it = expected.find(w);
    ASSERT_EQ(usMain[w], it == expected.end() ? Seed(w) : it->second) << "word " << w;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, CheckFixOETest, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lp
