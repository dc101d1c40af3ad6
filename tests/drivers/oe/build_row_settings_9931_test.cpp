// The 9931 row settings: the chip and row-type gate, the odd-pad tables with the OE level sum,
// the even-pad tables, and the "9931set.txt" override of the options and rows 0..63.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "drivers/oe/build_row_settings_9931.h"
#include "params/timing.h"
#include "support/sandbox.h"

namespace lp {
namespace {

// Each test starts from chip 20, row type 9, 8 groups and an odd pad value, then changes only what
// it needs before calling BuildRowSettings9931().
class RowSettings9931Test : public test::SandboxTest {
 protected:
  void SetUp() override {
    m_strAppFolder = sandbox_.Dir().string() + "/";
    bLoad = 1;
    nchipID = 20;
    m_n9739Mode = 9;
    m_nRefreshRateNum = 1;
    m_nDefaultIndex = 0;
    m_RefreshRateList[0].Mode9931.nSlots = 8;
    // The two levels differ from zero so that their sum, 5 + 2 = 7, is visible in bits 3..15 of
    // the option words.
    m_nOEHiLevel = 5;
    m_nOELoLevel = 2;
    SetMainWord(1003, 1);  // first pad value odd
  }
  // Each row takes eight words from 1024 on, so row 127, k 7 is word 2047. Bits lo..hi are
  // inclusive: 1, 2 gives the mask 3.
  static uint16_t RowBits(int64_t row, int64_t k, int lo, int hi) {
    return static_cast<uint16_t>((MainWord(1024 + 8 * row + k) >> lo) &
                                 ((1u << (hi - lo + 1)) - 1));
  }
  static uint16_t OptBits(int64_t k, int lo, int hi) {
    return static_cast<uint16_t>((MainWord(509 + k) >> lo) & ((1u << (hi - lo + 1)) - 1));
  }
};

TEST_F(RowSettings9931Test, OtherChipsAndRowTypesChangeNothingAndOpenNoFile) {
  // With an override file present, an unchanged image shows that no step ran.
  sandbox_.WriteFile("9931set.txt", "3 3 3 3 3 3 3 3\n3 3 3 3 3 3 3 3\n");
  struct Case {
    uint32_t chip;
    uint32_t type;
  };
  // Types 9 and 3 do take effect on chip 20 in the tests below, so the last two cases isolate the
  // chip check.
  for (const Case c : {Case{20, 6}, Case{20, 7}, Case{20, 8}, Case{20, 21}, Case{20, 22},
                       Case{20, 24}, Case{20, 25}, Case{17, 9}, Case{6, 3}}) {
    nchipID = c.chip;
    m_n9739Mode = c.type;
    BuildRowSettings9931();
    // The range spans the option words 509..516 and all 128 rows; word 1003 is skipped because
    // SetUp stores the pad value there.
    for (int64_t w = 500; w < 2048; ++w) {
      if (w == 1003) continue;
      ASSERT_EQ(MainWord(w), 0) << c.chip << "/" << c.type << " word " << w;
    }
  }
}

TEST_F(RowSettings9931Test, OddPadType9With8GroupsWritesTheLevelSum) {
  BuildRowSettings9931();
  for (int64_t k = 0; k <= 4; ++k) EXPECT_EQ(OptBits(k, 3, 15), 7) << k;
  for (int64_t k = 5; k < 8; ++k) EXPECT_EQ(OptBits(k, 3, 15), 0) << k;
  EXPECT_EQ(OptBits(5, 1, 2), 3);
  // Without an override file, rows on both sides of the 63/64 boundary must match.
  for (int64_t row : {0, 64, 127}) {
    EXPECT_EQ(RowBits(row, 0, 1, 2), 0) << row;
    EXPECT_EQ(RowBits(row, 2, 1, 2), 3) << row;
  }
}

TEST_F(RowSettings9931Test, OddPadType17WithAnUnlistedCountKeepsTheDefaults) {
  m_n9739Mode = 17;
  for (int32_t groups : {27, 28}) {
    m_RefreshRateList[0].Mode9931.nSlots = groups;
    BuildRowSettings9931();
    const uint16_t a[8] = {3, 1, 3, 2, 2, 0, 0, 1};
    const uint16_t b[8] = {0, 0, 3, 3, 3, 1, 1, 1};
    for (int64_t k = 0; k < 8; ++k) {
      // Comparing the whole word also proves that no level sum is added here: a[0] = 3 must give
      // exactly 6.
      EXPECT_EQ(MainWord(509 + k), a[k] << 1) << k;
      EXPECT_EQ(RowBits(100, k, 1, 2), b[k]) << k;
    }
  }
}

TEST_F(RowSettings9931Test, EvenPadType3WritesBit1OverTheDefaults) {
  SetMainWord(1003, 0);
  m_n9739Mode = 3;
  BuildRowSettings9931();
  // Only k = 0 differs from the default, going from 0 to 1; entries 2..4 stay 3 because their
  // upper bit is kept.
  const uint16_t expected[8] = {1, 0, 3, 3, 3, 1, 1, 1};  // C in bit 1 over default B
  for (int64_t k = 0; k < 8; ++k) EXPECT_EQ(RowBits(5, k, 1, 2), expected[k]) << k;
  for (int64_t k : {0, 1, 6, 7}) EXPECT_EQ(OptBits(k, 1, 1), 1) << k;
  EXPECT_EQ(OptBits(2, 2, 2), 0);  // type 3 writes no E
}

TEST_F(RowSettings9931Test, EvenPadType19) {
  SetMainWord(1003, 0);
  m_n9739Mode = 19;
  BuildRowSettings9931();
  const uint16_t e[8] = {1, 1, 1, 1, 0, 0, 0, 0};
  for (int64_t k = 0; k < 8; ++k) EXPECT_EQ(OptBits(k, 2, 2), e[k]) << k;
  EXPECT_EQ(OptBits(6, 1, 1), 0);  // word 515
  EXPECT_EQ(RowBits(0, 1, 1, 2), 3);
}

TEST_F(RowSettings9931Test, OverrideReachesRows0To63OnlyAndIsMasked) {
  // The first line feeds the eight option words, the second the eight words of each row. 7 is cut
  // to 7 & 3 = 3, so option word 0 ends as (7 << 3) | (3 << 1) = 62.
  sandbox_.WriteFile("9931set.txt", "7 0 0 0 0 0 0 0\n2 2 2 2 2 2 2 2\n");
  BuildRowSettings9931();
  EXPECT_EQ(OptBits(0, 1, 2), 3);
  EXPECT_EQ(OptBits(0, 3, 15), 7);  // the level sum survives a value above 3
  EXPECT_EQ(RowBits(0, 0, 1, 2), 2);
  EXPECT_EQ(RowBits(63, 7, 1, 2), 2);
  EXPECT_EQ(RowBits(64, 0, 1, 2), 0);
  EXPECT_EQ(RowBits(64, 2, 1, 2), 3);
}

TEST_F(RowSettings9931Test, ShortOverrideLeavesTheRest) {
  // Two values reach only options 0 and 1; option 2 and the rows keep what the tables wrote.
  sandbox_.WriteFile("9931set.txt", "0 0\n");
  BuildRowSettings9931();
  EXPECT_EQ(OptBits(0, 1, 2), 0);
  EXPECT_EQ(OptBits(1, 1, 2), 0);
  EXPECT_EQ(OptBits(2, 1, 2), 1);  // table value for type 9, 8 groups
  EXPECT_EQ(RowBits(0, 2, 1, 2), 3);
}

}  // namespace
}  // namespace lp
