// The Quom mode: which chips and IP versions take it, its range, its mirror bit in word 998,
// and the reader.
#include <gtest/gtest.h>

#include <string>

#include "api/timing/quom_mode.h"
#include "api/timing/state.h"
#include "core/image.h"
#include "core/state.h"
#include "ledparam.h"

namespace lp {
namespace {

constexpr uint16_t kBit14 = 1u << 14;

struct QuomCase {
  const char* name;
  uint32_t chip, ipVersion;
  int32_t mode;
  uint32_t status, stored;  // m_nQuomMode afterwards (initial 1)
  bool bitSet;              // word 998 bit 14 afterwards (set before the call)
};

class QuomModeTest : public ::testing::TestWithParam<QuomCase> {};

TEST_P(QuomModeTest, StoresWhereTheChipAndVersionTakeIt) {
  const QuomCase& c = GetParam();
  nchipID = c.chip;
  m_nIPVersion = c.ipVersion;
  SetMainWord(998, kBit14 | 0x00FF);
  EXPECT_EQ(SetQuomMode(c.mode), c.status);
  EXPECT_EQ(m_nQuomMode, c.stored);
  EXPECT_EQ((MainWord(998) & kBit14) != 0, c.bitSet);
  EXPECT_EQ(MainWord(998) & 0xBFFF, 0x00FF);
}

INSTANTIATE_TEST_SUITE_P(
    Chips, QuomModeTest,
    ::testing::Values(QuomCase{"Chip4ZeroRefusedAt213", 4, 213, 0, 0, 1, true},
                      QuomCase{"Chip4ZeroAt150", 4, 150, 0, 0, 0, false},
                      QuomCase{"Chip4ZeroAt0", 4, 0, 0, 0, 0, false},
                      QuomCase{"Chip6ZeroAt144", 6, 144, 0, 0, 0, false},
                      QuomCase{"Chip10ZeroAt208", 10, 208, 0, 0, 1, true},
                      QuomCase{"Chip5TwoAt150", 5, 150, 2, 6, 1, true},
                      QuomCase{"Chip5TwoAt213", 5, 213, 2, 6, 1, true},
                      QuomCase{"Chip5Negative", 5, 213, -1, 6, 1, true},
                      QuomCase{"Chip7Ignored", 7, 150, 0, 0, 1, true},
                      QuomCase{"Chip20Ignored", 20, 150, 0, 0, 1, true},
                      QuomCase{"Chip24Ignored", 24, 0, 0, 0, 1, true},
                      QuomCase{"WordChipIgnored", 0, 0, 0, 0, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuomModeFlagTest, ModeOneWritesTheBitAndWorksUnloaded) {
  ASSERT_EQ(bLoad, 0);
  nchipID = 10;
  m_nQuomMode = 0;
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetQuomMode(1), LP_OK);
  EXPECT_EQ(m_nQuomMode, 1u);
  EXPECT_EQ(MainWord(998), kBit14);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

TEST(QuomModeFlagTest, TheDecodersRewriteOfTheSameModeKeepsTheFlag) {
  nchipID = 6;
  m_nIPVersion = 150;
  bUnchangedSinceLoad = 1;
  SetMainWord(998, 0);  // the mirror disagrees with m_nQuomMode 1
  EXPECT_EQ(SetQuomModeInternal(static_cast<int32_t>(m_nQuomMode)), LP_OK);
  EXPECT_EQ(MainWord(998), kBit14);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST(QuomModeFlagTest, TheHostsRewriteOfTheSameModeCountsAsAChange) {
  nchipID = 6;
  bUnchangedSinceLoad = 1;
  SetMainWord(998, 0);
  EXPECT_EQ(SetQuomMode(1), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetQuomMode(1), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

struct GetQuomCase {
  const char* name;
  uint32_t chip;
  uint32_t out;     // written value, or the sentinel when nothing is written
  uint32_t stored;  // m_nQuomMode afterwards (initial 1)
};

class GetQuomModeTest : public ::testing::TestWithParam<GetQuomCase> {};

TEST_P(GetQuomModeTest, ReloadsFromTheImageForTheRegisterChips) {
  const GetQuomCase& c = GetParam();
  nchipID = c.chip;
  SetMainWord(998, static_cast<uint16_t>(~kBit14));
  uint32_t out = 77;
  EXPECT_EQ(GetQuomMode(&out), LP_OK);
  EXPECT_EQ(out, c.out);
  EXPECT_EQ(m_nQuomMode, c.stored);
  EXPECT_EQ(GetQuomMode(nullptr), LP_OUT_OF_RANGE);
}

INSTANTIATE_TEST_SUITE_P(Chips, GetQuomModeTest,
                         ::testing::Values(GetQuomCase{"Chip4", 4, 0, 0},
                                           GetQuomCase{"Chip12", 12, 0, 0},
                                           GetQuomCase{"Chip20", 20, 0, 0},
                                           GetQuomCase{"Chip24", 24, 0, 1},
                                           GetQuomCase{"Chip36", 36, 0, 1},
                                           GetQuomCase{"WordChip", 2, 77, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lp
