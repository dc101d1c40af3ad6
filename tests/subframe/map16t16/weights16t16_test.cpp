// 16-to-16 tables from bit weights: the greedy and least-error searches, the three tables
// and the code they give back for every level.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "subframe/map16t16/weights16t16.h"

namespace lp {
namespace {

using Weights = std::array<double, 16>;  // index 0: bit 15

Weights Binary() {
  Weights w{};
  for (int32_t i = 0; i < 16; ++i) w[i] = std::ldexp(1.0, 15 - i);
  return w;
}

struct Tables {
  std::array<uint32_t, 128> coarse;
  std::array<uint16_t, 256> middle;
  std::array<uint8_t, 512> fine;
};

Tables Build(const Weights& w) {
  Tables t;
  t.coarse.fill(0xDEAD);
  t.middle.fill(0xBEEF);
  t.fine.fill(0xAB);
  EXPECT_EQ(Build16t16FromWeights(w.data(), 65535, t.coarse.data(), t.middle.data(), t.fine.data()),
            0);
  return t;
}

// The code of level x as the card reads the three tables.
uint32_t ReadBack(const Tables& t, uint32_t x) {
  const uint32_t c = t.coarse[x / 512];
  const uint32_t r1 = std::min<uint32_t>((c & 0x3FFF) + x % 512, 16383);
  const uint32_t m = t.middle[r1 / 64];
  const uint32_t r2 = std::min<uint32_t>((m & 0x1FF) + r1 % 64, 511);
  return ((c >> 1) & 0xE000) + ((m >> 1) & 0x1F00) + t.fine[r2];
}

TEST(GreedyCodeRange, SetsEachUsableBitThatStillFits) {
  Weights w = Binary();
  w[1] = 0.0;  // bit 14 unusable
  double rest = -1.0;
  EXPECT_EQ(GreedyCodeRange(w.data(), 60000.0, 0, 3, &rest), 0xA000u);  // 32768 + 8192
  EXPECT_EQ(rest, 60000.0 - 32768.0 - 8192.0);
  EXPECT_EQ(GreedyCodeRange(w.data(), 100.5, 8, 16, &rest), 100u);
  EXPECT_EQ(rest, 0.5);
  EXPECT_EQ(GreedyCodeRange(w.data(), 7.0, 5, 5, &rest), 0u);  // empty range
  EXPECT_EQ(rest, 7.0);
  // A range past the weights stays inside them.
  EXPECT_EQ(GreedyCodeRange(Binary().data(), 65535.0, -4, 40, nullptr), 0xFFFFu);
}

TEST(LeastErrorCode, ChoosesTheClosestCodeAndTheSmallerOnATie) {
  Weights w = Binary();
  w[14] = 2.0;  // index 14 (bit 1) weighs 2, index 15 (bit 0) 1
  double error = -1.0;
  EXPECT_EQ(LeastErrorCode(w.data(), 1.5, 14, 16, &error), 1);  // 0.5 and -0.5: code 1
  EXPECT_EQ(error, 0.5);
  EXPECT_EQ(LeastErrorCode(w.data(), 2.9, 14, 16, &error), 3);
  EXPECT_NEAR(error, -0.1, 1e-12);
  // Bit b of the code stands for index to - 1 - b.
  EXPECT_EQ(LeastErrorCode(Binary().data(), 200.2, 8, 16, &error), 200);
  EXPECT_NEAR(error, 0.2, 1e-12);
  EXPECT_EQ(LeastErrorCode(Binary().data(), 5.0, 9, 9, &error), 0);
  EXPECT_EQ(error, 0.0);
}

TEST(LeastErrorCode, UnweightedLowBitsAreNeverOffered) {
  Weights w = Binary();
  w[15] = 0.0;
  w[14] = -1.0;
  double error = 0.0;
  EXPECT_EQ(LeastErrorCode(w.data(), 7.0, 8, 16, &error), 8);  // 4 + 3 not offered: 8
  EXPECT_EQ(error, -1.0);
  EXPECT_EQ(LeastErrorCode(w.data(), 7.0, 14, 16, &error), 0);  // no code left
  EXPECT_EQ(error, 9999999.9);
  for (int32_t v = 0; v < 256; ++v) EXPECT_EQ(LeastErrorCode(w.data(), v, 8, 16, nullptr) % 4, 0);
}

// The search over sorted sums against a scan of every code: weights with equal sums (the
// smaller code must win), a zero and a negative middle weight, an infinite weight (a code
// scan), and values that rise, fall and repeat.
TEST(LeastErrorSearch, AgreesWithAScanOfEveryCode) {
  Weights dup = Binary();
  dup[12] = dup[13] = 4.0;  // bits 3 and 2 weigh the same
  Weights gaps = Binary();
  gaps[10] = 0.0;
  gaps[11] = -3.0;
  Weights inf = Binary();
  inf[9] = INFINITY;
  const Weights sets[] = {Binary(), dup, gaps, inf};
  auto scan = [](const Weights& w, double value, double* error) {
    int32_t bestCode = 0;
    double best = 9999999.9;
    for (uint32_t c = 0; c < 256; ++c) {
      double sum = 0.0;
      for (uint32_t b = 0; b < 8; ++b) {
        if ((c >> b) & 1u) sum += w[15 - b];
      }
      if (std::fabs(value - sum) < std::fabs(best)) {
        best = value - sum;
        bestCode = static_cast<int32_t>(c);
      }
    }
    *error = best;
    return bestCode;
  };
  std::vector<double> values;
  for (int32_t i = -8; i < 300; ++i) values.push_back(i * 0.75);
  for (int32_t i = 300; i > -8; --i) values.push_back(i * 1.25);
  values.insert(values.end(), {5.0, 5.0, 100.5, 2.0, -0.0, NAN, INFINITY});
  for (const Weights& w : sets) {
    LeastErrorSearch search(w.data(), 8, 16);
    for (double v : values) {
      double expected = 0.0;
      double error = 0.0;
      const int32_t code = scan(w, v, &expected);
      ASSERT_EQ(search.Find(v, &error), code) << v;
      ASSERT_EQ(std::signbit(error), std::signbit(expected)) << v;
      ASSERT_EQ(error, expected) << v;
    }
  }
}

TEST(Build16t16FromWeights, BinaryWeightsReadBackAsTheLevelOrTheNext) {
  const Tables t = Build(Binary());
  EXPECT_EQ(t.coarse[0], 0u);
  EXPECT_EQ(t.middle[0], 0u);
  EXPECT_EQ(t.fine[0], 0u);
  EXPECT_EQ(t.coarse[1], 512u);
  EXPECT_EQ(t.coarse[127], 0xE000u * 2 + 7681);
  // The middle search starts from the whole level: its remainder is capped at 511.
  EXPECT_EQ(t.middle[255], 0x1F00u * 2 + 511);
  for (uint32_t x = 0; x < 65536; ++x) {
    const uint32_t code = ReadBack(t, x);
    ASSERT_TRUE(code == x || code == x + 1) << "level " << x << " code " << code;
  }
}

// The greedy parts skip a bit without a positive weight; the fine search never prefers a bit
// that adds nothing (a zero or NaN weight), since the smaller code wins a tie.
TEST(Build16t16FromWeights, AnUnweightedBitIsNeverSet) {
  struct Case {
    const char* name;
    double coarseBit;  // weight of bit 13
    double fineBit;    // weight of bit 5
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {{"zero", 0.0, 0.0}, {"negative", -3.0, 0.0}, {"nan", nan, nan}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Weights w = Binary();
    w[2] = c.coarseBit;
    w[10] = c.fineBit;
    const Tables t = Build(w);
    for (uint32_t x = 0; x < 65536; x += 7) ASSERT_EQ(ReadBack(t, x) & 0x2020u, 0u) << x;
  }
}

TEST(Build16t16FromWeights, WithoutAPositiveWeightTheTablesAreZero) {
  Weights none{};
  none[3] = -1.0;
  none[7] = std::numeric_limits<double>::quiet_NaN();
  const Tables t = Build(none);
  for (uint32_t v : t.coarse) ASSERT_EQ(v, 0u);
  for (uint16_t v : t.middle) ASSERT_EQ(v, 0u);
  for (uint8_t v : t.fine) ASSERT_EQ(v, 0u);
  // Infinite weights still give defined tables.
  Weights inf = Binary();
  inf[0] = std::numeric_limits<double>::infinity();
  inf[9] = std::numeric_limits<double>::infinity();
  const Tables ti = Build(inf);
  EXPECT_EQ(ti.fine[0], 0u);
}

}  // namespace
}  // namespace lp
