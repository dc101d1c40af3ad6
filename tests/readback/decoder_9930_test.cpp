// Loading 9930 images (chip id 6, selected as 6, 21 or 23; IP version 5 and the others): the
// stored fields, the defaults of zero words, the column blanking times behind the section
// bases, the re-selection of the stored candidate, the 16-to-16 version and Quom handling, and
// the image handed back.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "support/tail_defaults.h"

namespace lp {
namespace {

using test::HandBack;
using test::ImageBuilder;
using test::Load;
using test::OlderChipImage;
using test::PutRegField;
using test::SelectLayout;
using test::WithWords;

class Decoder9930Test : public test::SandboxTest {};

// ---- Stored fields

TEST_F(Decoder9930Test, StoredFieldsAreDecodedAndHandedBackUnchanged) {
  iniDLL6619(21);
  ImageBuilder b = OlderChipImage(21, 0, 8);
  b.Field(16, 14, 15, 2).Word(17, 0b101);  // data phase green 1, clock phase bit 5
  b.Word(982, 48);
  b.Field(1020, 0, 2, 4).Field(986, 12, 13, 1).Field(986, 15, 15, 1);
  b.Field(984, 0, 3, 2).Field(983, 0, 3, 1);
  b.Field(984, 4, 4, 1).Field(984, 6, 6, 1);  // inverted bit 2 of the red and blue pull voltage
  b.Field(6, 6, 6, 1);                        // high-frequency shift clock
  b.Word(995, static_cast<uint16_t>(-150)).Word(994, 250).Word(993, 1);
  b.Word(992, 20).Word(991, 21).Word(990, static_cast<uint16_t>(-22));
  b.Word(989, 30).Word(988, 31).Word(987, 32);
  b.Field(14, 4, 5, 2).Field(14, 6, 6, 1);
  b.Field(999, 0, 1, 1).Field(999, 2, 3, 2).Field(999, 4, 5, 3);
  b.Field(999, 6, 7, 3).Field(999, 8, 9, 2).Field(999, 10, 11, 1).Field(999, 13, 15, 5);
  b.Field(981, 14, 14, 1).Field(998, 0, 2, 6).Field(998, 3, 5, 7);
  b.Field(998, 6, 7, 1).Field(998, 8, 9, 2).Field(998, 10, 11, 3).Field(998, 12, 13, 1);
  b.Word(997, 0x1716).Word(996, 0x0500);
  b.Field(4, 14, 15, 2).Field(5, 0, 2, 3);
  b.Word(1000, (125 << 8) | 7).Word(1001, 3).Word(1002, 4095).Word(1008, (60 << 8) | 2);
  b.Word(1009, 90 | (5 << 10)).Word(1013, 5700).Word(968, 250);
  b.Word(1016, (90 << 8) | 33).Field(1017, 0, 6, 77);
  // The stored candidate: 5 pulses per row, 80 rows, 60 Hz, column-0 error, 9930 mode 0.
  b.Word(1004, 60).Word(1005, (80 << 8) | 0x15).Word(1007, 4095).Word(1010, 1234);
  b.Word(1014, 4);
  SelectLayout(0, 8);
  PutRegField(b, static_cast<int32_t>(BLACKADDR) + 4, 3, 15, 50);
  PutRegField(b, static_cast<int32_t>(BLACKADDR) + 5, 3, 15, 40);
  PutRegField(b, static_cast<int32_t>(BLACKADDR) + 7, 3, 15, 20);
  PutRegField(b, static_cast<int32_t>(BLACKADDR) + 10, 3, 15, 30);
  ASSERT_EQ(Load(b), LP_OK);

  EXPECT_EQ(nchipID, 6u);
  EXPECT_EQ(m_nDataPhaseR, 2u);
  EXPECT_EQ(m_nDataPhaseG, 1u);
  EXPECT_EQ(m_nTotalLine, 48u);
  EXPECT_EQ(m_n9739Mode, 8u);
  EXPECT_EQ(m_nRowMode, 1u);
  EXPECT_EQ(m_nOEHiLevel, 18u);
  EXPECT_EQ(m_nOELoLevel, 3u);
  EXPECT_EQ(m_nScanNum, 16u);
  EXPECT_EQ(nSclk_mode, 1u);
  EXPECT_DOUBLE_EQ(m_dErrorR[0], -1.5);
  EXPECT_DOUBLE_EQ(m_dErrorR[1], 2.5);
  EXPECT_DOUBLE_EQ(m_dErrorR[2], 0.01);
  EXPECT_DOUBLE_EQ(m_dErrorG[2], -0.22);
  EXPECT_DOUBLE_EQ(m_dErrorB[0], 0.30);
  EXPECT_DOUBLE_EQ(m_dErrorB[2], 0.32);
  EXPECT_EQ(m_n16to16Mode, 1u);
  EXPECT_EQ(m_n32Port, 1u);
  EXPECT_EQ(m_nRGBSeq, 4u);
  EXPECT_EQ(m_nRowBankingMode[0], 1u);
  EXPECT_EQ(m_nRowBankingMode[2], 3u);
  EXPECT_EQ(m_nRowPullVoltage[0], 3u);
  EXPECT_EQ(m_nRowPullVoltage[1], 6u);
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
  EXPECT_EQ(m_nColBlankingStatus, 4u);
  EXPECT_EQ(m_nColBankingTime, 50u);
  EXPECT_EQ(m_nColBankingWaitingTime, 40u);
  EXPECT_EQ(m_nRowDownTime, 20u);
  EXPECT_EQ(m_nColReleaseTime, 30u);
  EXPECT_EQ(m_nClockPhase, 46u);
  EXPECT_EQ(m_nMinPulse, 7u);
  EXPECT_EQ(m_nSysClock, 125u);
  EXPECT_EQ(m_nGammaStart, 3u);
  EXPECT_EQ(m_nGammaMax, 4095u);
  EXPECT_EQ(m_nGammaStep, 2u);
  EXPECT_EQ(m_nFieldFrequence, 60u);
  EXPECT_EQ(m_nBrightBF, 90u);
  EXPECT_EQ(m_nRepeatOffset, 5);
  EXPECT_DOUBLE_EQ(m_dDeltaK, 0.57);
  EXPECT_EQ(m_nShiftClockDiv, 10u);
  EXPECT_DOUBLE_EQ(fre, 5.0);
  EXPECT_EQ(m_nCurrentR, 33u);
  EXPECT_EQ(m_nCurrentG, 90u);
  EXPECT_EQ(m_nCurrentB, 77u);
  EXPECT_EQ(m_nShiftLen, 128u);
  EXPECT_EQ(m_n3Dpara, 250u);
  EXPECT_EQ(m_n16to16Version, 1u);
  // The total line count places the flexible OE block: 6 steps of 8 lines, 5 words each,
  // doubled by the high-frequency clock.
  EXPECT_EQ(FLEXOEADDR, 361u + 60u);

  EXPECT_EQ(m_nDefaultIndex, 6u);
  EXPECT_EQ(m_RefreshRateList[6].PwmMode.nModeId, 157u);
  EXPECT_EQ(m_DefaultPara.nShiftBits, 5u);
  EXPECT_EQ(m_DefaultPara.nSubFrames, 80u);
  EXPECT_EQ(m_DefaultPara.nModeVariant, 1u);
  EXPECT_EQ(m_DefaultPara.nRefreshRateLo, 60u);
  EXPECT_EQ(m_DefaultPara.nRepeatNum, 1u);
  EXPECT_EQ(m_DefaultPara.nGreyLevels, 4095u);
  EXPECT_EQ(m_DefaultPara.nLineClocks, 1234u);
  EXPECT_EQ(m_DefaultPara.nUsePercent, 95u);
  EXPECT_EQ(m_DefaultPara.nFamilyB, 4u);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, 4800u);
  EXPECT_EQ(m_nStartRefreshSet, 1u);
  EXPECT_EQ(nHighBitsMode, 1u);

  EXPECT_TRUE(test::SameImage(HandBack(), WithWords(b, {test::DecodeMark(b)})));
  EXPECT_EQ(test::Line(1005), (80u << 8) | 0x15);
}

// ---- Zero words

struct ZeroCase {
  const char* name;
  uint32_t selected, version, rowType, scan, variantBefore;
  uint32_t shiftBits, subFrames, lineClocks, modeId;
};

class Decoder9930ZeroTest : public ::testing::TestWithParam<ZeroCase> {};

// The defaults of the key words name a candidate of the plan, so the decode finds it again
// and its fields stay as decoded (a row with id 218 keeps every chip-6 plan non-empty).
TEST_P(Decoder9930ZeroTest, ZeroWordsTakeTheDefaultsOfTheDecoder) {
  test::Sandbox sandbox;
  const ZeroCase& c = GetParam();
  iniDLL6619(c.selected);
  m_DefaultPara.nModeVariant = c.variantBefore;
  ImageBuilder b = OlderChipImage(0, c.version, c.rowType);
  b.Field(9, 8, 13, c.scan - 1);
  ASSERT_EQ(Load(b), LP_OK);
  EXPECT_EQ(nchipID, 6u);
  EXPECT_EQ(m_RefreshRateList[m_nDefaultIndex].PwmMode.nModeId, c.modeId);
  EXPECT_EQ(nHighBitsMode, 1u);
  EXPECT_EQ(m_DefaultPara.nShiftBits, c.shiftBits);
  EXPECT_EQ(m_DefaultPara.nSubFrames, c.subFrames);
  EXPECT_EQ(m_DefaultPara.nLineClocks, c.lineClocks);
  EXPECT_EQ(m_DefaultPara.nRefreshRateLo, 60u);
  EXPECT_EQ(m_DefaultPara.nRepeatNum, 1u);
  EXPECT_EQ(m_DefaultPara.nGreyLevels, 65535u);
  EXPECT_EQ(m_DefaultPara.nUsePercent, 95u);
  EXPECT_EQ(m_nTotalLine, 40u);
  test::ExpectTailDefaults(5, 0.6);
  EXPECT_EQ(m_nShiftClockDiv, 5u);
  EXPECT_EQ(m_n3Dpara, 0u);
}

// Line clocks: trunc(125e6 / (scan x 60 x sub-frames) x 0.95). A zero shift-bits byte takes
// the variant 0 (mode 203, not 205 with the column-0 error): the load drops the variant of
// before, and version 5 clears it.
const ZeroCase kZeroCases[] = {
    {"Type2DropsTheVariantOfBefore", 6, 0, 2, 8, 1, 8, 39, 6343, 203},
    {"Type6", 6, 0, 6, 16, 0, 4, 64, 1932, 172},
    {"Type1", 6, 0, 1, 16, 0, 4, 8, 15462, 219},
    {"Alias23Type10", 23, 0, 10, 16, 0, 4, 8, 15462, 219},
    {"Version5Type2ClearsTheVariant", 6, 5, 2, 8, 1, 8, 39, 6343, 203},
    {"Version5Type7", 6, 5, 7, 16, 1, 4, 64, 1932, 172},
    {"Alias21Version5Type1", 21, 5, 1, 16, 1, 4, 64, 1932, 172},
};

INSTANTIATE_TEST_SUITE_P(Decoders, Decoder9930ZeroTest, ::testing::ValuesIn(kZeroCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Shift-bits byte

struct ShiftByteCase {
  const char* name;
  uint32_t version, mode, shiftWord, byte;
  uint32_t modeVariant, modeId;
};

class Decoder9930ShiftByteTest : public ::testing::TestWithParam<ShiftByteCase> {};

// The stretched 9930 modes store the variant one (mode 2) or two (mode 3) higher; the shift
// length picks plans whose rows run in the stored mode. Modes 157 and 156 both have 5 pulses
// and 80 rows, 157 with the column-0 error.
TEST_P(Decoder9930ShiftByteTest, SplitsByTheStored9930Mode) {
  test::Sandbox sandbox;
  const ShiftByteCase& c = GetParam();
  iniDLL6619(6);
  ImageBuilder b = OlderChipImage(6, c.version, 0);
  b.Field(10, 0, 6, c.shiftWord)
      .Field(981, 4, 5, c.mode)
      .Word(1005, static_cast<uint16_t>((80 << 8) | c.byte));
  ASSERT_EQ(Load(b), LP_OK);
  EXPECT_EQ(m_DefaultPara.nShiftBits, 5u);
  EXPECT_EQ(m_DefaultPara.nModeVariant, c.modeVariant);
  EXPECT_EQ(m_RefreshRateList[m_nDefaultIndex].PwmMode.nModeId, c.modeId);
  EXPECT_EQ(nHighBitsMode, 1u);
}

const ShiftByteCase kShiftByteCases[] = {
    {"Mode2", 0, 2, 23, 0x25, 1, 157},         {"Mode3", 0, 3, 47, 0x25, 0, 156},
    {"Mode0Variant1", 0, 0, 7, 0x15, 1, 157},  {"Mode0Variant0", 0, 0, 7, 0x05, 0, 156},
    {"Version5Mode2", 5, 2, 23, 0x25, 1, 157},
};

INSTANTIATE_TEST_SUITE_P(Bytes, Decoder9930ShiftByteTest, ::testing::ValuesIn(kShiftByteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Column blanking times

struct BlankingCase {
  const char* name;
  uint32_t version, rowType, status;
  uint32_t colBankingTime;
};

class Decoder9930BlankingTest : public ::testing::TestWithParam<BlankingCase> {};

// Every source holds a different value, so the test sees which one was read; the code lookup
// steps 17 words of 8 for the row types of the decoder's group, else of 4.
TEST_P(Decoder9930BlankingTest, ColumnBlankingTimeComesFromTheStatusSource) {
  test::Sandbox sandbox;
  const BlankingCase& c = GetParam();
  iniDLL6619(6);
  ImageBuilder b = OlderChipImage(6, c.version, c.rowType);
  b.Word(1014, static_cast<uint16_t>(c.status));
  SelectLayout(c.version, c.rowType);
  PutRegField(b, static_cast<int32_t>(BLACKADDR) + 9, 3, 15, 900);
  PutRegField(b, static_cast<int32_t>(BLACKADDR) + 4, 3, 15, 400);
  PutRegField(b, static_cast<int32_t>(ICREGADDR) + 17 * 8, 0, 4, 31);  // time 31
  PutRegField(b, static_cast<int32_t>(ICREGADDR) + 17 * 4, 0, 4, 16);  // time 1
  ASSERT_EQ(Load(b), LP_OK);
  EXPECT_EQ(m_nColBankingTime, c.colBankingTime);
}

const BlankingCase kBlankingCases[] = {
    {"Status2", 0, 0, 2, 900},
    {"Status4", 0, 6, 4, 400},
    {"Status1", 0, 0, 1, 0},
    {"CodeGroupA", 0, 6, 0, 31},
    {"CodeType10OutsideGroupA", 0, 10, 0, 1},
    {"Version5CodeType10InGroupB", 5, 10, 0, 31},
    {"Version5CodeType0", 5, 0, 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Sources, Decoder9930BlankingTest, ::testing::ValuesIn(kBlankingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Re-selection

// At 384 columns the rows that fit run only in the stretched 9930 mode 2; two of them (modes
// 160 and 161: 7 pulses, 72 rows, 60 Hz) carry the same key.
ImageBuilder WideImage(uint32_t version, uint32_t mode, uint32_t byte) {
  ImageBuilder b = OlderChipImage(6, version, 0);
  b.Field(10, 0, 6, 23).Field(981, 4, 5, mode).Word(1005, static_cast<uint16_t>((72 << 8) | byte));
  return b;
}

struct FixCase {
  const char* name;
  uint32_t version;
  uint16_t fixWord;
  uint32_t index;
};

class Decoder9930FixTest : public ::testing::TestWithParam<FixCase> {};

TEST_P(Decoder9930FixTest, FixValueOf190KeepsTheLastMatch) {
  test::Sandbox sandbox;
  const FixCase& c = GetParam();
  iniDLL6619(6);
  ASSERT_EQ(Load(WideImage(c.version, 2, 0x17).Word(1015, c.fixWord)), LP_OK);
  EXPECT_EQ(m_nDefaultIndex, c.index);
  EXPECT_EQ(m_RefreshRateList[c.index].PwmMode.nModeId, c.index == 4 ? 160u : 161u);
  EXPECT_EQ(m_DefaultPara.nFamilyB, 7u);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, 4320u);
  EXPECT_EQ(nHighBitsMode, 1u);
}

const FixCase kFixCases[] = {
    {"NoFixValue", 0, 0, 4},
    {"Fix190", 0, 190, 5},
    {"Fix200", 0, 200, 4},
    {"Version5Fix190", 5, 190, 5},
};

INSTANTIATE_TEST_SUITE_P(FixValues, Decoder9930FixTest, ::testing::ValuesIn(kFixCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Decoder9930Test, CandidateMustRunInTheStored9930Mode) {
  iniDLL6619(6);
  // Mode 0 with the key of modes 160 and 161: neither runs in mode 0, SetDefaultValue chooses.
  ASSERT_EQ(Load(WideImage(0, 0, 0x07)), LP_OK);
  EXPECT_NE(m_nDefaultIndex, 4u);
  EXPECT_NE(m_nDefaultIndex, 5u);
  EXPECT_EQ(nHighBitsMode, 0u);
  const RefreshRatePara& chosen = m_RefreshRateList[m_nDefaultIndex];
  EXPECT_EQ(m_DefaultPara.nFamilyB, chosen.PwmMode.nPlanPulsesPerRow);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, chosen.nRefreshRateHi);
}

// The 9930 mode persists in word 981 beside the stored timing (word 1005, whose variant the
// mode offsets). A reload keeps a mode that the stored candidate runs in; a mode the host set
// without that timing is chosen again by the default selection, from the candidate.
struct ModeRoundTripCase {
  const char* name;
  int32_t hostMode;  // -1: none set after the load
  uint32_t reloaded;
};

class Decoder9930ModeRoundTripTest : public ::testing::TestWithParam<ModeRoundTripCase> {};

TEST_P(Decoder9930ModeRoundTripTest, ReloadKeepsOnlyAModeTheStoredCandidateRunsIn) {
  test::Sandbox sandbox;
  const ModeRoundTripCase& c = GetParam();
  iniDLL6619(6);
  ASSERT_EQ(Load(WideImage(0, 2, 0x17)), LP_OK);
  ASSERT_EQ(m_n9930Mode, 2u);
  const uint32_t selected = m_nDefaultIndex;
  if (c.hostMode >= 0) {
    ASSERT_EQ(Set9930Mode(static_cast<uint32_t>(c.hostMode)), LP_OK);
  }
  const std::vector<uint16_t> image = HandBack();
  ASSERT_EQ(loadConfigBuffer6619(reinterpret_cast<const uint8_t*>(image.data()),
                                 static_cast<int32_t>(2 * image.size())),
            LP_OK);
  uint32_t mode = 9;
  EXPECT_EQ(Get9930Mode(&mode), LP_OK);
  EXPECT_EQ(mode, c.reloaded);
  EXPECT_EQ(m_RefreshRateList[m_nDefaultIndex].nModeFlags9930[mode], 1u);
  if (c.hostMode < 0) {
    EXPECT_EQ(m_nDefaultIndex, selected);
  }
}

// The stored key (modes 160 and 161) runs only in mode 2; the default selection then picks a
// candidate of mode 0.
const ModeRoundTripCase kModeRoundTripCases[] = {
    {"StoredMode2", -1, 2},
    {"HostMode3", 3, 0},
    {"HostMode1", 1, 0},
    {"HostMode0", 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Modes, Decoder9930ModeRoundTripTest,
                         ::testing::ValuesIn(kModeRoundTripCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- 16-to-16 version and Quom handling

struct VersionCase {
  const char* name;
  uint32_t version;
  uint16_t word998, word984, word981;
  uint32_t expected;
};

class Decoder9930VersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(Decoder9930VersionTest, VersionFollowsTheDecoderForm) {
  test::Sandbox sandbox;
  const VersionCase& c = GetParam();
  iniDLL6619(6);
  ImageBuilder b = OlderChipImage(6, c.version, 0);
  b.Word(998, c.word998).Word(984, c.word984).Word(981, c.word981);
  ASSERT_EQ(Load(b), LP_OK);
  EXPECT_EQ(m_n16to16Version, c.expected);
  EXPECT_EQ(m_nQuomModePalu, static_cast<uint32_t>(c.word998 >> 15));
}

const VersionCase kVersionCases[] = {
    {"StoredVersion", 0, 0, 0x8000, 3 << 6, 3}, {"Palu", 0, 0x8000, 0, 0, 2},
    {"NoQuomBitGives1", 0, 0, 0, 0, 1},         {"Version5QuomBit", 5, 0x4000, 0, 0, 1},
    {"Version5NoQuomBit", 5, 0, 0, 0, 0},       {"Version5Palu", 5, 0xC000, 0, 0, 2},
};

INSTANTIATE_TEST_SUITE_P(Forms, Decoder9930VersionTest, ::testing::ValuesIn(kVersionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Version 5 without external resistances: range 1 in bits 4..5 of ICREGADDR + 12..14 (165).
constexpr std::pair<uint32_t, uint16_t> kRange1[] = {{177, 1 << 4}, {178, 1 << 4}, {179, 1 << 4}};

TEST_F(Decoder9930Test, Version5WritesWord11Bit12FromThePaluBit) {
  iniDLL6619(6);
  ImageBuilder b = WideImage(5, 2, 0x17);
  ASSERT_EQ(Load(b), LP_OK);
  EXPECT_TRUE(test::SameImage(
      HandBack(),
      WithWords(b, {test::DecodeMark(b), {11, 1 << 12}, kRange1[0], kRange1[1], kRange1[2]})));
  ImageBuilder palu = WideImage(5, 2, 0x17);
  palu.Field(998, 15, 15, 1).Field(11, 12, 12, 1);
  ASSERT_EQ(Load(palu), LP_OK);
  EXPECT_TRUE(test::SameImage(
      HandBack(),
      WithWords(palu, {test::DecodeMark(palu), {11, 0}, kRange1[0], kRange1[1], kRange1[2]})));
}

struct PendingCase {
  const char* name;
  uint32_t ipVersion;
  uint16_t fixWord;
  uint16_t handedFixWord;
  uint32_t index;
};

class Decoder9930PendingTest : public ::testing::TestWithParam<PendingCase> {};

// An IP version given before the load: version 5 corrects a stored fix value of 4.0 or 4.2 of
// the old IP versions to 1.90, which then keeps the last matching candidate.
TEST_P(Decoder9930PendingTest, PendingIpVersionCorrectsTheFixValue) {
  test::Sandbox sandbox;
  const PendingCase& c = GetParam();
  iniDLL6619(6);
  m_nIPVersion = c.ipVersion;
  m_nSetIPFlag = 1;
  m_nIPVersionFlag = 1;
  m_n16to16Version = 9;
  ImageBuilder b = WideImage(5, 2, 0x17);
  b.Word(1015, c.fixWord);
  ASSERT_EQ(Load(b), LP_OK);
  EXPECT_EQ(m_nDefaultIndex, c.index);
  EXPECT_EQ(m_n16to16Version, 9u);
  // Word 11 bit 12 from the Palu bit (0 kept from before the load), the Quom mode rewritten
  // into word 998 bit 14, the IP version into word 980.
  EXPECT_TRUE(test::SameImage(HandBack(), WithWords(b, {test::DecodeMark(b),
                                                        {11, 1 << 12},
                                                        {998, 1 << 14},
                                                        {980, static_cast<uint16_t>(c.ipVersion)},
                                                        {1015, c.handedFixWord},
                                                        kRange1[0],
                                                        kRange1[1],
                                                        kRange1[2]})));
}

const PendingCase kPendingCases[] = {
    {"Ip150Fix405", 150, 405, 190, 5},
    {"Ip209Fix420", 209, 420, 190, 5},
    {"Ip208Fix405", 208, 405, 405, 4},
    {"Ip150Fix410", 150, 410, 410, 4},
};

INSTANTIATE_TEST_SUITE_P(IpVersions, Decoder9930PendingTest, ::testing::ValuesIn(kPendingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Decoder9930Test, IpVersionFlagRewritesTheQuomMode) {
  iniDLL6619(6);
  m_nIPVersionFlag = 1;
  ImageBuilder b = WideImage(0, 2, 0x17);
  ASSERT_EQ(Load(b), LP_OK);
  EXPECT_TRUE(test::SameImage(HandBack(), WithWords(b, {test::DecodeMark(b), {998, 1 << 14}})));
}

// ---- Resistance fields of version 5

struct ResistanceCase {
  const char* name;
  uint32_t rowType;
  std::vector<int32_t> offsets;
};

class Decoder9930ResistanceTest : public ::testing::TestWithParam<ResistanceCase> {};

TEST_P(Decoder9930ResistanceTest, Version5WritesRange1WithoutExternalResistances) {
  test::Sandbox sandbox;
  const ResistanceCase& c = GetParam();
  iniDLL6619(6);
  ASSERT_EQ(Load(OlderChipImage(6, 5, c.rowType)), LP_OK);
  ASSERT_EQ(ICREGADDR, 165u);
  const std::vector<uint16_t> out = HandBack();
  for (int32_t k = 0; k < 32; ++k) {
    const bool written = std::find(c.offsets.begin(), c.offsets.end(), k) != c.offsets.end();
    EXPECT_EQ(out[165 + k], written ? 1 << 4 : 0) << "ICREGADDR + " << k;
  }
  // With external resistances (word 1016 bit 7) the fields keep the image's values.
  ImageBuilder external = OlderChipImage(6, 5, c.rowType);
  external.Field(1016, 7, 7, 1);
  ASSERT_EQ(Load(external), LP_OK);
  EXPECT_EQ(HandBack()[165 + c.offsets[0]], 0);
}

const ResistanceCase kResistanceCases[] = {
    {"Type2", 2, {24, 28}},
    {"Type11", 11, {24, 28}},
    {"Type6", 6, {24, 25, 26, 28, 29, 30}},
    {"Type0", 0, {12, 13, 14}},
};

INSTANTIATE_TEST_SUITE_P(RowTypes, Decoder9930ResistanceTest, ::testing::ValuesIn(kResistanceCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lp
