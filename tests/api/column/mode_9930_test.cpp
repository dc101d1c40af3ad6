// The 9930 mode: what chip id 6 writes, what chips 4 and 6 read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "api/column/mode_9930.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "params/column.h"
#include "params/timing.h"

namespace lp {
namespace {

// Sets the mode on chip 6 and reads the separate places it lands in: m_n9930Mode, bits 4..5 of
// word 981, word 19, a bit in the block at BLACKADDR and driver words chosen by the row type.
// Field extracts a bit range for these checks. Word 981 and the global hold the mode as given, and
// the getter relies on that word. Set9930Mode also maintains bUnchangedSinceLoad, which
// Set9930ModeInternal leaves alone.
uint16_t Field(int32_t word, int32_t lo, int32_t hi) {
  uint16_t v = 0;
  GetRegField(word, lo, hi, &v, 0, 0);
  return v;
}

struct RowTypeCase {
  const char* name;
  uint32_t rowType;
  std::vector<int32_t> written;  // driver-block offsets from ICREGADDR that take the mode
};

class Set9930ModeTest : public ::testing::TestWithParam<RowTypeCase> {};

TEST_P(Set9930ModeTest, Mode3IsWrittenAs1OutsideTheTailWord) {
  const RowTypeCase& c = GetParam();
  nchipID = 6;
  m_n9739Mode = c.rowType;
  EXPECT_EQ(Set9930Mode(3), LP_OK);
  EXPECT_EQ(m_n9930Mode, 3u);
  EXPECT_EQ((usMain[981] >> 4) & 3, 3);
  EXPECT_EQ(Field(static_cast<int32_t>(BLACKADDR) + 4, 0, 0), 0);
  // Mode 3 is stored here as 1, while word 981 keeps the 3 for reading back.
  EXPECT_EQ(Field(19, 3, 4), 1);
  // Offsets 8..22 take in both possible groups, so a row type that writes into the other group's
  // words fails.
  for (int32_t k = 8; k <= 22; ++k) {
    const bool written = std::find(c.written.begin(), c.written.end(), k) != c.written.end();
    EXPECT_EQ(Field(static_cast<int32_t>(ICREGADDR) + k, 4, 5), written ? 1 : 0) << "offset " << k;
  }
}

const RowTypeCase kRowTypeCases[] = {
    {"Type2", 2, {16, 20}},
    {"Type11", 11, {16, 20}},
    {"Type7", 7, {16, 17, 18, 20, 21, 22}},
    {"Type25", 25, {16, 17, 18, 20, 21, 22}},
    {"Type0", 0, {8, 9, 10}},
};

INSTANTIATE_TEST_SUITE_P(RowTypes, Set9930ModeTest, ::testing::ValuesIn(kRowTypeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Set9930Mode, Mode0SetsTheBlackBlockBit) {
  nchipID = 6;
  // Starting from mode 2 shows the black-block bit go from 0 to 1; it is set for mode 0 and clear
  // for modes 2 and 3.
  EXPECT_EQ(Set9930Mode(2), LP_OK);
  EXPECT_EQ(Field(static_cast<int32_t>(BLACKADDR) + 4, 0, 0), 0);
  EXPECT_EQ(Field(static_cast<int32_t>(ICREGADDR) + 8, 4, 5), 2);
  EXPECT_EQ(Set9930Mode(0), LP_OK);
  EXPECT_EQ(Field(static_cast<int32_t>(BLACKADDR) + 4, 0, 0), 1);
  EXPECT_EQ(Field(19, 3, 4), 0);
  EXPECT_EQ(m_n9930Mode, 0u);
}

TEST(Set9930Mode, OtherChipsAndWideValuesChangeNothing) {
  nchipID = 4;
  // Chip 4 gets LP_OK, yet neither the global nor word 981 takes the mode.
  EXPECT_EQ(Set9930Mode(3), LP_OK);
  EXPECT_EQ(m_n9930Mode, 0u);
  EXPECT_EQ(usMain[981], 0);

  // The fields are two bits wide: a mode above 3 would spill into the neighbouring bits.
  nchipID = 6;
  usMain[981] = 0;
  EXPECT_EQ(Set9930Mode(4), LP_OUT_OF_RANGE);
  EXPECT_EQ(m_n9930Mode, 0u);
  EXPECT_EQ(usMain[981], 0);
  EXPECT_EQ(usMain[19], 0);
}

TEST(Set9930Mode, TheHostsCallClearsTheChangeFlagOnlyOnAChange) {
  nchipID = 6;
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(Set9930Mode(2), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(Set9930Mode(2), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  // A field the image holds otherwise is a change, although the global agrees.
  usMain[19] = 0;
  EXPECT_EQ(Set9930Mode(2), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(Field(19, 3, 4), 2);
}

TEST(Set9930ModeInternal, WritesTheModeAndLeavesTheChangeFlag) {
  nchipID = 6;
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(Set9930ModeInternal(3), LP_OK);
  EXPECT_EQ(m_n9930Mode, 3u);
  EXPECT_EQ((usMain[981] >> 4) & 3, 3);
  EXPECT_EQ(Field(19, 3, 4), 1);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  // A refused mode leaves the 3 from the first call in place.
  EXPECT_EQ(Set9930ModeInternal(4), LP_OUT_OF_RANGE);
  EXPECT_EQ(m_n9930Mode, 3u);
}

TEST(Get9930Mode, Chips4And6ReadTheTailWord) {
  usMain[981] = 0xFFEF;  // bits 4..5 = 2
  for (uint32_t chip : {4u, 6u}) {
    nchipID = chip;
    // Cleared so that the 2 must come from word 981.
    m_n9930Mode = 0;
    uint32_t mode = 7;
    EXPECT_EQ(Get9930Mode(&mode), LP_OK);
    EXPECT_EQ(mode, 2u);
    EXPECT_EQ(m_n9930Mode, 2u);
  }
  // Chip 20 gets LP_OK without an answer: the caller's 7 and the global's 1 both survive.
  nchipID = 20;
  m_n9930Mode = 1;
  uint32_t mode = 7;
  EXPECT_EQ(Get9930Mode(&mode), LP_OK);
  EXPECT_EQ(mode, 7u);
  EXPECT_EQ(m_n9930Mode, 1u);

  nchipID = 6;
  EXPECT_EQ(Get9930Mode(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(m_n9930Mode, 1u);
}

}  // namespace
}  // namespace lp
