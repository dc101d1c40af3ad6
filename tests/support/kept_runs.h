// Checks a cache of kept results from outside: a list of inputs, each differing from the first
// in one input, is run fresh (after other runs that leave nothing of it kept) and then one after
// another; every run must give its fresh result, and every variant must differ from the first.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace lp::test {

// The base inputs first, then one variant per changed input (Inputs has a name).
template <typename Inputs, typename Base>
class InputVariants {
 public:
  explicit InputVariants(Base base) : base_(base), runs_{base()} {}

  template <typename Change>
  void Vary(const char* name, Change change) {
    Inputs in = base_();
    in.name = name;
    change(in);
    runs_.push_back(in);
  }

  const std::vector<Inputs>& Runs() const { return runs_; }

 private:
  Base base_;
  std::vector<Inputs> runs_;
};

template <typename Base>
InputVariants(Base) -> InputVariants<decltype(std::declval<Base>()()), Base>;

// run(inputs) gives the outputs (with ==); others() runs more other inputs than are kept.
template <typename Inputs, typename Run, typename Others>
void ExpectEachRunGivesItsFreshResult(const std::vector<Inputs>& runs, Run run, Others others) {
  std::vector<decltype(run(runs[0]))> fresh;
  for (const Inputs& in : runs) {
    others();
    fresh.push_back(run(in));
  }
  for (size_t i = 1; i < runs.size(); ++i) {
    SCOPED_TRACE(testing::Message() << runs[i].name << " " << i);
    EXPECT_FALSE(fresh[i] == fresh[0]) << "the input must change the result";
    // After the first run, after itself, and before the first run again.
    run(runs[0]);
    EXPECT_TRUE(run(runs[i]) == fresh[i]);
    EXPECT_TRUE(run(runs[i]) == fresh[i]);
    EXPECT_TRUE(run(runs[0]) == fresh[0]);
  }
}

}  // namespace lp::test
