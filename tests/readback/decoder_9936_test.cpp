// Loading 9936 images (chip id 17): the defaults of zero words, the fields particular to the
// chip (Kb values, scan-program transfer counts, the 481 mode), the fields behind the
// section bases, the flexible OE block, the re-selection and the image handed back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/mode_table_9935.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/state.h"
#include "support/generation_images.h"
#include "support/image_builder.h"
#include "support/sandbox.h"
#include "support/tail_defaults.h"

namespace lp {
namespace {

using test::ImageBuilder;

// A 9936 image with plausible timing: 32 scan lines, shift length 128, divider 1, 125 MHz and
// 60 Hz by default. Every row of repeat 1 fits (125e6 / (32 x 60 x 12) = 5425 > 128): twelve
// candidates with 64, 60, ..., 20 sub-frames, each of 12 bits at this scan count.
ImageBuilder Image9936() {
  ImageBuilder b(1024);
  b.Header8044().StoredChipId(17).Field(9, 8, 13, 31).Field(10, 0, 6, 7);
  return b;
}

using test::Load;

class Decoder9936Test : public test::SandboxTest {};

TEST_F(Decoder9936Test, ZeroWordsTakeTheirDefaults) {
  iniDLL6619(17);
  ASSERT_EQ(Load(ImageBuilder(1024).Header8044().StoredChipId(17)), LP_OK);
  EXPECT_EQ(m_nTailShift, -1);
  EXPECT_EQ(m_nTotalLine, 64u);
  EXPECT_EQ(m_nScanNum, 1u);
  EXPECT_EQ(m_nShiftLen, 16u);
  EXPECT_EQ(m_nShiftClockDiv, 1u);
  EXPECT_DOUBLE_EQ(fre, 1.0);
  test::ExpectTailDefaults(5, 0.6);
  EXPECT_EQ(m_n16to16Version, 2u);
  EXPECT_EQ(m_nStartScan0, 16u);
  EXPECT_EQ(m_nStartScan3, 0u);
  // 13 stored shift bits never match a 12-bit mode: the default selection takes the first.
  EXPECT_EQ(m_nRefreshRateNum, 12u);
  EXPECT_EQ(m_nDefaultIndex, 0u);
  EXPECT_EQ(m_DefaultPara.nShiftBits, 12u);
  EXPECT_EQ(m_DefaultPara.nSubFrames, 64u);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, 3840u);
  EXPECT_EQ(m_DefaultPara.nFamilyB, 16u);
}

// Without a candidate nothing replaces the stored summary as decoded.
TEST_F(Decoder9936Test, ZeroSummaryWordsAsDecodedWhenNoCandidateFits) {
  iniDLL6619(17);
  m_nDefaultIndex = 5;
  // 64 scan lines, shift length 2048 at divider 64: 125e6 / (64 x 60 x 12) < 2048 x 64.
  ImageBuilder b = ImageBuilder(1024).Header8044().StoredChipId(17);
  b.Field(9, 8, 13, 63).Field(10, 0, 6, 127).Field(4, 4, 8, 31).Field(17, 1, 1, 1);
  ASSERT_EQ(Load(b), LP_CANNOT_COMPUTE);
  EXPECT_EQ(bLoad, 1);
  EXPECT_EQ(m_nRefreshRateNum, 0u);
  EXPECT_EQ(m_nDefaultIndex, 0u);
  EXPECT_EQ(m_nShiftClockDiv, 64u);
  EXPECT_EQ(m_nShiftLen, 2048u);
  EXPECT_EQ(m_DefaultPara.nShiftBits, 13u);
  EXPECT_EQ(m_DefaultPara.nSubFrames, 64u);
  EXPECT_EQ(m_DefaultPara.nRefreshRateLo, 60u);
  EXPECT_EQ(m_DefaultPara.nRepeatNum, 1u);
  EXPECT_EQ(m_DefaultPara.nGreyLevels, 65535u);
  EXPECT_EQ(m_DefaultPara.nUsePercent, 95u);
  // trunc(125e6 / (64 x 60 x 64) x 0.95)
  EXPECT_EQ(m_DefaultPara.nLineClocks, 483u);
}

TEST_F(Decoder9936Test, ChipFieldsAreDecoded) {
  iniDLL6619(17);
  m_nRowMode = 3;
  ImageBuilder b = Image9936();
  b.Field(967, 8, 15, 0x12).Field(967, 1, 7, 0x35).Field(967, 0, 0, 1);
  b.Word(968, 450).Word(982, 96);
  b.Field(986, 12, 13, 2);
  b.Field(16, 14, 15, 3).Field(17, 0, 0, 1);
  b.Field(984, 15, 15, 1).Field(981, 6, 10, 5).Field(998, 15, 15, 1);
  b.Field(4, 4, 8, 4).Field(6, 6, 6, 1);  // d = 5, doubled by the shift-clock mode
  b.Field(984, 0, 3, 9).Field(986, 15, 15, 1).Field(983, 0, 3, 4);
  b.Field(14, 4, 4, 1).Field(12, 0, 1, 3);
  b.Word(995, static_cast<uint16_t>(-150)).Word(987, 32);
  b.Word(1015, 7).Word(1019, 2);
  ASSERT_EQ(Load(b), LP_OK);
  EXPECT_EQ(m_nKbWhole, 0x12u);
  EXPECT_EQ(m_nKbRest, 0x35u);
  EXPECT_EQ(m_n3Dpara, 450u);
  EXPECT_EQ(m_nTotalLine, 96u);
  // The image's row mode is the 481 mode; the chip runs with row mode 0.
  EXPECT_EQ(m_n481Mode, 2u);
  EXPECT_EQ(m_nRowMode, 0u);
  EXPECT_EQ(m_nDataPhaseR, 3u);
  EXPECT_EQ(m_nDataPhaseG, 1u);
  EXPECT_EQ(m_nQuomModePalu, 1u);
  EXPECT_EQ(m_n16to16Version, 5u);
  EXPECT_EQ(m_nShiftClockDiv, 10u);
  EXPECT_DOUBLE_EQ(fre, 5.0);
  EXPECT_EQ(nSclk_mode, 1u);
  EXPECT_EQ(m_nOEHiLevel, 25u);
  EXPECT_EQ(m_nOELoLevel, 4u);
  // Only word 14 bit 5 counts on this chip.
  EXPECT_EQ(m_n16to16Mode, 0u);
  EXPECT_DOUBLE_EQ(m_dErrorR[0], -1.5);
  EXPECT_DOUBLE_EQ(m_dErrorB[2], 0.32);
  // The fix value is kept as stored, not in hundredths.
  EXPECT_DOUBLE_EQ(m_dR0Scale, 7.0);
  EXPECT_EQ(m_nFixMode17, 2u);  // chip 17 keeps its own fix mode
}

TEST_F(Decoder9936Test, SixteenToSixteenVersionKeptWhileAnIpVersionIsPending) {
  iniDLL6619(17);
  m_nSetIPFlag = 1;  // as SetIPVersion leaves it before a load
  m_n16to16Version = 3;
  ASSERT_EQ(Load(Image9936().Field(984, 15, 15, 1).Field(981, 6, 10, 5)), LP_OK);
  EXPECT_EQ(m_n16to16Version, 3u);
}

// ---- Scan-program transfer counts

struct XferCase {
  const char* name;
  uint32_t word126, word127, word125;
  uint32_t a, b, c;
};

class Decoder9936XferTest : public ::testing::TestWithParam<XferCase> {};

TEST_P(Decoder9936XferTest, CountsFromBits11To15OfTheScanProgram) {
  test::Sandbox sandbox;
  const XferCase& c = GetParam();
  iniDLL6619(17);
  ImageBuilder b = Image9936();
  b.Field(126, 11, 15, c.word126).Field(126, 0, 10, 0x7FF);
  b.Field(127, 11, 15, c.word127).Field(125, 11, 15, c.word125);
  ASSERT_EQ(Load(b), LP_OK);
  EXPECT_EQ(m_nScanXferCountA, c.a);
  EXPECT_EQ(m_nScanXferCountB, c.b);
  EXPECT_EQ(m_nScanXferCountC, c.c);
}

const XferCase kXferCases[] = {
    {"Stored", 7, 3, 5, 7, 3, 5},
    // Only word 126 reads 31 as none.
    {"ThirtyOne", 31, 31, 31, 0, 31, 31},
    {"Zero", 0, 0, 0, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Words, Decoder9936XferTest, ::testing::ValuesIn(kXferCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Section bases and the flexible OE block

struct FlexCase {
  const char* name;
  uint32_t rowType, totalLine, sclkMode;
  uint32_t flexoe;
};

class Decoder9936FlexTest : public ::testing::TestWithParam<FlexCase> {};

TEST_P(Decoder9936FlexTest, BasesAndTheFlexibleOeBlock) {
  test::Sandbox sandbox;
  const FlexCase& c = GetParam();
  iniDLL6619(17);
  ASSERT_EQ(
      Load(Image9936().RowDecoderType(c.rowType).Word(982, c.totalLine).Field(6, 6, 6, c.sclkMode)),
      LP_OK);
  EXPECT_EQ(IPREGADDR, 4u);
  EXPECT_EQ(SCANPRGADDR, 68u);
  EXPECT_EQ(STREAMADDR, 248u);
  EXPECT_EQ(ICREGADDR, 264u);
  EXPECT_EQ(BLACKADDR, 408u);
  EXPECT_EQ(ZQ9737ADDR, 596u);
  EXPECT_EQ(FLEXOEADDR, c.flexoe);
  const uint32_t lengths[] = {m_nBlockLen1, m_nBlockLen2, m_nBlockLen3, m_nBlockLen4, m_nBlockLen5,
                              m_nBlockLen6, m_nBlockLen7, m_nBlockLen8, m_nBlockLen9};
  const uint32_t expected[] = {11, 9, 9, 9, 26, 26, 26, 8, 116};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(lengths[i], expected[i]) << "block " << i + 1;
}

const FlexCase kFlexCases[] = {
    // 596 + ceil(64 / 8) x 4
    {"Type8", 8, 64, 0, 628},
    // Type 7 steps by 16 / 2^0 lines: row mode 0 whatever word 986 holds.
    {"Type7", 7, 64, 0, 612},
    {"Type8HighFrequencyClock", 8, 64, 1, 660},
    // A zero line count is 64.
    {"Type8DefaultLines", 8, 0, 0, 628},
    // Fewer lines than scan lines: the block is not placed.
    {"Type8TooFewLines", 8, 16, 0, 0},
    {"TypeWithoutBlock", 0, 64, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(RowTypes, Decoder9936FlexTest, ::testing::ValuesIn(kFlexCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Fields behind the section bases

struct BlankingCase {
  const char* name;
  uint32_t status;
  uint32_t rgbSeq;
  uint32_t colBankingTime;
};

class Decoder9936BlankingTest : public ::testing::TestWithParam<BlankingCase> {};

// The black-time block (BLACKADDR 408) lies in the remapped window [412, 596): its words from
// 412 on are kept 7 words later. The Shut codes sit at ICREGADDR + 100..102 in channel order.
TEST_P(Decoder9936BlankingTest, ColumnTimesFromTheBlackTimeBlockAndTheShutCodes) {
  test::Sandbox sandbox;
  const BlankingCase& c = GetParam();
  iniDLL6619(17);
  ImageBuilder b =
      Image9936().Word(1014, static_cast<uint16_t>(c.status)).Field(1020, 0, 2, c.rgbSeq);
  b.Field(408 + 9 + 7, 3, 15, 900).Field(408 + 9, 3, 15, 1);
  b.Field(408 + 4 + 7, 3, 15, 800);
  b.Field(408 + 7 + 7, 3, 15, 70).Field(408 + 10 + 7, 3, 15, 100).Field(408 + 5 + 7, 3, 15, 50);
  b.Word(264 + 100, 16).Word(264 + 101, 24).Word(264 + 102, 0xFFE1);  // codes 16, 24, 1: 1, 2, 30
  ASSERT_EQ(Load(b), LP_OK);
  EXPECT_EQ(m_nColBlankingStatus, c.status);
  EXPECT_EQ(m_nColBankingTime, c.colBankingTime);
  EXPECT_EQ(m_nRowDownTime, 70u);
  EXPECT_EQ(m_nColReleaseTime, 100u);
  EXPECT_EQ(m_nColBankingWaitingTime, 50u);
}

const BlankingCase kBlankingCases[] = {
    {"Status2", 2, 0, 900},
    {"Status4", 4, 0, 800},
    {"Status0RedShut", 0, 0, 1},
    // Colour order 1 keeps red in the third word.
    {"Status0RedShutOrder1", 0, 1, 30},
    {"Status1", 1, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Statuses, Decoder9936BlankingTest, ::testing::ValuesIn(kBlankingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Re-selection

struct ReselectCase {
  const char* name;
  uint32_t shiftBits, subFrames, rateLo;
  uint32_t index, rateHi, selectedShiftBits, selectedSubFrames;
};

class Decoder9936ReselectTest : public ::testing::TestWithParam<ReselectCase> {};

TEST_P(Decoder9936ReselectTest, StoredCandidateOrTheDefault) {
  test::Sandbox sandbox;
  const ReselectCase& c = GetParam();
  iniDLL6619(17);
  ImageBuilder b = Image9936().Field(1005, 0, 7, c.shiftBits).Field(1005, 8, 15, c.subFrames);
  ASSERT_EQ(Load(b.Word(1004, static_cast<uint16_t>(c.rateLo))), LP_OK);
  EXPECT_EQ(m_nRefreshRateNum, 12u);
  EXPECT_EQ(m_nDefaultIndex, c.index);
  EXPECT_EQ(m_DefaultPara.nShiftBits, c.selectedShiftBits);
  EXPECT_EQ(m_DefaultPara.nSubFrames, c.selectedSubFrames);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, c.rateHi);
  EXPECT_EQ(m_DefaultPara.nFamilyB, 16u);
}

const ReselectCase kReselectCases[] = {
    {"Stored48SubFrames", 12, 48, 60, 4, 2880, 12, 48},
    {"Stored20SubFrames", 12, 20, 60, 11, 1200, 12, 20},
    // Right sub-frames and rate, wrong bit count: the first candidate.
    {"WrongBitCount", 11, 48, 60, 0, 3840, 12, 64},
    {"WrongRate", 12, 48, 120, 0, 3840, 12, 64},
};

INSTANTIATE_TEST_SUITE_P(Stored, Decoder9936ReselectTest, ::testing::ValuesIn(kReselectCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Hand-back

TEST_F(Decoder9936Test, HandBackIsTheImageWithTheWordsTheLoadWrites) {
  iniDLL6619(17);
  const ImageBuilder b =
      Image9936().RowDecoderType(8).Word(982, 0).Word(500, 0x1234).Word(126, 0xF800);
  ASSERT_EQ(Load(b), LP_OK);
  std::vector<uint16_t> out(1024, 0);
  ASSERT_EQ(getConfigBuffer6619(out.data(), 2048), LP_OK);
  for (uint32_t n = 0; n < 1024; ++n) {
    uint16_t expected = b.At(n);
    if (n == 44) expected |= 0x8000;  // every load of the chip sets it
    if (n == 982) expected = 64;      // the default line count, applied again
    EXPECT_EQ(out[n], expected) << "word " << n;
  }
}

}  // namespace
}  // namespace lp

namespace lp {
namespace {

// A chip-17 load keeps its fix mode (word 1019) apart from chip 12's.
TEST_F(Decoder9936Test, FixModeGoesToTheChip17Global) {
  iniDLL6619(17);
  m_nFixMode12 = 2;
  ASSERT_EQ(Load(Image9936().Field(1019, 0, 15, 1)), LP_OK);
  EXPECT_EQ(m_nFixMode17, 1u);
  EXPECT_EQ(m_nFixMode12, 0u);
}

// The mode table is fitted with the image's own red start colour (12 bits less the start
// colour at 32 scan lines): the first load in a fresh process plans and selects as a second
// load of the same image does.
class StartColourFirstLoadTest : public test::SandboxTest,
                                 public ::testing::WithParamInterface<uint32_t> {};

TEST_P(StartColourFirstLoadTest, FirstAndSecondLoadGiveTheSameBuffer) {
  const uint32_t chip = GetParam();
  iniDLL6619(chip);
  ImageBuilder image(1024);
  image.Header8044().StoredChipId(chip).Field(9, 8, 13, 31).Field(10, 0, 6, 7);
  image.Field(998, 15, 15, 1).Field(998, 6, 7, 1);  // New16to16, red start colour 1
  if (chip == 12) image.Word(1015, 3).Word(1019, 2);
  ASSERT_EQ(Load(image), LP_OK);
  EXPECT_EQ(m_ModeTable9935[0].nBitCount, 11u);
  const uint32_t firstIndex = m_nDefaultIndex;
  uint32_t status = 0;
  const std::vector<uint16_t> first = test::Generate(2048, &status);
  ASSERT_EQ(status, LP_OK);
  ASSERT_EQ(Load(image), LP_OK);
  EXPECT_EQ(m_nDefaultIndex, firstIndex);
  const std::vector<uint16_t> second = test::Generate(2048, &status);
  ASSERT_EQ(status, LP_OK);
  EXPECT_EQ(first[1005], second[1005]);
}

INSTANTIATE_TEST_SUITE_P(Chips, StartColourFirstLoadTest, ::testing::Values(17u, 12u),
                         [](const auto& info) { return "Chip" + std::to_string(info.param); });

}  // namespace
}  // namespace lp
