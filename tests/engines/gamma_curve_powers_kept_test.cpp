// The kept sets of gamma curve powers: more starts than are kept, asked for in turn and again
// in other orders, each give the powers a fresh computation gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engines/helpers_9935.h"
#include "platform/math.h"

namespace lp {
namespace {

void ExpectFresh(int64_t start, double gamma) {
  const double* powers = GammaCurvePowers(start, gamma);
  EXPECT_EQ(powers[0], 0.0);
  const double span = static_cast<double>(start) + 255.0;
  for (int64_t i : {int64_t{1}, int64_t{17}, int64_t{128}, int64_t{254}, int64_t{255}}) {
    EXPECT_EQ(powers[i], platform::Pow(static_cast<double>(i + start) / span, gamma))
        << "start " << start << " gamma " << gamma << " entry " << i;
  }
}

struct AskOrder {
  std::string name;
  std::vector<int64_t> starts;
};

std::vector<int64_t> Range(int64_t from, int64_t to, int64_t step) {
  std::vector<int64_t> v;
  for (int64_t s = from; step > 0 ? s <= to : s >= to; s += step) v.push_back(s);
  return v;
}

std::vector<int64_t> Concat(std::vector<int64_t> a, const std::vector<int64_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class GammaCurvePowersKeptTest : public testing::TestWithParam<AskOrder> {};

TEST_P(GammaCurvePowersKeptTest, EveryAskGivesFreshPowers) {
  for (const double gamma : {2.2, 2.8}) {
    for (const int64_t start : GetParam().starts) ExpectFresh(start, gamma);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, GammaCurvePowersKeptTest,
    testing::Values(
        // More starts than are kept, then the first ones again (replaced by then).
        AskOrder{"FortyThenFirstAgain", Concat(Range(0, 39, 1), Range(0, 5, 1))},
        // A solve's walk up and its halving back, twice, as two setter calls ask.
        AskOrder{"TwoSolves", Concat(Concat(Range(3, 60, 3), {45, 42, 44, 43, 43}),
                                     Concat(Range(3, 60, 3), {45, 41, 44, 43, 43}))},
        // Down and up across the kept sets.
        AskOrder{"DownAndUp", Concat(Range(70, 0, -2), Range(0, 70, 2))}),
    [](const testing::TestParamInfo<AskOrder>& info) { return info.param.name; });

}  // namespace
}  // namespace lp
