// Check bits: every protected codeword of the driver and row-decoder blocks ends with
// syndrome 0 and its data unchanged, nothing else but the spare black words changes, and
// the line-group count of chip 20 and out-of-image bases stay inside the image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "output/check_bits.h"
#include "params/timing.h"

namespace lp {
namespace {

// The check positions and the data positions each one sums (c13 is in none).
constexpr uint32_t kChecks[4][8] = {
    {6, 0, 1, 2, 3, 4, 5, 8},
    {7, 0, 1, 2, 3, 9, 10, 11},
    {14, 0, 1, 4, 5, 9, 10, 12},
    {15, 0, 2, 4, 8, 9, 11, 12},
};
constexpr uint16_t kCheckMask = (1u << 6) | (1u << 7) | (1u << 14) | (1u << 15);

uint32_t Syndrome(uint16_t cw) {
  uint32_t syndrome = 0;
  for (uint32_t c = 0; c < 4; ++c) {
    uint32_t parity = (cw >> kChecks[c][0]) & 1u;
    for (uint32_t i = 1; i < 8; ++i) parity ^= (cw >> kChecks[c][i]) & 1u;
    syndrome |= parity << c;
  }
  return syndrome;
}

// A codeword in one word or in a bit-doubled word pair (offsets within the group).
struct Spot {
  bool pair;
  int32_t a;
  int32_t b;
};

struct Layout {
  int32_t groupSize;  // 0: the region is not protected
  std::vector<Spot> spots;
};

const Layout kNone = {0, {}};
const Layout kSingle3 = {4, {{false, 3, 0}}};
const Layout kSingle321 = {4, {{false, 3, 0}, {false, 2, 0}, {false, 1, 0}}};
const Layout kEveryWord = {1, {{false, 0, 0}}};
const Layout kPair73 = {8, {{true, 7, 3}}};
const Layout kPairs3 = {8, {{true, 7, 3}, {true, 6, 2}, {true, 5, 1}}};
const Layout kConsecutive = {2, {{true, 0, 1}}};

struct ProtectCase {
  const char* name;
  uint32_t chip, version, mode;
  uint32_t sclk = 0;
  uint32_t ext = 0;
  Layout driver = kNone;
  Layout row = kNone;
  int32_t rowGroups = -1;           // -1: as many as the row-decoder block holds
  std::vector<int32_t> black = {};  // offsets from BLACKADDR set to 31
  uint32_t totalLine = 0, rowMode = 0;
  uint32_t ic = 126, blackAddr = 262, zq = 300, flex = 343;
};

void Select(const ProtectCase& c) {
  nchipID = c.chip;
  m_nVersionID = c.version;
  m_n9739Mode = c.mode;
  nSclk_mode = c.sclk;
  m_nExtRegLayout = c.ext;
  m_nTotalLine = c.totalLine;
  m_nRowMode = c.rowMode;
  ICREGADDR = c.ic;
  BLACKADDR = c.blackAddr;
  ZQ9737ADDR = c.zq;
  FLEXOEADDR = c.flex;
}

uint16_t Logical(uint16_t word) { return CompactDoubleBits(word); }

uint16_t ReadSpot(const uint16_t* image, int64_t group, const Spot& s) {
  if (!s.pair) return image[group + s.a];
  return static_cast<uint16_t>(Logical(image[group + s.a]) | Logical(image[group + s.b]) << 8);
}

class CheckBitsTest : public ::testing::TestWithParam<ProtectCase> {};

TEST_P(CheckBitsTest, ProtectedCodewordsHaveSyndromeZeroAndNothingElseChanges) {
  const ProtectCase& c = GetParam();
  std::mt19937 rng(20240611);
  for (int round = 0; round < 4; ++round) {
    Select(c);
    std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
    for (uint32_t w = 0; w < 2048; ++w) usMain[w] = static_cast<uint16_t>(rng());
    std::vector<uint16_t> before(std::begin(usMain), std::end(usMain));

    FillRegCheckBits6619();

    std::vector<bool> seen(kMainWords, false);
    auto check = [&](const Layout& layout, int64_t start, int64_t groups) {
      for (int64_t g = 0; g < groups; ++g) {
        const int64_t group = start + g * layout.groupSize;
        for (const Spot& s : layout.spots) {
          const uint16_t was = ReadSpot(before.data(), group, s);
          const uint16_t now = ReadSpot(usMain, group, s);
          SCOPED_TRACE("group at " + std::to_string(group) + ", word " +
                       std::to_string(group + s.a));
          EXPECT_EQ(Syndrome(now), 0u);
          EXPECT_EQ(now & ~kCheckMask, was & ~kCheckMask)
              << "data positions and c13 keep their values";
          for (int32_t off : {s.a, s.b}) {
            if (!s.pair && off != s.a) continue;
            seen[group + off] = true;
            if (s.pair) {
              EXPECT_EQ(usMain[group + off], ExpandDoubleBits(Logical(usMain[group + off])));
            }
          }
        }
      }
    };
    if (c.driver.groupSize > 0) {
      check(c.driver, c.ic, (int64_t{c.blackAddr} - c.ic) / c.driver.groupSize);
    }
    if (c.row.groupSize > 0) {
      const int64_t groups =
          c.rowGroups >= 0 ? c.rowGroups : (int64_t{c.flex} - c.zq) / c.row.groupSize;
      check(c.row, c.zq, groups);
    }
    for (int32_t off : c.black) {
      const uint32_t w = c.blackAddr + off;
      seen[w] = true;
      EXPECT_EQ(usMain[w], (31u << 3) | (before[w] & 7u)) << "black word +" << off;
    }
    for (uint32_t w = 0; w < kMainWords; ++w) {
      if (!seen[w]) {
        ASSERT_EQ(usMain[w], before[w]) << "unprotected word " << w;
      }
    }
  }
}

const ProtectCase kProtectCases[] = {
    {"Chip12Mode7", 12, 0, 7, 0, 0, kSingle3, kEveryWord, -1, {8, 9, 10}},
    {"Chip17Mode22", 17, 0, 22, 0, 0, kSingle3, kEveryWord, -1, {8, 9, 10}},
    {"Chip8v9Mode10ExtLayout", 8, 9, 10, 0, 1, kSingle321, kEveryWord, -1, {8, 9, 10}},
    {"Chip6Mode6", 6, 1, 6, 0, 0, kPair73, kConsecutive, -1, {8, 9, 10, 11}},
    {"Chip10v8Mode11", 10, 8, 11, 0, 0, kPairs3, kConsecutive, -1, {8, 9, 10, 11}},
    {"Chip9Mode8", 9, 0, 8, 0, 0, kSingle3, kEveryWord, -1, {8, 9, 10, 11, 12}},
    {"Chip7Sclk1Mode7", 7, 0, 7, 1, 0, kPair73, kConsecutive, -1, {8, 9, 10, 11, 12}},
    {"Chip11Sclk1Mode25", 11, 0, 25, 1, 0, kPair73, kConsecutive, -1, {8, 9, 10, 11, 12}},
    {"Chip4v1Mode8", 4, 1, 8, 0, 0, kPair73, kPair73, -1, {1, 2, 3}},
    {"Chip10v2Mode10", 10, 2, 10, 0, 0, kPairs3, kPairs3, -1, {1, 2, 3}},
    // Chip 20: five pairs per line group from ZQ9737ADDR, FLEXOEADDR plays no part.
    {"Chip20Mode7RowMode2", 20, 0, 7, 0, 0, kPair73, kConsecutive, 15, {}, 10, 2},
    {"Chip20Mode8", 20, 0, 8, 0, 0, kPair73, kConsecutive, 10, {}, 16, 3},
    {"Chip20LineGroupsCapped", 20, 0, 8, 0, 0, kPair73, kConsecutive, 155, {}, 5000, 0},
    {"Chip20NoLines", 20, 0, 7, 0, 0, kPair73, kConsecutive, 0, {}, 0, 0},
    // A driver block of 13 words holds one group of 8; its words +8..+12 stay.
    {"ShortDriverBlock", 6, 1, 6, 0, 0, kPair73, kConsecutive, -1, {8, 9, 10, 11}, 0, 0, 126, 139},
    // Only the black words, or nothing at all.
    {"Chip9Mode10BlackOnly", 9, 0, 10, 0, 0, kNone, kNone, -1, {8, 9, 10, 11, 12}},
    {"Chip12Mode2BlackOnly", 12, 0, 2, 0, 0, kNone, kNone, -1, {8, 9, 10}},
    {"Chip20Mode10Nothing", 20, 0, 10},
    {"Chip20Mode2Nothing", 20, 0, 2},
    {"Chip4v3Nothing", 4, 3, 6},
    {"Chip7Sclk0Nothing", 7, 0, 6},
    {"Chip8v3Nothing", 8, 3, 6},
    {"Chip5Nothing", 5, 0, 6},
    {"Chip24Nothing", 24, 0, 6},
};

INSTANTIATE_TEST_SUITE_P(Chips, CheckBitsTest, ::testing::ValuesIn(kProtectCases),
                         [](const auto& info) { return std::string(info.param.name); });

class CheckBitsExampleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
    ICREGADDR = 126;
    BLACKADDR = 262;
    ZQ9737ADDR = 300;
    FLEXOEADDR = 343;
  }
};

TEST_F(CheckBitsExampleTest, SingleWordCodewords) {
  nchipID = 12;
  m_n9739Mode = 7;
  usMain[300] = 0x0001;  // c0 alone sets all four check bits
  usMain[301] = 0x1000;  // c12 alone sets c14 and c15
  usMain[302] = 0xE0C0;  // no data: the check bits clear, c13 stays
  usMain[303] = 0x0000;
  FillRegCheckBits6619();
  EXPECT_EQ(usMain[300], 0xC0C1);
  EXPECT_EQ(usMain[301], 0xD000);
  EXPECT_EQ(usMain[302], 0x2000);
  EXPECT_EQ(usMain[303], 0x0000);
}

TEST_F(CheckBitsExampleTest, PairWithOneBitOfAPairSetCountsAsOne) {
  nchipID = 6;
  m_nVersionID = 1;
  m_n9739Mode = 6;
  usMain[300] = 0x0002;  // logical c0 from a half-set pair
  usMain[301] = 0x0400;  // logical c13 (bit 5 of word B) from a half-set pair
  usMain[302] = 0x0400;  // logical c5 of the next pair
  FillRegCheckBits6619();
  EXPECT_EQ(usMain[300], 0xF003);  // c0 doubled, c6 and c7 in physical bits 12..15
  EXPECT_EQ(usMain[301], 0xFC00);  // c14 and c15; c13 rewritten doubled, in no check
  EXPECT_EQ(usMain[302], 0x3C00);  // c5 doubled and c6
  EXPECT_EQ(usMain[303], 0x3000);  // c14
}

TEST_F(CheckBitsExampleTest, BasesOutsideTheImageTouchNothing) {
  nchipID = 12;
  m_n9739Mode = 7;
  for (uint32_t w = 0; w < kMainWords; ++w) usMain[w] = static_cast<uint16_t>(w * 7919u);
  const std::vector<uint16_t> before(std::begin(usMain), std::end(usMain));
  // As signed 32-bit indices these would be small negatives that a +3 brings back inside.
  ICREGADDR = 0xFFFFFFF0u;
  BLACKADDR = 0xFFFFFFF8u;
  ZQ9737ADDR = 0xFFFFFFF0u;
  FLEXOEADDR = 0xFFFFFFFFu;
  FillRegCheckBits6619();
  EXPECT_TRUE(std::equal(before.begin(), before.end(), std::begin(usMain)));
}

TEST_F(CheckBitsExampleTest, RegionsRunningPastTheImageEndStopAtIt) {
  std::mt19937 rng(7);
  for (uint32_t w = 0; w < kMainWords; ++w) usMain[w] = static_cast<uint16_t>(rng());
  nchipID = 12;
  m_n9739Mode = 7;
  ZQ9737ADDR = kMainWords - 2;
  FLEXOEADDR = kMainWords + 50;
  FillRegCheckBits6619();
  EXPECT_EQ(Syndrome(usMain[kMainWords - 2]), 0u);
  EXPECT_EQ(Syndrome(usMain[kMainWords - 1]), 0u);

  nchipID = 20;
  m_n9739Mode = 8;
  m_nTotalLine = 0x7FFFFFFF;
  ZQ9737ADDR = kMainWords - 100;
  FillRegCheckBits6619();
  for (uint32_t w = kMainWords - 100; w < kMainWords; w += 2) {
    EXPECT_EQ(Syndrome(static_cast<uint16_t>(Logical(usMain[w]) | Logical(usMain[w + 1]) << 8)),
              0u);
  }
}

}  // namespace
}  // namespace lp
