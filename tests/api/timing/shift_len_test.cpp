// The shift length: rounding per chip, the pad modes, the length fields of each chip family,
// the field limits, and which chips re-plan.
#include <gtest/gtest.h>

#include <string>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "support/generation_images.h"
#include "support/image_bits.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::Bits;

// Calls SetShiftLen6619 and compares m_nShiftLen, the image fields and the length GetShiftLen6619
// reports. LoadedShiftLenTest works on a loaded family image, while the other tests fill the
// globals by hand. Where a chip plans again, m_nRefreshRateNum is replaced, so tests plant a small
// number there first and see whether it survives. In the pad modes the stored length is a multiple
// of the requested one, and the getter divides it back.
constexpr uint16_t kPadBit = 1u << 3;  // word 1003: bit 1 of the second MPad value

class LoadedShiftLenTest : public test::SandboxTest {
 protected:
  // Loading must already have planned candidates. The flag is set back to 1 so that a later 0
  // comes from the call under test.
  void LoadChip(uint32_t chip) {
    ASSERT_EQ(iniDLL6619(chip), LP_OK);
    ASSERT_EQ(test::Load(test::FamilyImage(chip)), LP_OK);
    ASSERT_GT(m_nRefreshRateNum, 0u);
    bUnchangedSinceLoad = 1;
  }
  uint32_t Reported() {
    uint32_t v = 0;
    EXPECT_EQ(GetShiftLen6619(&v), LP_OK);
    return v;
  }
};

TEST_F(LoadedShiftLenTest, RegisterChipRoundsUpTo16AndRePlans) {
  LoadChip(7);
  m_nRefreshRateNum = 1;
  // 100 rounds up to 7 * 16 = 112, and word 10 holds the number of 16-column units minus one, 6. A
  // request below one unit, such as 15, is refused instead of rounded up.
  EXPECT_EQ(SetShiftLen6619(100), LP_OK);
  EXPECT_EQ(m_nShiftLen, 112u);
  EXPECT_EQ(Reported(), 112u);
  EXPECT_EQ(MainWord(1012), 112u);
  EXPECT_EQ(Bits(10, 0, 6), 6u);
  EXPECT_GT(m_nRefreshRateNum, 1u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(SetShiftLen6619(15), LP_OUT_OF_RANGE);
  EXPECT_EQ(m_nShiftLen, 112u);
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetShiftLen6619(112), LP_OK);  // equal after rounding
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST_F(LoadedShiftLenTest, Chip31RoundsToItsColumnsPerChip) {
  LoadChip(31);
  m_nColsPerChip = 18;
  // The rounding unit is m_nColsPerChip: with 18, 100 becomes 6 * 18 = 108, word 10 holds 5 and
  // the low part of word 1012 holds 107.
  EXPECT_EQ(SetShiftLen6619(100), LP_OK);
  EXPECT_EQ(m_nShiftLen, 108u);
  EXPECT_EQ(Bits(10, 0, 6), 5u);
  EXPECT_EQ(MainWord(1012), 36864u | 107u);
  EXPECT_EQ(SetShiftLen6619(17), LP_OUT_OF_RANGE);
  // A unit of 0 cannot be divided by, so the call fails and the earlier 108 stays.
  m_nColsPerChip = 0;  // an image can hold it
  EXPECT_EQ(SetShiftLen6619(200), LP_CANNOT_COMPUTE);
  EXPECT_EQ(m_nShiftLen, 108u);
}

TEST_F(LoadedShiftLenTest, Chip6PadModeStoresSixTimesTheLength) {
  LoadChip(6);
  usMain[1003] |= kPadBit;
  EXPECT_EQ(SetShiftLen6619(64), LP_OK);
  EXPECT_EQ(m_nShiftLen, 384u);
  EXPECT_EQ(Reported(), 64u);
  EXPECT_EQ(MainWord(1012), 384u);
  EXPECT_EQ(Bits(10, 0, 6), 23u);
  // The same call again re-plans instead of returning at once.
  bUnchangedSinceLoad = 1;
  m_nRefreshRateNum = 1;
  // The stored 384 does not equal the requested 64, so the early return for an unchanged length
  // does not apply.
  EXPECT_EQ(SetShiftLen6619(64), LP_OK);
  EXPECT_EQ(m_nShiftLen, 384u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_NE(m_nRefreshRateNum, 1u);
}

TEST_F(LoadedShiftLenTest, Chip20PadAndCustomMode) {
  LoadChip(20);
  usMain[1003] |= kPadBit;
  m_nCustomMode = 1;
  EXPECT_EQ(SetShiftLen6619(64), LP_OK);
  EXPECT_EQ(m_nShiftLen, 192u);
  // The pad mode stores 3 * 64 = 192, but word 10 counts twice that: 384 / 16 - 1 = 23.
  EXPECT_EQ(Bits(10, 0, 6), 23u);
  EXPECT_EQ(Reported(), 64u);
  // 384 x 2 would need word 10 to hold 767.
  EXPECT_EQ(SetShiftLen6619(384), LP_OUT_OF_RANGE);
  EXPECT_EQ(m_nShiftLen, 192u);
}

TEST_F(LoadedShiftLenTest, Chip4KeepsTheSelectedCandidateWhenItIsStillPlanned) {
  LoadChip(4);
  EXPECT_EQ(SetShiftLen6619(144), LP_OK);
  EXPECT_EQ(m_nShiftLen, 144u);
  const DefaultPara& d = m_DefaultPara;
  // kMaxRefreshCandidates stands for no match, and the loop ends at the first candidate that
  // agrees with m_DefaultPara in all four values.
  uint32_t first = kMaxRefreshCandidates;
  for (uint32_t i = 0; i < m_nRefreshRateNum && first == kMaxRefreshCandidates; ++i) {
    const RefreshRatePara& c = m_RefreshRateList[i];
    if (c.PwmMode.nPulsesPerRow == d.nShiftBits && c.PwmMode.nPlanRows == d.nSubFrames &&
        c.nRefreshRateLo == d.nRefreshRateLo &&
        static_cast<uint32_t>(c.PwmMode.nCol0Error) == d.nModeVariant) {
      first = i;
    }
  }
  // With a fix value of 1.0 the first match is kept.
  ASSERT_LT(first, kMaxRefreshCandidates);
  // The selection must follow the candidate to its place in the new list, since planning again can
  // move it.
  EXPECT_EQ(m_nDefaultIndex, first);
  EXPECT_EQ(MainWord(1012), 144u);
  EXPECT_EQ(Bits(10, 0, 6), 8u);
}

TEST_F(LoadedShiftLenTest, Chip24WritesItsFieldsWithoutPlanning) {
  LoadChip(24);
  m_nRefreshRateNum = 3;
  EXPECT_EQ(SetShiftLen6619(320), LP_OK);
  EXPECT_EQ(m_nShiftLen, 320u);
  // 320 / 16 - 1 = 19, and the planted candidate count of 3 must stay as it is.
  EXPECT_EQ(Bits(10, 0, 6), 19u);  // with an IP block
  EXPECT_EQ(m_nRefreshRateNum, 3u);
}

// Lengths refused before anything changes, by chip and IP block.
struct LimitCase {
  // A word0 of 1 gives the image an IP block, and a nonzero pad sets kPadBit in word 1003.
  const char* name;
  uint32_t chip;
  uint16_t word0;
  uint32_t pad;
  uint32_t length;
  uint32_t status;
};

class ShiftLenLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ShiftLenLimitTest, LengthsOutsideTheFieldsAreRefused) {
  const LimitCase& c = GetParam();
  nchipID = c.chip;
  bLoad = 1;
  bUnchangedSinceLoad = 1;
  usMain[0] = c.word0;
  usMain[1003] = c.pad != 0 ? kPadBit : 0;
  m_nColsPerChip = 16;
  m_nShiftLen = 64;
  // A timing that fits the longest lengths the cases accept: a length no candidate fits is
  // refused.
  m_nSysClock = 125;
  m_nFieldFrequence = 60;
  const bool fieldMap = c.chip == 28;  // fits a mode only at 8 to 61 clocks per slot
  m_nScanNum = fieldMap ? 32 : 16;
  fre = fieldMap ? 8.0 : 1.0;
  m_nShiftClockDiv = fieldMap ? 8 : 1;
  EXPECT_EQ(SetShiftLen6619(c.length), c.status);
  if (c.status != LP_OK) {
    EXPECT_EQ(m_nShiftLen, 64u);
    EXPECT_EQ(bUnchangedSinceLoad, 1u);
  } else {
    // The stored length depends on the chip's rounding and pad factor, so an accepted case checks
    // just that the old 64 is gone.
    EXPECT_NE(m_nShiftLen, 64u);
  }
}

// Seven bits of 16-column units end at 128 * 16 = 2048, so 2049, which rounds to 2064, is refused.
// Pad mode counts the multiplied length: 336 on chip 6 becomes 2016 and still fits. Chip 22 stores
// its length unrounded in 12 bits, hence 4095.
INSTANTIATE_TEST_SUITE_P(Chips, ShiftLenLimitTest,
                         ::testing::Values(LimitCase{"Chip8At2048", 8, 0, 0, 2048, 0},
                                           LimitCase{"Chip8At2049", 8, 0, 0, 2049, 6},
                                           LimitCase{"Chip22At4095", 22, 0, 0, 4095, 0},
                                           LimitCase{"Chip22At4096", 22, 0, 0, 4096, 6},
                                           LimitCase{"Chip22TakesAnyShortLength", 22, 0, 0, 5, 0},
                                           LimitCase{"Chip24PlainAt512", 24, 0, 0, 512, 0},
                                           LimitCase{"Chip24PlainAt513", 24, 0, 0, 513, 6},
                                           LimitCase{"Chip24BlockAt2048", 24, 1, 0, 2048, 0},
                                           LimitCase{"Chip28PlainAt496", 28, 0, 0, 496, 0},
                                           LimitCase{"Chip28PlainAt497", 28, 0, 0, 497, 6},
                                           LimitCase{"Chip33BlockAt2049", 33, 1, 0, 2049, 6},
                                           LimitCase{"Chip30At2064", 30, 1, 0, 2064, 6},
                                           LimitCase{"Chip4PadAt352", 4, 0, 1, 352, 6},
                                           LimitCase{"Chip6PadAt336", 6, 0, 1, 336, 0},
                                           LimitCase{"WordChipAt520", 1, 0, 0, 520, 6},
                                           LimitCase{"WordChipAt15", 2, 0, 0, 15, 6},
                                           LimitCase{"Huge", 9, 0, 0, 0xFFFFFFF0u, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShiftLenWordChipTest, CodeInOneFieldOrSplitOverTwoWords) {
  nchipID = 1;
  bLoad = 1;
  m_nSysClock = 125;  // a timing that fits both lengths
  m_nFieldFrequence = 60;
  m_nScanNum = 16;
  fre = 1.0;
  // With every bit set beforehand, the check below can show that bits outside the seven-bit field
  // are kept.
  ulMainWords[64] = 0xFFFFFFFFu;
  EXPECT_EQ(SetShiftLen6619(500), LP_OK);
  EXPECT_EQ(m_nShiftLen, 512u);
  EXPECT_EQ((ulMainWords[64] >> 3) & 127u, 31u);
  EXPECT_EQ(ulMainWords[64] | (127u << 3), 0xFFFFFFFFu);
  m_nShiftLenSplit = 1;
  EXPECT_EQ(SetShiftLen6619(256), LP_OK);  // code 15
  // Code 15 is 1 * 8 + 7: its low three bits go to the top of word 67, the rest to the bottom of
  // word 68, and the single field in word 64 is cleared.
  EXPECT_EQ((ulMainWords[64] >> 3) & 127u, 0u);
  EXPECT_EQ(ulMainWords[67] >> 29, 7u);
  EXPECT_EQ(ulMainWords[68] & 15u, 1u);
}

TEST(ShiftLenChip5Test, KeepsItsLengthAlsoWithoutAnImage) {
  nchipID = 5;
  m_nShiftLen = 192;
  // On chip 5 the setter reports success and changes nothing, even before bLoad is set, whereas
  // the getter needs an image and chip 7 needs one for the setter too.
  EXPECT_EQ(SetShiftLen6619(64), LP_OK);
  EXPECT_EQ(m_nShiftLen, 192u);
  uint32_t v = 0;
  EXPECT_EQ(GetShiftLen6619(&v), LP_NOT_LOADED);
  bLoad = 1;
  m_nControlCardID = 0;  // no control card: a third
  EXPECT_EQ(GetShiftLen6619(&v), LP_OK);
  EXPECT_EQ(v, 64u);
  EXPECT_EQ(GetShiftLen6619(nullptr), LP_OUT_OF_RANGE);
  nchipID = 7;
  bLoad = 0;
  EXPECT_EQ(SetShiftLen6619(64), LP_NOT_LOADED);
}

// 300 is not a multiple of 16 and is kept as it is. The candidate count of 3 shows that nothing
// was planned.
TEST(ShiftLenChip22Test, StoresAndWritesWord4Only) {
  nchipID = 22;
  bLoad = 1;
  m_nRefreshRateNum = 3;
  EXPECT_EQ(SetShiftLen6619(300), LP_OK);
  EXPECT_EQ(m_nShiftLen, 300u);
  EXPECT_EQ(Bits(4, 0, 11), 300u);
  EXPECT_EQ(m_nRefreshRateNum, 3u);
}

}  // namespace
}  // namespace lp
