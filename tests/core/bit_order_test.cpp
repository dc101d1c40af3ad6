// Bit inversion, bit reversal and the level map in bit-reversed order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/bit_order.h"

namespace lp {
namespace {

// Compares bit inversion, bit reversal and level-map building with hand-worked values, then with
// properties checked over whole ranges. The reversal tests tie the six-bit function to the general
// one, and the map tests use it to decide which levels belong. A small wrapper fills both output
// arrays with a marker before building, so entries that were not written show up.
TEST(FlipBits, InvertsTheRunOfBits) {
  // 10 is binary 1010, so inverting bits 1 and 2 gives 1100, which is 12; a zero or negative count
  // changes nothing. INT32_MAX is 67108863 x 32 + 31, so bits 0..30 flip 67108864 times and bit 31
  // once less.
  const struct {
    int32_t value, first, count, expected;
  } kCases[] = {
      {10, 1, 2, 12},
      {10, 1, 0, 10},
      {10, 1, -5, 10},
      {0, 31, 2, INT32_MIN + 1},      // positions wrap from 31 to 0
      {0, -1, 1, INT32_MIN},          // -1 mod 32 is 31
      {0x0F0F, 5, 32, ~0x0F0F},       // every bit once
      {0x0F0F, 5, 64, 0x0F0F},        // every bit twice
      {0x0F0F, 0, 33, ~0x0F0F ^ 1},   // bit 0 twice, the rest once
      {0, 0, INT32_MAX, INT32_MIN},   // bits 0..30 an even number of times, bit 31 odd
      {-1, INT32_MAX, 1, INT32_MAX},  // INT32_MAX mod 32 is 31
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FlipBits(c.value, c.first, c.count), c.expected)
        << c.value << " " << c.first << " " << c.count;
  }
}

TEST(ReverseBits, ReversesTheLowBits) {
  // Bit i moves to n-1-i, so 3 in four bits (0011) becomes 1100, which is 12.
  const struct {
    int32_t value, n, expected;
  } kCases[] = {
      {3, 4, 12},         {0x12345, 0, 0},    {0x12345, -3, 0},
      {0xFF, 4, 0xF},  // bits from n up are dropped
      {1, 32, INT32_MIN}, {INT32_MIN, 32, 1}, {1 << 8, 40, INT32_MIN},  // bit 8 lands on 31
      {0xFF, 40, 0},  // bits 0..7 land beyond bit 31
      {1, INT32_MAX, 0},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(ReverseBits(c.value, c.n), c.expected) << c.value << " " << c.n;
}

TEST(ReverseBits, ReversingTwiceGivesTheLowBitsBack) {
  // Stops at 31 because the mask below shifts 1u by n, and a shift by 32 is undefined.
  for (int32_t n = 1; n <= 31; ++n) {
    for (int32_t v : {0x5A5A5A5A, 0x12345678, 0x7FFFFFFF, 1}) {
      ASSERT_EQ(ReverseBits(ReverseBits(v, n), n), v & static_cast<int32_t>((1u << n) - 1)) << n;
    }
  }
}

TEST(ReverseBits6, ReversesSixBits) {
  EXPECT_EQ(ReverseBits6(1), 32);
  EXPECT_EQ(ReverseBits6(3), 48);
  EXPECT_EQ(ReverseBits6(0xC0), 0);  // bits 6 and 7 are ignored
  EXPECT_EQ(ReverseBits6(0xC1), 32);
  for (uint32_t v = 0; v < 64; ++v) {
    ASSERT_EQ(ReverseBits6(ReverseBits6(static_cast<uint8_t>(v))), v);
    ASSERT_EQ(ReverseBits6(static_cast<uint8_t>(v)), ReverseBits(static_cast<int32_t>(v), 6));
  }
}

// Lies above every level (0..63) and every rank (0..64), so a written entry can't pass for an
// untouched one.
constexpr uint8_t kUntouched = 0xEE;

struct LevelMap {
  std::vector<uint8_t> map = std::vector<uint8_t>(64, kUntouched);
  std::vector<uint8_t> rank = std::vector<uint8_t>(64, kUntouched);
  explicit LevelMap(int32_t n) { BuildLevelMap(map.data(), rank.data(), n); }
  // n must not exceed 64, as the range is not checked.
  std::vector<uint8_t> Kept(size_t n) const {
    return std::vector<uint8_t>(map.begin(), map.begin() + n);
  }
};

std::vector<uint8_t> Levels(uint32_t first, uint32_t step, uint32_t count) {
  std::vector<uint8_t> out;
  for (uint32_t i = 0; i < count; ++i) out.push_back(static_cast<uint8_t>(first + i * step));
  return out;
}

TEST(BuildLevelMap, KeepsTheFirstPositionsOfTheReversedOrder) {
  EXPECT_EQ(LevelMap(8).Kept(8), Levels(0, 8, 8));
  EXPECT_EQ(LevelMap(32).Kept(32), Levels(0, 2, 32));
  EXPECT_EQ(LevelMap(64).Kept(64), Levels(0, 1, 64));

  // Level 1 is the 33rd position of the reversed order.
  const LevelMap m33(33);
  EXPECT_EQ(m33.Kept(5), (std::vector<uint8_t>{0, 1, 2, 4, 6}));
  EXPECT_EQ(m33.map[32], 62);
  EXPECT_EQ(m33.map[33], kUntouched);
  // Level 3 is dropped, yet its rank is 3: the number of kept levels below it (0, 1, 2). Level 4
  // is kept at that same index.
  EXPECT_EQ(m33.rank[3], 3);
  EXPECT_EQ(m33.rank[4], 3);
  EXPECT_EQ(m33.rank[63], 33);
}

TEST(BuildLevelMap, NoLevelKept) {
  for (int32_t n : {0, -1, INT32_MIN}) {
    const LevelMap m(n);
    EXPECT_EQ(m.map, std::vector<uint8_t>(64, kUntouched)) << n;
    EXPECT_EQ(m.rank, std::vector<uint8_t>(64, 0)) << n;
  }
  EXPECT_EQ(LevelMap(INT32_MAX).Kept(64), Levels(0, 1, 64));
}

TEST(BuildLevelMap, RankIsThePositionInTheMap) {
  for (int32_t n = 0; n <= 64; ++n) {
    const LevelMap m(n);
    const std::vector<uint8_t> kept = m.Kept(static_cast<size_t>(n));
    ASSERT_TRUE(std::is_sorted(kept.begin(), kept.end())) << n;
    ASSERT_TRUE(std::all_of(m.map.begin() + n, m.map.end(), [](uint8_t x) {
      return x == kUntouched;
    })) << n;
    // Ranks matching k make the n kept levels distinct, and exactly n six-bit values reverse to
    // below n, so together these checks pin the whole set.
    for (int32_t k = 0; k < n; ++k) {
      ASSERT_LT(ReverseBits6(kept[k]), n) << n;
      ASSERT_EQ(m.rank[kept[k]], k) << n;
    }
  }
}

TEST(BuildLevelMap, NullArraysAreLeftAlone) {
  std::vector<uint8_t> rank(64, kUntouched);
  BuildLevelMap(nullptr, rank.data(), 8);
  EXPECT_EQ(rank, std::vector<uint8_t>(64, kUntouched));
  BuildLevelMap(rank.data(), nullptr, 8);
  EXPECT_EQ(rank, std::vector<uint8_t>(64, kUntouched));
}

}  // namespace
}  // namespace lp
