// One blanking solve for a run of steps: inside the scope calcBlack waits, and the outermost
// scope's end solves once, leaving what the steps' own solves would have left.
#include "timingplan/blanking_solver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/timing_state.h"
#include "support/built_in_image.h"
#include "support/sandbox.h"

namespace lp {
namespace {

class OneBlankingSolveTest : public test::SandboxTest {
 protected:
  void SetUp() override {
    image_ = test::BuiltInImage(7);
    ASSERT_FALSE(image_.empty());
  }
  void Load() {
    ASSERT_EQ(iniDLL6619(7), 0u);
    ASSERT_EQ(test::LoadBytes(image_), 0u);
  }
  std::vector<uint8_t> image_;
};

TEST_F(OneBlankingSolveTest, SolvesOnceAtTheEndOfTheOutermostScope) {
  Load();
  ASSERT_EQ(SetColBankingTime(24), 0u);
  ASSERT_EQ(SetRowDownTime(30), 0u);
  const double solved = m_dDeltaK;
  const std::vector<uint8_t> expected = test::HandBack(image_.size());

  Load();
  const double loaded = m_dDeltaK;
  ASSERT_NE(loaded, solved) << "the steps must move the solve";
  {
    const OneBlankingSolve outer;
    {
      const OneBlankingSolve inner;
      ASSERT_EQ(SetColBankingTime(24), 0u);
      EXPECT_EQ(calcBlack(), 0u);
    }
    EXPECT_EQ(m_dDeltaK, loaded) << "the inner scope's end solved";
    ASSERT_EQ(SetRowDownTime(30), 0u);
    EXPECT_EQ(m_dDeltaK, loaded);
  }
  EXPECT_EQ(m_dDeltaK, solved);
  EXPECT_EQ(test::HandBack(image_.size()), expected);

  // No solve asked for: the scope's end solves nothing.
  const double kept = m_dDeltaK = solved + 1.0;
  { const OneBlankingSolve none; }
  EXPECT_EQ(m_dDeltaK, kept);
}

}  // namespace
}  // namespace lp
