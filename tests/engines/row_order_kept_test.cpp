// The kept row orders: orders of other sub-frame counts asked for in between leave each count's
// order what its first build gave, and the entries from n on stay the caller's.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engines/helpers_9935.h"

namespace lp {
namespace {

struct CountSequence {
  std::string name;
  std::vector<int32_t> counts;
};

class RowOrderKeptTest : public testing::TestWithParam<CountSequence> {};

TEST_P(RowOrderKeptTest, EachCountGivesItsFirstOrder) {
  std::map<int32_t, std::array<uint8_t, 128>> first;
  for (const int32_t n : GetParam().counts) {
    std::array<uint8_t, 64> raw{};
    std::array<uint8_t, 64> order{};
    order.fill(0xEE);  // the caller's entries from n on
    BuildRowOrder9935(raw.data(), order.data(), n);
    const int32_t kept = std::clamp(n, 0, 64);
    for (int32_t i = kept; i < 64; ++i) EXPECT_EQ(order[i], 0xEE) << "n " << n << " entry " << i;
    std::array<uint8_t, 128> both{};
    std::copy(raw.begin(), raw.end(), both.begin());
    std::copy(order.begin(), order.end(), both.begin() + 64);
    const auto [at, inserted] = first.emplace(n, both);
    if (!inserted) {
      EXPECT_EQ(at->second, both) << "n " << n;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, RowOrderKeptTest,
    testing::Values(CountSequence{"FullThenFewThenFull", {64, 5, 64, 5}},
                    CountSequence{"EveryCountTwice",
                                  {1, 2, 3, 31, 32, 33, 63, 64, 1, 2, 3, 31, 32, 33, 63, 64}},
                    CountSequence{"OutOfRange", {-3, 70, 0, 64, -3, 70}}),
    [](const testing::TestParamInfo<CountSequence>& info) { return info.param.name; });

TEST(RowOrderKept, FullCountIsTheBitReversal) {
  // With all 64 rows nothing lies past them: each row's rank is its own reversal.
  std::array<uint8_t, 64> raw{};
  std::array<uint8_t, 64> order{};
  BuildRowOrder9935(raw.data(), order.data(), 5);
  BuildRowOrder9935(raw.data(), order.data(), 64);
  for (int32_t i = 0; i < 64; ++i) {
    uint8_t rev = 0;
    for (int32_t b = 0; b < 6; ++b) rev = static_cast<uint8_t>(rev | (((i >> b) & 1) << (5 - b)));
    EXPECT_EQ(raw[i], rev) << i;
    EXPECT_EQ(order[i], rev) << i;
  }
}

}  // namespace
}  // namespace lp
