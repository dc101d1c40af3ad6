// The start colour and start scan setters: the tail words, the 9961's row-start fields, the
// flag's reversal fields and the ranges.
#include <gtest/gtest.h>

#include <string>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"

namespace lp {
namespace {

// Drives the start colour and start scan setters through global state: the tests put the chip,
// row-decoder type and block addresses into globals, call a setter, then read the resulting fields
// from usMain. The colour setter reaches tail word 998 and, depending on the chip, row-start and
// reversal fields; the scan setter reaches words 996 and 997 and, for row type 7, word 11. Globals
// a test does not set are expected to start at zero, since several checks compare untouched words
// with 0. bLoad must be set before a setter accepts values, and bUnchangedSinceLoad shows whether
// a call counted as a change.
constexpr uint32_t kIcReg = 100;

// Chip 5 with a loaded, unchanged image. The IP, driver and black blocks start at 4, 100 and 300,
// so the words tested here cannot overlap.
class StartColourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bLoad = 1;
    bUnchangedSinceLoad = 1;
    nchipID = 5;
    ICREGADDR = kIcReg;
    BLACKADDR = 300;
    IPREGADDR = 4;
  }
  // Chip 5 keeps its driver-block fields four bits higher.
  static uint32_t Chip5Field(uint32_t word, uint32_t lo, uint32_t hi) {
    // For bits 0 to 5 this shifts by 4 and masks with 63, so callers give bit numbers without the
    // chip's offset.
    return (usMain[word] >> (lo + 4)) & ((1u << (hi - lo + 1)) - 1u);
  }
};

TEST_F(StartColourTest, FlagMinusOneKeepsTheStoredFlagAndPlacesThePadsAgain) {
  m_nStartColor[3] = 2;
  m_nICNum9961 = 4;
  // The -1 stands for the stored flag, so 2 goes into the top two bits of the eight-bit field in
  // word 998; the colours follow downwards, third to first: 10 10 01 00.
  ASSERT_EQ(SetStartColor(0, 1, 2, -1), LP_OK);
  EXPECT_EQ(m_nStartColor[3], 2u);
  for (uint32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(Chip5Field(kIcReg + 68 + k, 0, 5), 36u) << k;  // bit 0 of the flag clear
    EXPECT_EQ(Chip5Field(kIcReg + 72 + k, 0, 1), 3u) << k;
  }
  EXPECT_EQ((usMain[998] >> 6) & 0xFF, 2u << 6 | 2 << 4 | 1 << 2 | 0);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

TEST_F(StartColourTest, ReversedFlagAndNoIcs) {
  m_nICNum9961 = 0;
  // A set bit 0 gives 27 in the pad field, the six-bit complement of the 36 placed for a clear
  // bit, and it is written even with an IC count of 0.
  ASSERT_EQ(SetStartColor(0, 0, 0, 1), LP_OK);
  EXPECT_EQ(Chip5Field(kIcReg + 68, 0, 5), 27u);
  EXPECT_EQ(Chip5Field(kIcReg + 74, 0, 1), 0u);
  // Row-decoder type 0: the reversal fields of the IP block.
  EXPECT_EQ((usMain[4 + 7] >> 13) & 7, 3);
  EXPECT_EQ((usMain[4 + 14] >> 9) & 1, 1);
}

TEST_F(StartColourTest, SameBitZeroLeavesThePads) {
  m_nStartColor[3] = 1;
  usMain[kIcReg + 68] = 0;
  // Flags 1 and 3 share bit 0, so the pads are not placed again; otherwise the word cleared by
  // hand would become nonzero.
  ASSERT_EQ(SetStartColor(1, 1, 1, 3), LP_OK);
  EXPECT_EQ(usMain[kIcReg + 68], 0u);
}

TEST_F(StartColourTest, CameraModeKeepsOnlyBitZero) {
  nchipID = 12;
  m_n9935Bipcam = 1;
  // Flag 3 is reduced to 1 before it is stored, so the field holds four pairs of 01, which is 85.
  ASSERT_EQ(SetStartColor(1, 1, 1, 3), LP_OK);
  EXPECT_EQ(m_nStartColor[3], 1u);
  EXPECT_EQ((usMain[998] >> 6) & 0xFF, 85);
}

TEST_F(StartColourTest, RangesAndTheEqualValueReturn) {
  EXPECT_EQ(SetStartColor(0, 0, 0, 4), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetStartColor(0, 0, 0, -2), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetStartColor(4, 0, 0, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetStartColor(0, 0, 4, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetStartColor(0, 0, 0, 0), LP_OK);  // all four as stored
  // The flag is what proves the early return: writing four zeros would leave word 998 at 0 as
  // well.
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(usMain[998], 0u);
  uint32_t v[4] = {9, 9, 9, 9};
  // One null pointer refuses the whole call, so the valid outputs keep their 9.
  EXPECT_EQ(GetStartColor(&v[0], &v[1], &v[2], nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(v[0], 9u);
  bLoad = 0;
  EXPECT_EQ(SetStartColor(1, 0, 0, 0), LP_NOT_LOADED);
  EXPECT_EQ(GetStartColor(&v[0], &v[1], &v[2], &v[3]), LP_NOT_LOADED);
}

struct ColourFieldCase {
  const char* name;
  uint32_t chip, version, extLayout, rowType;
  // Counted from ICREGADDR, with one word per colour from there on.
  uint32_t firstWord;  // 0: none
  bool doubled;
};

class StartColourFieldTest : public ::testing::TestWithParam<ColourFieldCase> {};

TEST_P(StartColourFieldTest, DriverBlockWordsByChip) {
  const ColourFieldCase& c = GetParam();
  bLoad = 1;
  nchipID = c.chip;
  m_nVersionID = c.version;
  m_nExtRegLayout = c.extLayout;
  m_n9739Mode = c.rowType;
  ICREGADDR = kIcReg;
  // These blocks start past the scanned words 100 to 319, which keeps them out of the comparison
  // below.
  BLACKADDR = 900;
  ZQ9737ADDR = 950;
  FLEXOEADDR = 960;
  ASSERT_EQ(SetStartColor(1, 2, 3, 0), LP_OK);
  // The scan goes beyond the highest expected field (offsets 213 to 215), so a write at another
  // chip's offset is caught too.
  for (uint32_t w = kIcReg; w < kIcReg + 220; ++w) {
    const bool inField =
        c.firstWord != 0 && w >= kIcReg + c.firstWord && w < kIcReg + c.firstWord + 3;
    if (!inField) {
      EXPECT_EQ(usMain[w], 0u) << w;
      continue;
    }
    const uint32_t colour = w - kIcReg - c.firstWord + 1;
    // Doubling repeats each colour bit: 1 becomes 3, 2 becomes 12 and 3 becomes 15.
    EXPECT_EQ(usMain[w], c.doubled ? (colour & 1 ? 3u : 0u) | (colour & 2 ? 12u : 0u) : colour)
        << w;
  }
}

// Neighbouring rows isolate one condition: chip 8 version 10 uses offset 97 with extLayout 1 and
// 65 without it, and chip 12 loses the field at row type 0.
INSTANTIATE_TEST_SUITE_P(Chips, StartColourFieldTest,
                         ::testing::Values(ColourFieldCase{"Chip12", 12, 0, 0, 10, 97, false},
                                           ColourFieldCase{"Chip12Type0", 12, 0, 0, 0, 0, false},
                                           ColourFieldCase{"Chip8V10Ext", 8, 10, 1, 11, 97, false},
                                           ColourFieldCase{"Chip8V10", 8, 10, 0, 11, 65, false},
                                           ColourFieldCase{"Chip8V9", 8, 9, 0, 10, 65, false},
                                           ColourFieldCase{"Chip6V5Ext", 6, 5, 1, 10, 197, true},
                                           ColourFieldCase{"Chip10V8", 10, 8, 0, 10, 125, true},
                                           ColourFieldCase{"Chip4", 4, 2, 0, 10, 213, true},
                                           ColourFieldCase{"Chip10V2", 10, 2, 0, 10, 0, false},
                                           ColourFieldCase{"Chip20", 20, 0, 0, 10, 0, false}),
                         [](const ::testing::TestParamInfo<ColourFieldCase>& info) {
                           return info.param.name;
                         });

TEST(StartColour, FieldMapChipsRowLayoutBits) {
  bLoad = 1;
  nchipID = 28;
  m_n9739Mode = 8;
  ASSERT_EQ(SetStartColor(0, 0, 0, 0), LP_OK);  // flag unchanged, colours unchanged: nothing
  // Each call from here changes an argument, because equal values return early. At row type 8,
  // flag 0 gives 3 and flag 1 gives 2.
  ASSERT_EQ(SetStartColor(1, 0, 0, 0), LP_OK);
  EXPECT_EQ((usMain[44] >> 12) & 3, 3);
  ASSERT_EQ(SetStartColor(1, 0, 0, 1), LP_OK);
  EXPECT_EQ((usMain[44] >> 12) & 3, 2);
  m_n9739Mode = 6;
  ASSERT_EQ(SetStartColor(1, 0, 0, 2), LP_OK);
  EXPECT_EQ((usMain[44] >> 12) & 3, 0);
}

class StartScanTest : public ::testing::TestWithParam<uint32_t> {};

// Every chip clears the image-unchanged flag on a change of the values and keeps it when they
// stay (the field-map chips too).
TEST_P(StartScanTest, WordsAndFlag) {
  bLoad = 1;
  bUnchangedSinceLoad = 1;
  nchipID = GetParam();
  ASSERT_EQ(SetStartScan(128, 0, 5, 3), LP_OK);
  // The first two values share word 997 and the last two word 996, the earlier of each pair in the
  // low byte.
  EXPECT_EQ(usMain[997], 0x0080);
  EXPECT_EQ(usMain[996], 0x0305);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  uint32_t s[4] = {};
  ASSERT_EQ(GetStartScan(&s[0], &s[1], &s[2], &s[3]), LP_OK);
  EXPECT_EQ(s[0], 128u);
  EXPECT_EQ(s[1], 0u);
  EXPECT_EQ(s[2], 5u);
  EXPECT_EQ(s[3], 3u);
  // Raised again so that the repeated call can show that it leaves the flag alone.
  bUnchangedSinceLoad = 1;
  ASSERT_EQ(SetStartScan(128, 0, 5, 3), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

INSTANTIATE_TEST_SUITE_P(Chips, StartScanTest, ::testing::Values(12u, 28u),
                         [](const ::testing::TestParamInfo<uint32_t>& info) {
                           return "Chip" + std::to_string(info.param);
                         });

TEST(StartScan, TypeSevenCodeAndRanges) {
  bLoad = 1;
  nchipID = 12;
  m_n9739Mode = 7;
  m_n9739Flag = 0;
  ASSERT_EQ(SetStartScan(128, 0, 5, 3), LP_OK);
  EXPECT_EQ(usMain[11] >> 13, 6);
  ASSERT_EQ(SetStartScan(1, 1, 1, 4), LP_OK);
  EXPECT_EQ(usMain[11] >> 13, 7);
  // With this flag set, type 7 no longer writes its code, so the cleared word must stay 0.
  m_n9739Flag = 1;
  usMain[11] = 0;
  ASSERT_EQ(SetStartScan(1, 1, 1, 3), LP_OK);
  EXPECT_EQ(usMain[11], 0);

  nchipID = 28;
  m_n9739Flag = 0;
  ASSERT_EQ(SetStartScan(1, 1, 1, 3), LP_OK);
  EXPECT_EQ(usMain[11], 0);  // the field-map chips write only the tail words

  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetStartScan(129, 0, 0, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetStartScan(0, 0, 0, -1), LP_OUT_OF_RANGE);
  // Both refused calls leave the 1, 1 of the last accepted call in the state and in word 997.
  EXPECT_EQ(m_nStartScan0, 1u);
  EXPECT_EQ(usMain[997], 0x0101);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  uint32_t s = 0;
  EXPECT_EQ(GetStartScan(&s, &s, nullptr, &s), LP_OUT_OF_RANGE);
  bLoad = 0;
  EXPECT_EQ(SetStartScan(0, 0, 0, 0), LP_NOT_LOADED);
  EXPECT_EQ(GetStartScan(&s, &s, &s, &s), LP_NOT_LOADED);
}

}  // namespace
}  // namespace lp
