// The classic 9935 gamma tables: the scaled frame total and the field, pair and level words.
#include <gtest/gtest.h>

#include <array>
#include <numeric>

#include "engines/gamma_tables_9935.h"

namespace lp {
namespace {

TEST(ScaleFrameTotal9935, HalvesTheTotalIntoSixteenBits) {
  const struct {
    uint32_t width;
    uint32_t startSrc, stepSrc;
    uint32_t total, start, step, shift;
  } cases[] = {
      {200196, 7, 9, 50000, 1, 2, 2},  // scaled 200000: two halvings
      {1000, 5, 0, 999, 5, 1, 0},      // no halving; a source of 0 gives 1
      {65601, 3, 3, 32768, 1, 1, 1},   // scaled 65536: one halving
  };
  for (const auto& c : cases) {
    const uint32_t table[1] = {c.width};
    uint32_t total = 0, start = 0, step = 0, shift = 99;
    ScaleFrameTotal9935(table, 1, 1, c.startSrc, c.stepSrc, &total, &start, &step, &shift);
    EXPECT_EQ(total, c.total) << c.width;
    EXPECT_EQ(start, c.start) << c.width;
    EXPECT_EQ(step, c.step) << c.width;
    EXPECT_EQ(shift, c.shift) << c.width;
  }
  ScaleFrameTotal9935(nullptr, 1, 1, 1, 1, nullptr, nullptr, nullptr, nullptr);  // null outputs
}

class GammaTables9935Test : public ::testing::Test {
 protected:
  // Two sub-frames of three entries; column sums 6, 20, 40; scaled total 65, no shift.
  std::array<uint32_t, 4096> oe{2, 10, 20, 4, 10, 20};
  std::array<uint32_t, 64> r0{};
  std::array<uint32_t, 1024> field{}, seg{};
  std::array<int32_t, 1024> level{};
  std::array<uint8_t, 64> order{}, rank{};
  uint32_t gmax = 0, start = 0, step = 0, rshift = 9;

  void SetUp() override {
    r0.fill(4);
    r0[0] = 2;
    for (uint8_t i = 0; i < 64; ++i) order[i] = i;
  }
  void Build(uint32_t stepSrc = 3) {
    BuildGammaTables9935(oe.data(), 3, 2, r0.data(), 11, stepSrc, field.data(), seg.data(),
                         level.data(), order.data(), rank.data(), &gmax, &start, &step, &rshift);
  }
};

TEST_F(GammaTables9935Test, HeadAndFieldWords) {
  Build();
  EXPECT_EQ(gmax, 65u);
  EXPECT_EQ(start, 11u);
  EXPECT_EQ(step, 3u);
  EXPECT_EQ(rshift, 0u);
  EXPECT_EQ(order[0], 0);
  EXPECT_EQ(order[1], 32);  // the level map of two sub-frames
  EXPECT_EQ(order[2], 2);   // past the kept levels: untouched
  // i << 6 walks the column sums: group c + 3 and the rest; group 0 pairs the step source.
  EXPECT_EQ(field[0], 0u);
  EXPECT_EQ(seg[0], 3u * 257u);
  EXPECT_EQ(field[1], (5u << 12) + 38u);  // 64 - 6 - 20
  EXPECT_EQ(seg[1], 20u | 20u << 8);      // entry 2 and, past the last, entry 2 again
  EXPECT_EQ(field[2], (6u << 12) + 62u);  // 128 - 66: beyond every column
}

TEST_F(GammaTables9935Test, PairWordsTakeSubFrameZero) {
  oe = {2, 10, 20, 30, 4, 10, 20, 30};  // four entries, column sums 6, 20, 40, 60
  BuildGammaTables9935(oe.data(), 4, 2, r0.data(), 11, 3, field.data(), seg.data(), level.data(),
                       order.data(), rank.data(), &gmax, &start, &step, &rshift);
  EXPECT_EQ(field[1] >> 12, 5u);      // 58 - 20 = 38 < 40: entry 2
  EXPECT_EQ(seg[1], 20u | 30u << 8);  // entries 2 and 3
  EXPECT_EQ(field[2] >> 12, 7u);      // 128 - 126 = 2: past the last entry
  EXPECT_EQ(seg[2], 30u | 30u << 8);  // both bytes from the last entry
}

TEST_F(GammaTables9935Test, LevelWords) {
  Build();
  const struct {
    int32_t i;
    int32_t word;
  } cases[] = {
      {0, 0},   // R0 entry of sub-frame 0
      {1, 64},  // (1 << 6) + order[0]
      {2, 32},  // sub-frame 1
      {5, (3 << 6) + 32},
      {6, 256},         // past the R0 total of 6: 0 x 3 / 10
      {100, 256 + 28},  // 94 x 3 / 10
      {255, 256 + 63},  // 249 x 3 / 10 = 74, held at the last row address
  };
  for (const auto& c : cases) EXPECT_EQ(level[static_cast<size_t>(c.i)], c.word) << c.i;
  // An entry 1 of width 0 counts as 1.
  oe[1] = 0;
  Build();
  EXPECT_EQ(level[7], 256 + 3);
}

TEST_F(GammaTables9935Test, ShiftScalesTheFieldWalk) {
  // Column sums 60000, 100000, 200000: total 360000 x 1023 / 1024 = 359648, shift 3.
  oe = {30000, 50000, 100000, 30000, 50000, 100000};
  Build();
  EXPECT_EQ(rshift, 3u);
  EXPECT_EQ(gmax, 359648u >> 3);
  // i = 500: x = 500 << 9 = 256000 -> 196000 -> 96000, in entry 2, scaled back by the shift.
  EXPECT_EQ(field[500], (5u << 12) + ((96000u >> 3) & 4095u));
  EXPECT_EQ(step, 1u);  // 3 >> 3, at least 1
}

}  // namespace
}  // namespace lp
