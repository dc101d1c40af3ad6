// Loading images of chip ids 7, 9 and 11 (slot-mode candidates): what they read unlike the
// PWM-mode chips, the rescale of old 4-bit currents, the defaults of zero words, the section
// bases with the total line count and the fifth block length, the re-selection of the stored
// slot mode, the 16-to-16 version and the image handed back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "readback/older_chip_image.h"
#include "subframe/state.h"
#include "support/image_builder.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::HandBack;
using test::ImageBuilder;
using test::Load;
using test::OlderChipImage;
using test::SameImage;
using test::WithoutTiming;
using test::WithWords;

class DecoderId7Test : public test::SandboxTest {};

// ---- What these decoders read and leave

TEST_F(DecoderId7Test, StoredFieldsAreDecodedWithoutBlankingTimesOr3D) {
  iniDLL6619(9);
  m_n3Dpara = 33;
  m_nColBankingTime = 9;
  m_nRowDownTime = 8;
  m_nColReleaseTime = 7;
  m_nColBankingWaitingTime = 6;
  m_DefaultPara.nModeVariant = 5;
  ImageBuilder b = OlderChipImage(9, 2, 0);
  b.Word(968, 250).Word(1014, 2).Word(982, 56);
  b.Field(16, 14, 15, 3).Field(984, 0, 3, 9).Field(983, 0, 3, 4).Field(986, 14, 14, 1);
  b.Word(995, static_cast<uint16_t>(-5)).Word(987, 700);
  b.Word(1016, (40 << 8) | 20).Field(1017, 0, 6, 30);
  b.Word(1000, (125 << 8) | 9).Word(1013, 9500);
  // Slot mode 7: 3 slots per row, 21 rows, 60 Hz.
  b.Word(1005, (21 << 8) | 3).Word(1010, 777);
  ASSERT_EQ(Load(b), LP_OK);

  EXPECT_EQ(m_nTailShift, 12);
  // What the decoder does not read starts from its load-time value, not from before the load.
  EXPECT_EQ(m_n3Dpara, 0u);
  EXPECT_EQ(m_nColBlankingStatus, 2u);
  EXPECT_EQ(m_nColBankingTime, 0u);
  EXPECT_EQ(m_nRowDownTime, 0u);
  EXPECT_EQ(m_nColReleaseTime, 0u);
  EXPECT_EQ(m_nColBankingWaitingTime, 0u);
  EXPECT_EQ(m_nTotalLine, 56u);
  EXPECT_EQ(m_nDataPhaseR, 3u);
  EXPECT_EQ(m_nOEHiLevel, 9u);
  EXPECT_EQ(m_nOELoLevel, 20u);
  EXPECT_DOUBLE_EQ(m_dErrorR[0], -0.05);
  EXPECT_DOUBLE_EQ(m_dErrorB[2], 7.0);
  EXPECT_EQ(m_nCurrentR, 20u);
  EXPECT_EQ(m_nCurrentG, 40u);
  EXPECT_EQ(m_nCurrentB, 30u);
  EXPECT_EQ(m_nMinPulse, 9u);
  EXPECT_DOUBLE_EQ(m_dDeltaK, 0.95);
  EXPECT_EQ(m_nShiftLen, 128u);
  EXPECT_EQ(m_nShiftClockDiv, 5u);
  EXPECT_EQ(m_DefaultPara.nShiftBits, 3u);
  EXPECT_EQ(m_DefaultPara.nSubFrames, 21u);
  EXPECT_EQ(m_DefaultPara.nModeVariant, 0u);
  EXPECT_EQ(m_DefaultPara.nLineClocks, 777u);
  EXPECT_EQ(m_RefreshRateList[m_nDefaultIndex].SlotMode.nModeId, 7u);
  EXPECT_EQ(m_DefaultPara.nFamilyB, 6u);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, 1260u);
  EXPECT_EQ(nHighBitsMode, 1u);
  EXPECT_TRUE(SameImage(HandBack(), WithWords(b, {test::DecodeMark(b)})));
}

// ---- Current rescale

struct CurrentCase {
  const char* name;
  uint32_t chip;
  uint32_t red, green, blue;
  uint32_t keptBits;  // word 1016 bits 7 and 15
  uint32_t newRed, newGreen, newBlue;
};

class DecoderId7CurrentTest : public ::testing::TestWithParam<CurrentCase> {};

// Old images keep 4-bit currents; chips 7 and 11 move them to the 7-bit scale and store them
// back, keeping the resistance flag (bit 7) and the extended layout (bit 15) of word 1016.
TEST_P(DecoderId7CurrentTest, OldCurrentsAreRescaledOnce) {
  test::Sandbox sandbox;
  const CurrentCase& c = GetParam();
  iniDLL6619(c.chip);
  ImageBuilder b = OlderChipImage(c.chip, 0, 0);
  b.Word(1016, static_cast<uint16_t>((c.green << 8) | c.red | c.keptBits))
      .Field(1017, 0, 6, c.blue);
  ASSERT_EQ(Load(b), LP_OK);
  EXPECT_EQ(m_nCurrentR, c.newRed);
  EXPECT_EQ(m_nCurrentG, c.newGreen);
  EXPECT_EQ(m_nCurrentB, c.newBlue);
  const uint16_t word1016 = static_cast<uint16_t>((c.newGreen << 8) | c.newRed | c.keptBits);
  const uint16_t word1017 = static_cast<uint16_t>((b.At(1017) & ~0x7Fu) | c.newBlue);
  const std::vector<uint16_t> out = HandBack();
  EXPECT_TRUE(
      SameImage(out, WithWords(b, {test::DecodeMark(b), {1016, word1016}, {1017, word1017}})));

  // The handed-back image loads with its flags and keeps its currents.
  std::vector<uint8_t> bytes(out.size() * 2);
  for (size_t n = 0; n < out.size(); ++n) {
    bytes[2 * n] = static_cast<uint8_t>(out[n]);
    bytes[2 * n + 1] = static_cast<uint8_t>(out[n] >> 8);
  }
  ASSERT_EQ(loadConfigBuffer6619(bytes.data(), static_cast<int32_t>(bytes.size())), LP_OK);
  EXPECT_EQ(m_nExtRegLayout, c.keptBits >> 15);
  EXPECT_EQ(m_nResistanceEnable, (c.keptBits >> 7) & 1u);
  EXPECT_EQ(test::Line(1016), word1016);
}

const CurrentCase kCurrentCases[] = {
    {"Chip7", 7, 8, 15, 0, 0, 68, 127, 0},
    {"Chip7KeepsTheFlagBits", 7, 8, 15, 0, 0x8080, 68, 127, 0},
    {"Chip11", 11, 2, 15, 1, 0x0080, 17, 127, 8},
    {"Chip7NewCurrents", 7, 16, 1, 1, 0x8000, 16, 1, 1},
    {"Chip9NeverRescales", 9, 8, 15, 0, 0x8080, 8, 15, 0},
};

INSTANTIATE_TEST_SUITE_P(Chips, DecoderId7CurrentTest, ::testing::ValuesIn(kCurrentCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The image holds no mark of the current scale: converted currents that are still 15 or less
// (a 1 becomes 8) are converted again by the next load (8 becomes 68); from there on the
// round trip is stable. Kept as the decoder's rule says (README, "What it does not do").
TEST_F(DecoderId7Test, CurrentsOf1AreConvertedAgainAtTheFirstReload) {
  for (const uint32_t chip : {7u, 11u}) {
    iniDLL6619(chip);
    ImageBuilder b = OlderChipImage(chip, 0, 0);
    b.Word(1016, (1 << 8) | 1).Field(1017, 0, 6, 1);
    ASSERT_EQ(Load(b), LP_OK);
    const uint32_t expected[] = {8, 68, 68};
    for (const uint32_t current : expected) {
      EXPECT_EQ(m_nCurrentR, current) << "chip " << chip;
      EXPECT_EQ(m_nCurrentG, current);
      EXPECT_EQ(m_nCurrentB, current);
      const std::vector<uint16_t> out = HandBack();
      ASSERT_EQ(loadConfigBuffer6619(reinterpret_cast<const uint8_t*>(out.data()),
                                     static_cast<int32_t>(2 * out.size())),
                LP_OK);
    }
  }
}

// ---- Zero words

struct ZeroCase {
  const char* name;
  uint32_t chip, rowType;
  uint32_t shiftBits, subFrames, lineClocks;
};

class DecoderId7ZeroTest : public ::testing::TestWithParam<ZeroCase> {};

TEST_P(DecoderId7ZeroTest, ZeroWordsTakeTheDefaultsOfTheDecoder) {
  test::Sandbox sandbox;
  const ZeroCase& c = GetParam();
  iniDLL6619(c.chip);
  m_DefaultPara.nModeVariant = 7;
  m_nDefaultIndex = 5;
  ImageBuilder b = OlderChipImage(0, 0, c.rowType);
  ASSERT_EQ(Load(WithoutTiming(b)), LP_CANNOT_COMPUTE);
  // Nothing of the selection before the load survives.
  EXPECT_EQ(m_nRefreshRateNum, 0u);
  EXPECT_EQ(m_nDefaultIndex, 0u);
  EXPECT_EQ(m_DefaultPara.nShiftBits, c.shiftBits);
  EXPECT_EQ(m_DefaultPara.nSubFrames, c.subFrames);
  EXPECT_EQ(m_DefaultPara.nModeVariant, 0u);
  EXPECT_EQ(m_DefaultPara.nLineClocks, c.lineClocks);
  EXPECT_EQ(m_DefaultPara.nRefreshRateLo, 60u);
  EXPECT_EQ(m_DefaultPara.nRepeatNum, 1u);
  EXPECT_EQ(m_DefaultPara.nGreyLevels, 65535u);
  EXPECT_EQ(m_DefaultPara.nUsePercent, 95u);
  EXPECT_EQ(m_nTotalLine, 40u);
  EXPECT_EQ(m_nOEHiLevel, 3u);
  EXPECT_EQ(m_nGammaMax, 65535u);
  EXPECT_EQ(m_nBrightBF, 100u);
  EXPECT_DOUBLE_EQ(m_dDeltaK, 0.6);
  if (c.rowType != 6) {  // type 6 reads the start-scan codes of the driver block
    EXPECT_EQ(m_nStartScan0, 16u);
    EXPECT_EQ(m_nStartScan3, 0u);
  }
}

// Line clocks at 1 MHz: trunc(1e6 / (16 x 60 x sub-frames) x 0.95).
// clang-format off
const ZeroCase kZeroCases[] = {
    {"Chip7Type6", 7, 6, 3, 18, 54},
    {"Chip7Type0", 7, 0, 2, 36, 27},
    {"Chip7Type2", 7, 2, 8, 39, 25},
    {"Chip11Type21", 11, 21, 3, 18, 54},
    {"Chip9Type6", 9, 6, 2, 36, 27},
    {"Chip9Type2", 9, 2, 8, 39, 25},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Decoders, DecoderId7ZeroTest, ::testing::ValuesIn(kZeroCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Section bases, the total line count and the fifth block

struct BaseCase {
  const char* name;
  uint32_t chip, rowType, block5Double;
  uint32_t icreg, black, zq, flexoe, len1, len5;
};

class DecoderId7BaseTest : public ::testing::TestWithParam<BaseCase> {};

// A stored count of 80 lines is placed for the grouped row types: 5 words per step.
TEST_P(DecoderId7BaseTest, BasesAndTheTotalLinePlacement) {
  test::Sandbox sandbox;
  const BaseCase& c = GetParam();
  iniDLL6619(c.chip);
  ImageBuilder b = OlderChipImage(c.chip, 0, c.rowType);
  b.Word(982, 80).Field(11, 12, 12, c.block5Double);
  ASSERT_EQ(Load(WithoutTiming(b)), LP_CANNOT_COMPUTE);
  EXPECT_EQ(IPREGADDR, 4u);
  EXPECT_EQ(SCANPRGADDR, 68u);
  EXPECT_EQ(ICREGADDR, c.icreg);
  EXPECT_EQ(BLACKADDR, c.black);
  EXPECT_EQ(ZQ9737ADDR, c.zq);
  EXPECT_EQ(FLEXOEADDR, c.flexoe);
  EXPECT_EQ(m_nBlockLen1, c.len1);
  EXPECT_EQ(m_nBlockLen5, c.len5);
  if (c.chip != 9) {
    EXPECT_EQ(m_nBlock5Double, c.block5Double);
  }
}

const BaseCase kBaseCases[] = {
    // 10 steps of 8 lines.
    {"Chip9Type6", 9, 6, 1, 166, 238, 346, 346 + 50, 13, 6},
    {"Chip9Type0", 9, 0, 0, 166, 310, 418, 450, 13, 6},
    {"Chip9Type2", 9, 2, 0, 139, 275, 211, 342, 4, 5},
    // 5 steps of 16 lines.
    {"Chip7Type7Doubled", 7, 7, 1, 166, 310, 418, 418 + 25, 13, 6},
    {"Chip11Type0", 11, 0, 0, 166, 310, 418, 450, 13, 3},
    {"Chip11Type0Doubled", 11, 0, 1, 166, 310, 418, 450, 13, 6},
    {"Chip7Type2", 7, 2, 1, 139, 275, 211, 342, 4, 5},
};

INSTANTIATE_TEST_SUITE_P(Decoders, DecoderId7BaseTest, ::testing::ValuesIn(kBaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Re-selection

struct ReselectCase {
  const char* name;
  uint32_t chip;
  uint16_t slots, rows, rateLo;
  uint32_t index, modeId, familyB, rateHi;
};

class DecoderId7ReselectTest : public ::testing::TestWithParam<ReselectCase> {};

TEST_P(DecoderId7ReselectTest, StoredSlotModeIsFoundAgain) {
  test::Sandbox sandbox;
  const ReselectCase& c = GetParam();
  iniDLL6619(c.chip);
  ImageBuilder b = OlderChipImage(c.chip, 0, 0);
  b.Word(1005, static_cast<uint16_t>((c.rows << 8) | c.slots)).Word(1004, c.rateLo).Word(1015, 190);
  ASSERT_EQ(Load(b), LP_OK);
  EXPECT_EQ(m_nDefaultIndex, c.index);
  EXPECT_EQ(m_RefreshRateList[c.index].SlotMode.nModeId, c.modeId);
  EXPECT_EQ(m_DefaultPara.nFamilyB, c.familyB);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, c.rateHi);
  EXPECT_EQ(nHighBitsMode, 1u);
}

// clang-format off
const ReselectCase kReselectCases[] = {
    {"Chip7", 7, 3, 21, 60, 7, 7, 6, 1260},
    {"Chip7TwoRepeats", 7, 4, 18, 120, 19, 27, 8, 2160},
    {"Chip9", 9, 5, 24, 0, 5, 5, 9, 1440},
    {"Chip11TwoRepeats", 11, 8, 8, 120, 5, 32, 14, 960},
    {"Chip11", 11, 8, 8, 60, 2, 15, 14, 480},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Chips, DecoderId7ReselectTest, ::testing::ValuesIn(kReselectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DecoderId7Test, UnmatchedKeyFallsBackWithCopyBack) {
  iniDLL6619(11);
  ASSERT_EQ(Load(OlderChipImage(11, 0, 0)), LP_OK);
  EXPECT_EQ(nHighBitsMode, 0u);
  const RefreshRatePara& chosen = m_RefreshRateList[m_nDefaultIndex];
  EXPECT_EQ(m_DefaultPara.nShiftBits, chosen.SlotMode.nSlotsPerRow);
  EXPECT_EQ(m_DefaultPara.nFamilyB, chosen.SlotMode.nPulsesPerRow);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, chosen.nRefreshRateHi);
}

// The selection of the earlier load does not survive a load that finds no candidate.
TEST_F(DecoderId7Test, EmptyPlanGives7AndDropsTheSelection) {
  iniDLL6619(7);
  ImageBuilder b = OlderChipImage(7, 0, 0);
  b.Word(1005, (21 << 8) | 3);
  ASSERT_EQ(Load(b), LP_OK);
  ASSERT_EQ(m_nDefaultIndex, 7u);
  ASSERT_EQ(Load(WithoutTiming(b)), LP_CANNOT_COMPUTE);
  EXPECT_EQ(m_nRefreshRateNum, 0u);
  EXPECT_EQ(m_nDefaultIndex, 0u);
  EXPECT_EQ(m_DefaultPara.nFamilyB, 0u);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, 0u);
}

// ---- 16-to-16 version

struct VersionCase {
  const char* name;
  uint32_t chip, pending;
  uint16_t word998, word984, word981;
  uint32_t expected;
};

class DecoderId7VersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(DecoderId7VersionTest, VersionFollowsTheSecondForm) {
  test::Sandbox sandbox;
  const VersionCase& c = GetParam();
  iniDLL6619(c.chip);
  m_nSetIPFlag = c.pending;
  m_n16to16Version = 9;
  ImageBuilder b = OlderChipImage(c.chip, 0, 0);
  b.Word(998, c.word998).Word(984, c.word984).Word(981, c.word981);
  ASSERT_EQ(Load(WithoutTiming(b)), LP_CANNOT_COMPUTE);
  EXPECT_EQ(m_n16to16Version, c.expected);
}

// clang-format off
const VersionCase kVersionCases[] = {
    {"QuomBitIsNotRead", 7, 0, 0x4000, 0, 0, 1},
    {"Palu", 9, 0, 0x8000, 0, 0, 2},
    {"Stored", 11, 0, 0x8000, 0x8000, 3 << 6, 3},
    {"StoredZero", 7, 0, 0x8000, 0x8000, 0, 0},
    {"Pending", 9, 1, 0x8000, 0, 0, 9},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Chips, DecoderId7VersionTest, ::testing::ValuesIn(kVersionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Hand-back

TEST_F(DecoderId7Test, HandBackHoldsTheTotalLineCountAndTheDecodeMark) {
  iniDLL6619(9);
  ImageBuilder b = OlderChipImage(9, 0, 6);
  b.Word(1016, (40 << 8) | 20);
  ASSERT_EQ(Load(b), LP_OK);
  EXPECT_TRUE(SameImage(HandBack(), WithWords(b, {test::DecodeMark(b), {982, 40}})));
  // Row type 7 carries no decode mark.
  iniDLL6619(7);
  ImageBuilder seven = OlderChipImage(7, 0, 7);
  seven.Word(982, 64).Word(1016, (40 << 8) | 20);
  ASSERT_EQ(Load(seven), LP_OK);
  EXPECT_TRUE(SameImage(HandBack(), seven.Words()));
}

}  // namespace
}  // namespace lp
