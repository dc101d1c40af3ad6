// Loading 9961 images (chip id 5, selected as 5, 18 or 19): the defaults of zero words per IP
// version, the stored fields, the fields behind the section bases, the re-selection of the
// stored candidate and the image handed back.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/state.h"
#include "support/image_builder.h"
#include "support/sandbox.h"
#include "support/tail_defaults.h"

namespace lp {
namespace {

using test::ImageBuilder;

// A 9961 image with plausible timing: 16 scan lines, divider 1, the other timing words 0.
ImageBuilder Image9961(uint32_t version, uint32_t storedId = 5) {
  ImageBuilder b(1024);
  b.Header8044().StoredChipId(storedId).IpVersion(version).Field(9, 8, 13, 15);
  return b;
}

uint32_t Load(const ImageBuilder& b) {
  const std::vector<uint8_t> bytes = b.Bytes();
  return loadConfigBuffer6619(bytes.data(), static_cast<int32_t>(bytes.size()));
}

const RefreshRatePara& Selected() { return m_RefreshRateList[m_nDefaultIndex]; }

class Decoder9961Test : public test::SandboxTest {};

// ---- Zero words

struct ZeroCase {
  const char* name;
  uint32_t selected, stored, version;
  uint32_t icNum, unitNum, shiftLen, flexoe;
  uint32_t shiftBits, subFrames, lineClocks;
  uint32_t modeId, familyB, rateHi;
};

class Decoder9961ZeroTest : public ::testing::TestWithParam<ZeroCase> {};

TEST_P(Decoder9961ZeroTest, ZeroWordsTakeTheDefaultsOfTheVersion) {
  test::Sandbox sandbox;
  const ZeroCase& c = GetParam();
  iniDLL6619(c.selected);
  // Four repeats per frame: the stored candidate is one of the version's defaults.
  ASSERT_EQ(Load(Image9961(c.version, c.stored).Word(1004, 240)), LP_OK);
  EXPECT_EQ(nchipID, 5u);
  EXPECT_EQ(m_nICNum9961, c.icNum);
  EXPECT_EQ(m_nUnitNum9961, c.unitNum);
  EXPECT_EQ(m_nShiftLen, c.shiftLen);
  EXPECT_EQ(FLEXOEADDR, c.flexoe);
  EXPECT_EQ(m_nScanNum, 16u);
  test::ExpectTailDefaults(5, 0.6);
  EXPECT_EQ(m_nStartScan0, 16u);
  EXPECT_EQ(m_nStartScan1, 16u);
  EXPECT_EQ(m_nStartScan2, 16u);
  EXPECT_EQ(m_nStartScan3, 0u);
  EXPECT_EQ(m_nShiftClockDiv, 1u);
  EXPECT_DOUBLE_EQ(fre, 1.0);
  EXPECT_EQ(m_n16to16Version, 0u);
  // The stored candidate is found again: the host-choice flags stay set.
  EXPECT_EQ(m_nStartRefreshSet, 1u);
  EXPECT_EQ(nHighBitsMode, 1u);
  EXPECT_EQ(m_DefaultPara.nShiftBits, c.shiftBits);
  EXPECT_EQ(m_DefaultPara.nSubFrames, c.subFrames);
  EXPECT_EQ(m_DefaultPara.nRepeatNum, 1u);
  EXPECT_EQ(m_DefaultPara.nGreyLevels, 65535u);
  EXPECT_EQ(m_DefaultPara.nUsePercent, 95u);
  EXPECT_EQ(m_DefaultPara.nLineClocks, c.lineClocks);
  EXPECT_EQ(Selected().PwmMode.nModeId, c.modeId);
  EXPECT_EQ(m_DefaultPara.nFamilyB, c.familyB);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, c.rateHi);
}

// Line clocks: trunc(125e6 / (16 x 60 x sub-frames) x 0.95). Candidates: mode 13 (7 pulses,
// 48 rows, 4 repeats) and mode 1 (8 pulses, 72 rows, 4 repeats).
const ZeroCase kZeroCases[] = {
    {"Chip5", 5, 5, 2, 8, 2, 192, 283, 7, 48, 2577, 13, 7, 11520},
    {"Chip5Version6", 5, 0, 6, 10, 1, 120, 305, 8, 72, 1718, 1, 8, 17280},
    {"Alias18StoredAs19", 18, 19, 0, 8, 2, 192, 283, 7, 48, 2577, 13, 7, 11520},
    {"Alias19Version6StoredAs18", 19, 18, 6, 10, 1, 120, 305, 8, 72, 1718, 1, 8, 17280},
};

INSTANTIATE_TEST_SUITE_P(Versions, Decoder9961ZeroTest, ::testing::ValuesIn(kZeroCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Stored fields

TEST_F(Decoder9961Test, StoredFieldsAreDecoded) {
  iniDLL6619(5);
  ImageBuilder b = Image9961(3);
  b.Field(16, 14, 15, 2).Field(17, 0, 0, 1).Field(17, 2, 2, 1);
  b.Field(4, 14, 15, 2).Field(4, 4, 8, 3).Field(5, 0, 2, 3);  // clock phase 2 + 3 x 4 + 32, d = 4
  b.Field(984, 0, 3, 10).Field(986, 15, 15, 1).Field(983, 0, 3, 2).Field(986, 12, 13, 2);
  b.Field(6, 6, 6, 0).Field(14, 6, 6, 1).Field(12, 0, 1, 1);
  b.Word(995, static_cast<uint16_t>(-150)).Word(994, 250).Word(993, 1);
  b.Word(992, 20).Word(991, 21).Word(990, static_cast<uint16_t>(-22));
  b.Word(989, 30).Word(988, 31).Word(987, 32);
  b.Field(1020, 0, 2, 4).Field(1020, 3, 7, 3);
  b.Field(999, 0, 1, 1).Field(999, 2, 3, 2).Field(999, 4, 5, 3);
  b.Field(999, 6, 7, 3).Field(999, 8, 9, 2).Field(999, 10, 11, 1).Field(999, 13, 15, 5);
  b.Field(981, 14, 14, 1).Field(998, 0, 2, 6).Field(998, 3, 5, 7);
  b.Field(998, 6, 7, 1).Field(998, 8, 9, 2).Field(998, 10, 11, 3).Field(998, 12, 13, 1);
  b.Word(997, 0x1716).Word(996, 0x0500);
  b.Word(1000, (100 << 8) | 7).Word(1001, 3).Word(1002, 4095).Word(1008, (50 << 8) | 2);
  b.Word(1009, 90 | (5 << 10)).Word(1013, 5700).Word(1012, (2 << 8) | 8);
  b.Word(1016, 0x5A21).Field(1017, 0, 6, 77);
  // The stored candidate: 6 pulses per row, 66 rows, 50 Hz x 1 repeat, no column-0 error.
  b.Word(1004, 50).Word(1005, (66 << 8) | 6).Word(1006, 2).Word(1007, 4095).Word(1010, 1234);
  ASSERT_EQ(Load(b), LP_OK);

  EXPECT_EQ(m_nVersionID, 3u);
  EXPECT_EQ(m_nDataPhaseR, 2u);
  EXPECT_EQ(m_nDataPhaseG, 1u);
  EXPECT_EQ(m_nClockPhase, 46u);
  EXPECT_EQ(m_nOEHiLevel, 26u);
  EXPECT_EQ(m_nOELoLevel, 3u);
  EXPECT_EQ(m_nRowMode, 2u);
  EXPECT_EQ(m_n9739Mode, 3u);
  EXPECT_EQ(nSclk_mode, 0u);
  EXPECT_EQ(m_n32Port, 1u);
  EXPECT_EQ(m_n16to16Mode, 1u);
  EXPECT_DOUBLE_EQ(m_dErrorR[0], -1.5);
  EXPECT_DOUBLE_EQ(m_dErrorR[1], 2.5);
  EXPECT_DOUBLE_EQ(m_dErrorR[2], 0.01);
  EXPECT_DOUBLE_EQ(m_dErrorG[0], 0.2);
  EXPECT_DOUBLE_EQ(m_dErrorG[2], -0.22);
  EXPECT_DOUBLE_EQ(m_dErrorB[0], 0.3);
  EXPECT_DOUBLE_EQ(m_dErrorB[2], 0.32);
  EXPECT_EQ(m_nRGBSeq, 4u);
  EXPECT_EQ(m_nRowBankingMode[0], 1u);
  EXPECT_EQ(m_nRowBankingMode[2], 3u);
  EXPECT_EQ(m_nRowPullVoltage[0], 3u);
  EXPECT_EQ(m_nRowPullVoltage[2], 1u);
  EXPECT_EQ(m_nRowPullVoltageCut[0], 13u);
  EXPECT_EQ(m_nRowPullVoltageCut[1], 6u);
  EXPECT_EQ(m_nRowPullVoltageCut[2], 7u);
  EXPECT_EQ(m_nStartColor[0], 1u);
  EXPECT_EQ(m_nStartColor[3], 1u);
  EXPECT_EQ(m_nStartScan0, 22u);
  EXPECT_EQ(m_nStartScan1, 23u);
  EXPECT_EQ(m_nStartScan2, 16u);
  EXPECT_EQ(m_nStartScan3, 5u);
  EXPECT_EQ(m_nMinPulse, 7u);
  EXPECT_EQ(m_nSysClock, 100u);
  EXPECT_EQ(m_nGammaStart, 3u);
  EXPECT_EQ(m_nGammaMax, 4095u);
  EXPECT_EQ(m_nGammaStep, 2u);
  EXPECT_EQ(m_nFieldFrequence, 50u);
  EXPECT_EQ(m_nBrightBF, 90u);
  EXPECT_EQ(m_nRepeatOffset, 5);
  EXPECT_DOUBLE_EQ(m_dDeltaK, 0.57);
  EXPECT_EQ(m_nCurrentR, 0x21u);
  EXPECT_EQ(m_nCurrentG, 0x5Au);
  EXPECT_EQ(m_nCurrentB, 77u);
  EXPECT_EQ(m_nShiftLen, 2u * 8u * 12u);
  EXPECT_EQ(fre, 4.0);
  EXPECT_EQ(m_nShiftClockDiv, 4u);
  // The stored summary stays; the fields the image does not hold come from mode 77.
  EXPECT_EQ(Selected().PwmMode.nModeId, 77u);
  EXPECT_EQ(m_DefaultPara.nRefreshRateLo, 50u);
  EXPECT_EQ(m_DefaultPara.nRepeatNum, 3u);
  EXPECT_EQ(m_DefaultPara.nGreyLevels, 4095u);
  EXPECT_EQ(m_DefaultPara.nLineClocks, 1234u);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, 3300u);
  EXPECT_EQ(m_DefaultPara.nFamilyB, 6u);
}

TEST_F(Decoder9961Test, Version6KeepsTheIpCameraValues) {
  iniDLL6619(5);
  ImageBuilder b = Image9961(6);
  for (uint32_t i = 0; i < 5; ++i) b.Field(820 - i, 3, 15, 10 * (i + 1));
  b.Field(1009, 10, 10, 1).Field(1009, 11, 12, 2);
  Load(b);
  EXPECT_EQ(m_n9935Bipcam, 1u);
  for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(m_nIPCamPara[1 + i], 10 * (i + 1) + 1);
  EXPECT_EQ(m_nIPCamPara[6], 3u);
  // Other versions do not store them: a load of one gives the load-time values.
  Load(Image9961(2).Word(816, 0xFFFF).Word(1009, 0x1C00));
  EXPECT_EQ(m_n9935Bipcam, 0u);
  EXPECT_EQ(m_nIPCamPara[5], 0u);
  EXPECT_EQ(m_nIPCamPara[6], 1u);
}

// ---- The shift clock and the 16-to-16 version

struct ClockCase {
  const char* name;
  uint32_t field, bit5, sclk;
  double fre;
  uint32_t div;
};

class Decoder9961ClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(Decoder9961ClockTest, DividerFromWords4And17) {
  test::Sandbox sandbox;
  const ClockCase& c = GetParam();
  iniDLL6619(5);
  Load(Image9961(2).Field(4, 4, 8, c.field).Field(17, 1, 1, c.bit5).Field(6, 6, 6, c.sclk));
  EXPECT_EQ(fre, c.fre);
  EXPECT_EQ(m_nShiftClockDiv, c.div);
}

const ClockCase kClockCases[] = {
    {"Plain", 3, 0, 0, 4.0, 4},
    {"HighFrequencyDoubles", 3, 0, 1, 4.0, 8},
    {"Bit5FromWord17", 31, 1, 0, 64.0, 64},
};

INSTANTIATE_TEST_SUITE_P(Words, Decoder9961ClockTest, ::testing::ValuesIn(kClockCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct VersionCase {
  const char* name;
  uint32_t stored;   // word 984 bit 15 set, word 981 bits 6..10
  uint32_t palu;     // word 998 bit 15
  uint32_t quomBit;  // word 998 bit 14
  uint32_t pending;  // m_nSetIPFlag
  uint32_t version;
};

class Decoder9961VersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(Decoder9961VersionTest, SixteenToSixteenVersion) {
  test::Sandbox sandbox;
  const VersionCase& c = GetParam();
  iniDLL6619(5);
  ImageBuilder b = Image9961(2).Field(998, 15, 15, c.palu).Field(998, 14, 14, c.quomBit);
  if (c.stored != 0) b.Field(984, 15, 15, 1).Field(981, 6, 10, c.stored);
  m_nSetIPFlag = c.pending;
  Load(b);
  EXPECT_EQ(m_n16to16Version, c.version);
  EXPECT_EQ(m_nQuomModePalu, c.pending != 0 ? 0u : c.palu);
}

const VersionCase kVersionCases[] = {
    {"Stored", 1, 1, 1, 0, 1},
    {"New16to16", 0, 1, 0, 0, 2},
    {"QuomBit", 0, 0, 1, 0, 1},
    {"Neither", 0, 0, 0, 0, 0},
    {"PendingIpVersionKeepsIt", 2, 1, 1, 1, 3},
};

INSTANTIATE_TEST_SUITE_P(Words, Decoder9961VersionTest, ::testing::ValuesIn(kVersionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Fields behind the section bases

struct BlankCase {
  const char* name;
  uint32_t version, status;
  uint32_t word, lo, value;  // what the image holds
  uint32_t time;
};

class Decoder9961BlankTest : public ::testing::TestWithParam<BlankCase> {};

TEST_P(Decoder9961BlankTest, ColumnBlankingTimeFollowsTheBlankingMode) {
  test::Sandbox sandbox;
  const BlankCase& c = GetParam();
  iniDLL6619(5);
  Load(Image9961(c.version)
           .Word(1014, static_cast<uint16_t>(c.status))
           .Field(c.word, c.lo, 15, c.value));
  EXPECT_EQ(m_nColBankingTime, c.time);
}

// BLACKADDR 214 (version 6: 239); the code field of ICREGADDR + 76 (206, version 6: 231) lies
// four bits higher in the driver block of this chip.
const BlankCase kBlankCases[] = {
    {"Mode2", 2, 2, 223, 3, 100, 100},
    {"Mode2Version6", 6, 2, 248, 3, 100, 100},
    {"Mode4", 2, 4, 218, 3, 777, 777},
    {"Mode0Code16", 2, 0, 206, 4, 16, 1},
    {"Mode0Code1", 2, 0, 206, 4, 1, 30},
    {"Mode0Code31Version6", 6, 0, 231, 4, 31, 31},
    {"Mode0IgnoresTheLowBits", 2, 0, 206, 0, 15, 0},
    {"OtherModes", 2, 3, 223, 3, 100, 0},
};

INSTANTIATE_TEST_SUITE_P(Modes, Decoder9961BlankTest, ::testing::ValuesIn(kBlankCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Decoder9961Test, RowDownAndReleaseTimesFromTheBlackTimeBlock) {
  iniDLL6619(5);
  m_nColBankingWaitingTime = 9;
  Load(Image9961(6).Word(239 + 7, 37 << 3).Word(239 + 10, (12 << 3) | 7));
  EXPECT_EQ(m_nRowDownTime, 37u);
  EXPECT_EQ(m_nColReleaseTime, 12u);
  EXPECT_EQ(m_nColBankingWaitingTime, 0u);
}

struct BaseCase {
  const char* name;
  uint32_t version;
  uint32_t icreg, black, zq, flexoe;
};

class Decoder9961BaseTest : public ::testing::TestWithParam<BaseCase> {};

TEST_P(Decoder9961BaseTest, SectionBasesFollowTheDriverCount) {
  test::Sandbox sandbox;
  const BaseCase& c = GetParam();
  iniDLL6619(5);
  Load(Image9961(c.version).Field(1012, 0, 7, 12));
  EXPECT_EQ(IPREGADDR, 4u);
  EXPECT_EQ(SCANPRGADDR, 68u);
  EXPECT_EQ(ICREGADDR, c.icreg);
  EXPECT_EQ(BLACKADDR, c.black);
  EXPECT_EQ(ZQ9737ADDR, c.zq);
  EXPECT_EQ(FLEXOEADDR, c.flexoe);
  const uint32_t lengths[] = {m_nBlockLen1, m_nBlockLen2, m_nBlockLen3, m_nBlockLen4, m_nBlockLen5};
  EXPECT_EQ(std::vector<uint32_t>(std::begin(lengths), std::end(lengths)),
            (std::vector<uint32_t>{4, 24, 5, 0, 0}));
}

const BaseCase kBaseCases[] = {
    {"Version6", 6, 155, 239, 272, 311},
    {"OtherVersions", 7, 130, 214, 247, 299},
};

INSTANTIATE_TEST_SUITE_P(Versions, Decoder9961BaseTest, ::testing::ValuesIn(kBaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Re-selection

struct MatchCase {
  const char* name;
  uint32_t shiftByte;  // word 1005 bits 0..7
  uint32_t modeId;     // 0: none matches
  uint32_t variant;
};

class Decoder9961MatchTest : public ::testing::TestWithParam<MatchCase> {};

// 6 pulses per row and 66 rows at 60 Hz x 1: modes 76 (column-0 error), 77 and 78.
TEST_P(Decoder9961MatchTest, TheFirstCandidateThatMatchesIsSelected) {
  test::Sandbox sandbox;
  const MatchCase& c = GetParam();
  iniDLL6619(5);
  const uint16_t word1005 = static_cast<uint16_t>((66 << 8) | c.shiftByte);
  ASSERT_EQ(Load(Image9961(2).Field(4, 4, 8, 3).Word(1005, word1005)), LP_OK);
  const RefreshRatePara& s = Selected();
  if (c.modeId != 0) {
    EXPECT_EQ(s.PwmMode.nModeId, c.modeId);
    EXPECT_EQ(m_DefaultPara.nModeVariant, c.variant);
    EXPECT_EQ(m_nStartRefreshSet, 1u);
  } else {
    // SetDefaultValue chose, and cleared the host's choice.
    EXPECT_EQ(m_nStartRefreshSet, 0u);
    EXPECT_EQ(m_DefaultPara.nShiftBits, s.PwmMode.nPulsesPerRow);
  }
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, s.nRefreshRateHi);
  EXPECT_EQ(m_DefaultPara.nFamilyB, s.PwmMode.nPlanPulsesPerRow);
}

const MatchCase kMatchCases[] = {
    {"FirstOfTwo", 6, 77, 0},
    {"FourteenOrMoreIsModTenWithVariant", 16, 76, 1},
    {"ThirteenShiftBitsMatchNothing", 13, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(ShiftBits, Decoder9961MatchTest, ::testing::ValuesIn(kMatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Decoder9961Test, ZeroShiftBitsDropTheVariantOfTheLastLoad) {
  iniDLL6619(5);
  // 8 pulses per row (version 6) and 52 rows: mode 100 without, mode 102 with column-0 error.
  const ImageBuilder zero = Image9961(6).Word(1005, 52 << 8);
  ASSERT_EQ(Load(zero), LP_OK);
  EXPECT_EQ(Selected().PwmMode.nModeId, 100u);
  ASSERT_EQ(Load(Image9961(6).Word(1005, (66 << 8) | 16)), LP_OK);
  EXPECT_EQ(Selected().PwmMode.nModeId, 76u);
  ASSERT_EQ(Load(zero), LP_OK);
  EXPECT_EQ(m_DefaultPara.nShiftBits, 8u);
  EXPECT_EQ(m_DefaultPara.nModeVariant, 0u);
  EXPECT_EQ(Selected().PwmMode.nModeId, 100u);
}

TEST_F(Decoder9961Test, AFlexibleBlockPastTheRowAreaLeavesNoCandidate) {
  iniDLL6619(5);
  ASSERT_EQ(Load(Image9961(2).Word(1005, (66 << 8) | 6)), LP_OK);
  const uint32_t index = m_nDefaultIndex;
  ASSERT_NE(index, 0u);
  // 255 drivers put the flexible OE block at 1271, behind the end of the row area.
  EXPECT_EQ(Load(Image9961(2).Field(1012, 0, 7, 255).Word(1000, 90 << 8)), LP_CANNOT_COMPUTE);
  EXPECT_EQ(m_nRefreshRateNum, 0u);
  EXPECT_EQ(m_nDefaultIndex, 0u);
  EXPECT_EQ(FLEXOEADDR, 1271u);
  EXPECT_EQ(m_nSysClock, 90u);
  EXPECT_EQ(bLoad, 1);
}

// ---- Hand-back

TEST_F(Decoder9961Test, TheImageIsHandedBackAsLoaded) {
  iniDLL6619(19);
  ImageBuilder b = Image9961(6, 19);
  for (uint32_t n = 2; n < 1024; n += 7) b.Word(n, static_cast<uint16_t>(n * 41u + 3u));
  b.Header8044().StoredChipId(19).IpVersion(6);
  Load(b);
  std::vector<uint16_t> out(1024, 0);
  ASSERT_EQ(getConfigBuffer6619(out.data(), 2048), LP_OK);
  EXPECT_EQ(out, b.Words());
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST_F(Decoder9961Test, APendingQuomModeIsWrittenBackOnLoad) {
  iniDLL6619(5);
  m_nIPVersionFlag = 1;
  m_nQuomMode = 1;
  const ImageBuilder b = Image9961(2);
  Load(b);
  uint32_t word = 0;
  ASSERT_EQ(ReadLine(998, &word), LP_OK);
  EXPECT_EQ(word, 1u << 14);
  // The version was derived from the image before the rewrite.
  EXPECT_EQ(m_n16to16Version, 0u);
  std::vector<uint16_t> out(1024, 0);
  ASSERT_EQ(getConfigBuffer6619(out.data(), 2048), LP_OK);
  std::vector<uint16_t> expected = b.Words();
  expected[998] = 1u << 14;
  EXPECT_EQ(out, expected);
}

}  // namespace
}  // namespace lp
