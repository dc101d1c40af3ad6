// Loading 9931 images (chip id 20, also selected as 13): the defaults of zero words per
// row-decoder type, the stored fields and the getters' reloads, the re-selection of the stored
// candidate and the words the load writes into the image it hands back.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/state.h"
#include "support/image_builder.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::ImageBuilder;

// A 9931 image with plausible timing: 16 scan lines, shift length 16, divider 1.
ImageBuilder Image9931(uint32_t rowType = 0, uint32_t storedId = 20, uint32_t words = 1024) {
  ImageBuilder b(words);
  b.Header8044().StoredChipId(storedId).RowDecoderType(rowType).Field(9, 8, 13, 15);
  return b;
}

uint32_t Load(const ImageBuilder& b) {
  const std::vector<uint8_t> bytes = b.Bytes();
  return loadConfigBuffer6619(bytes.data(), static_cast<int32_t>(bytes.size()));
}

std::vector<uint16_t> HandBack(uint32_t words) {
  std::vector<uint16_t> out(words, 0);
  EXPECT_EQ(getConfigBuffer6619(out.data(), static_cast<int32_t>(2 * words)), LP_OK);
  return out;
}

const RefreshRatePara& Selected() { return m_RefreshRateList[m_nDefaultIndex]; }

class Decoder9931Test : public test::SandboxTest {};

// ---- Zero words, per row-decoder type

struct TypeCase {
  const char* name;
  uint32_t rowType;
  uint32_t pullVoltage;  // each colour: bit 2 from word 984, inverted, for some types
  uint16_t lineWord;     // word 982 handed back
  uint16_t lineGroups;   // word 13 bits 8..13 handed back
  uint16_t decodeFlag;   // word 44 bit 15 handed back
  uint32_t startScan0, startScan3;
};

class Decoder9931TypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(Decoder9931TypeTest, ZeroWordsTakeTheirDefaults) {
  test::Sandbox sandbox;
  const TypeCase& c = GetParam();
  iniDLL6619(20);
  ASSERT_EQ(Load(Image9931(c.rowType)), LP_OK);
  EXPECT_EQ(m_nTotalLine, 64u);
  EXPECT_EQ(m_nShiftLen, 16u);
  EXPECT_EQ(m_nScanNum, 16u);
  EXPECT_DOUBLE_EQ(fre, 1.0);
  EXPECT_EQ(m_nShiftClockDiv, 1u);
  EXPECT_EQ(m_n16to16Version, 3u);
  EXPECT_EQ(m_nMinPulse, 5u);
  EXPECT_EQ(m_nSysClock, 125u);
  EXPECT_EQ(m_nGammaStart, 2u);
  EXPECT_EQ(m_nGammaMax, 65535u);
  EXPECT_EQ(m_nFieldFrequence, 60u);
  EXPECT_EQ(m_nBrightBF, 100u);
  EXPECT_DOUBLE_EQ(m_dDeltaK, 0.6);
  EXPECT_EQ(m_nOEHiLevel, 3u);
  for (uint32_t colour = 0; colour < 3; ++colour) {
    EXPECT_EQ(m_nRowPullVoltage[colour], c.pullVoltage);
  }
  EXPECT_EQ(m_nStartScan0, c.startScan0);
  EXPECT_EQ(m_nStartScan3, c.startScan3);
  // Four slots, 64 sub-frames, mode 0: mode 11 at 60 Hz, trunc(125e6 / (16 x 60 x 64) x 0.95)
  // line clocks.
  EXPECT_EQ(m_DefaultPara.nShiftBits, 4u);
  EXPECT_EQ(m_DefaultPara.nSubFrames, 64u);
  EXPECT_EQ(m_DefaultPara.nModeVariant, 0u);
  EXPECT_EQ(m_DefaultPara.nSubVariant, 0u);
  EXPECT_EQ(m_DefaultPara.nGreyLevels, 0u);
  EXPECT_EQ(m_DefaultPara.nRepeatNum, 1u);
  EXPECT_EQ(m_DefaultPara.nLineClocks, 1932u);
  EXPECT_EQ(Selected().Mode9931.nModeId, 11u);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, 3840u);
  // The bases of the chip; the line count does not move its flexible OE block.
  EXPECT_EQ(IPREGADDR, 4u);
  EXPECT_EQ(STREAMADDR, 248u);
  EXPECT_EQ(ICREGADDR, 264u);
  EXPECT_EQ(BLACKADDR, 496u);
  EXPECT_EQ(ZQ9737ADDR, 580u);
  EXPECT_EQ(FLEXOEADDR, 1024u);
  const uint32_t lengths[] = {m_nBlockLen1, m_nBlockLen2, m_nBlockLen3, m_nBlockLen4, m_nBlockLen5,
                              m_nBlockLen6, m_nBlockLen7, m_nBlockLen8, m_nBlockLen9};
  EXPECT_EQ(std::vector<uint32_t>(std::begin(lengths), std::end(lengths)),
            (std::vector<uint32_t>{13, 8, 62, 0, 0, 0, 0, 0, 0}));

  const std::vector<uint16_t> out = HandBack(1024);
  EXPECT_EQ(out[982], c.lineWord);
  EXPECT_EQ((out[13] >> 8) & 0x3F, c.lineGroups);
  EXPECT_EQ(out[44] >> 15, c.decodeFlag);
}

// Types 6 and 11 take the start-scan values from the (here empty) code fields.
const TypeCase kTypeCases[] = {
    {"Type0", 0, 0, 0, 0, 1, 16, 0},    {"Type1SetsNoDecodeFlag", 1, 0, 0, 0, 0, 16, 0},
    {"Type6", 6, 4, 64, 0, 1, 0, 0},    {"Type7", 7, 4, 64, 0, 0, 16, 0},
    {"Type10", 10, 4, 64, 0, 1, 16, 0}, {"Type15", 15, 0, 64, 7, 1, 16, 0},
};

INSTANTIATE_TEST_SUITE_P(RowDecoderTypes, Decoder9931TypeTest, ::testing::ValuesIn(kTypeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Stored fields

TEST_F(Decoder9931Test, StoredFieldsAndReloadedSettings) {
  iniDLL6619(20);
  ImageBuilder b = Image9931(0, 20, 2048);
  b.Field(1020, 15, 15, 1).Field(10, 0, 6, 63);  // custom mode: (63 + 1) x 16 / 2
  b.Field(1003, 7, 10, 9).Field(956, 8, 8, 1).Field(956, 0, 6, 99).Field(962, 15, 15, 1);
  b.Field(959, 9, 11, 5).Word(968, 250).Word(982, 48);
  b.Word(12, 3).Field(14, 4, 4, 1);  // the 9961's 16-to-16 bits are not this chip's
  b.Word(957, (42 << 8) | 21).Word(1026, 5 << 3).Word(1015, 250);
  b.Field(1020, 0, 2, 2).Word(995, static_cast<uint16_t>(-7)).Word(987, 300);
  b.Field(999, 6, 7, 1).Field(984, 4, 6, 0);
  // Mode 1, 8 slots, 64 sub-frames: mode 35.
  b.Word(1005, (64 << 8) | 108);
  ASSERT_EQ(Load(b), LP_OK);

  EXPECT_EQ(m_nCustomMode, 1u);
  EXPECT_EQ(m_nShiftLen, 512u);
  EXPECT_EQ(m_n9931AddBrightMode, 9u);
  EXPECT_EQ(m_n9931FlagA, 1u);
  EXPECT_EQ(m_n9931FlagB, 0u);
  EXPECT_EQ(m_n9931FlagC, 1u);
  EXPECT_EQ(m_nColBlankingFlags[0], 1u);
  EXPECT_EQ(m_nColBlankingFlags[1], 0u);
  EXPECT_EQ(m_nColBlankingFlags[2], 1u);
  EXPECT_EQ(m_n3Dpara, 250u);
  EXPECT_EQ(m_nTotalLine, 48u);
  EXPECT_EQ(m_n16to16Mode, 0u);
  EXPECT_EQ(m_nRGBSeq, 2u);
  EXPECT_DOUBLE_EQ(m_dErrorR[0], -0.07);
  EXPECT_DOUBLE_EQ(m_dErrorB[2], 3.0);
  // Row-decoder type 0 takes no pull-voltage bit from word 984.
  EXPECT_EQ(m_nRowPullVoltage[0], 1u);
  // Reloaded by GetError and GetFixValue.
  EXPECT_EQ(m_nGain9931[0], 21u);
  EXPECT_EQ(m_nGain9931[1], 42u);
  EXPECT_EQ(m_nGain9931[2], 99u);
  EXPECT_EQ(m_nFixMode12, 5u);
  EXPECT_DOUBLE_EQ(m_dR0Scale, 2.5);
  EXPECT_EQ(Selected().Mode9931.nModeId, 35u);
  EXPECT_EQ(m_DefaultPara.nModeVariant, 1u);
  EXPECT_EQ(m_DefaultPara.nShiftBits, 8u);
  // Type 0 keeps the stored line count out of the image; word 44 bit 15 is set on every load.
  std::vector<uint16_t> expected = b.Words();
  expected[44] |= 0x8000;
  EXPECT_EQ(HandBack(2048), expected);
}

TEST_F(Decoder9931Test, StartScanFromTheCodeFieldsBehindTheDriverBlockBase) {
  iniDLL6619(20);
  // Type 6: field k at ICREGADDR + (18 + k) x 8 + 7, with doubled bits.
  ImageBuilder b = Image9931(6);
  const uint16_t fields[] = {0x3A, 0x2B, 0x3F, 0x2B, 0x2F, 0};
  for (uint32_t k = 0; k < 6; ++k) b.Word(264 + (18 + k) * 8 + 7, ExpandDoubleBits(fields[k]));
  Load(b);
  EXPECT_EQ(m_nStartScan0, 23u);
  EXPECT_EQ(m_nStartScan1, 23u);
  EXPECT_EQ(m_nStartScan2, 32u);
  EXPECT_EQ(m_nStartScan3, 32u);
}

struct ClockCase {
  const char* name;
  uint32_t field, half, sclk;
  double fre;
  uint32_t div;
};

class Decoder9931ClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(Decoder9931ClockTest, DividerWithTheHalfClock) {
  test::Sandbox sandbox;
  const ClockCase& c = GetParam();
  iniDLL6619(20);
  Load(Image9931().Field(4, 4, 8, c.field).Field(28, 15, 15, c.half).Field(6, 6, 6, c.sclk));
  EXPECT_EQ(fre, c.fre);
  EXPECT_EQ(m_nShiftClockDiv, c.div);
}

const ClockCase kClockCases[] = {
    {"Plain", 4, 0, 0, 5.0, 5},
    {"HalfClock", 4, 1, 0, 5.5, 5},
    {"HalfClockHighFrequency", 4, 1, 1, 5.5, 11},
    {"HighFrequency", 4, 0, 1, 5.0, 10},
};

INSTANTIATE_TEST_SUITE_P(Words, Decoder9931ClockTest, ::testing::ValuesIn(kClockCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Re-selection

struct MatchCase {
  const char* name;
  uint32_t shiftByte;  // word 1005 bits 0..7
  uint32_t subFrames;  // word 1005 bits 8..15
  uint32_t factor60;   // word 1009 bit 8
  uint32_t modeId;     // 0: none matches
  uint32_t subVariant;
};

class Decoder9931MatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(Decoder9931MatchTest, TheFirstCandidateThatMatchesIsSelected) {
  test::Sandbox sandbox;
  const MatchCase& c = GetParam();
  iniDLL6619(20);
  ASSERT_EQ(Load(Image9931()
                     .Word(1005, static_cast<uint16_t>((c.subFrames << 8) | c.shiftByte))
                     .Field(1009, 8, 8, c.factor60)),
            LP_OK);
  if (c.modeId != 0) {
    EXPECT_EQ(Selected().Mode9931.nModeId, c.modeId);
  }
  EXPECT_EQ(m_DefaultPara.nSubVariant, c.subVariant);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, Selected().nRefreshRateHi);
}

// Mode 11 comes before mode 12 (sub-variant 1); mode 30 has the refresh factor 60 against its
// 64 sub-frames.
const MatchCase kMatchCases[] = {
    {"ZeroIsFourSlots", 0, 0, 0, 11, 0},
    {"SubVariantInTheLowBits", 5, 64, 0, 12, 1},
    {"HundredsAreTheMode", 108, 64, 0, 35, 0},
    {"TwentyOrMoreAreTheSlots", 129, 64, 0, 57, 0},
    {"Factor60WhateverTheSubFrames", 8, 100, 1, 30, 0},
    {"Factor60InMode1", 108, 64, 1, 34, 0},
    {"NoModeWithSubVariant2", 106, 64, 0, 0, 2},
};

INSTANTIATE_TEST_SUITE_P(Summaries, Decoder9931MatchTest, ::testing::ValuesIn(kMatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Decoder9931Test, Alias13PlansFromItsOwnTable) {
  iniDLL6619(13);
  ASSERT_EQ(Load(Image9931(0, 13).Word(1005, 12 << 8)), LP_OK);
  EXPECT_EQ(nchipID, 20u);
  EXPECT_EQ(m_nRefreshRateNum, 3u);
  EXPECT_EQ(Selected().Mode9931.nModeId, 0u);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, 720u);
  ASSERT_EQ(Load(Image9931(0, 20).Word(1005, (64 << 8) | 130)), LP_OK);
  EXPECT_EQ(Selected().Mode9931.nModeId, 66u);
  // Four slots in 64 sub-frames is no mode of this table: the default choice.
  ASSERT_EQ(Load(Image9931(0, 0)), LP_OK);
  EXPECT_EQ(m_nDefaultIndex, 1u);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, Selected().nRefreshRateHi);
}

TEST_F(Decoder9931Test, NoCandidateDropsTheSelection) {
  iniDLL6619(20);
  ASSERT_EQ(Load(Image9931().Word(1005, (64 << 8) | 108)), LP_OK);
  const uint32_t index = m_nDefaultIndex;
  ASSERT_NE(index, 0u);
  // 64 lines of 2048 clocks at 255 Hz: no mode fits.
  EXPECT_EQ(Load(Image9931().Field(9, 8, 13, 63).Field(10, 0, 6, 127).Field(1008, 8, 15, 255)),
            LP_CANNOT_COMPUTE);
  EXPECT_EQ(m_nRefreshRateNum, 0u);
  EXPECT_EQ(m_nDefaultIndex, 0u);
  EXPECT_EQ(m_nScanNum, 64u);
  EXPECT_EQ(m_nShiftLen, 2048u);
}

// ---- Hand-back

TEST_F(Decoder9931Test, TheHandBackHoldsTheWordsTheLoadWrites) {
  iniDLL6619(20);
  ImageBuilder b = Image9931(15);
  for (uint32_t n = 1; n < 1024; n += 5) b.Word(n, static_cast<uint16_t>(n * 97u + 11u));
  b.Header8044().StoredChipId(20).RowDecoderType(15).Word(982, 0).Field(44, 15, 15, 0);
  Load(b);
  std::vector<uint16_t> expected = b.Words();
  expected[982] = 64;
  expected[13] = static_cast<uint16_t>((expected[13] & ~0x3F00u) | (7u << 8));
  expected[44] |= 0x8000;
  EXPECT_EQ(HandBack(1024), expected);
  // The decoder's own line count is not a change of the image.
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

}  // namespace
}  // namespace lp
